// What each key course must hold, written out in full: every key in the
// order it comes into play, the six lessons' titles and key groups, and the
// finger colours of both hands. A course that drifts from these tables
// teaches a different keyboard.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>

#include "editions/key_course.h"

// One row of a course table as the tests expect it. The fields are filled by position, so their
// order here must match the order of the values in the tables below.
struct ExpectedKey {
  // The character the key produces, not the cap it sits on. Two rows may therefore describe the
  // same physical key, as ';' and ':' do at row 2, column 10.
  char character;
  // A threshold of 0 marks a start row, and 5 a key counted into the lesson already begun. Row 0
  // is the number row and row 4 the space bar, while real columns count from 1. Hand is 0 for left
  // and 1 for right; finger runs from 0 for the thumb to 4 for the little finger. Shift is 1 when
  // the character needs it: '/' and '?' share row 3, column 10 and differ in this field.
  int16_t threshold, row, column, hand, finger, shift;
};

// Pairs a course with the values it is compared against. The tests receive pointers to these
// objects, so the tables must outlive the test run, which they do as namespace-scope constants.
struct ExpectedCourse {
  // Becomes part of the generated test's name, so it may hold only letters, digits and underscores
  // and must differ from the other tables' names.
  const char* name;
  // The course under test, not owned. Only its address is taken here, so it does not matter
  // whether the course or this table is initialised first.
  const KeyCourse* course;
  // The index is the table row, and the comparison goes row by row, so order matters as much as
  // content. Leaving out a row would still compile: later keys would move up by one and the last
  // entry would be all zeros. One row too many does not compile.
  std::array<ExpectedKey, 46> keys;
  // Indexed by lesson from 0, although the titles themselves count from 1: index 0 holds "Exercise
  // 1".
  std::array<const char*, 6> titles;
  // Each string repeats the characters of the lesson's rows in table order, with one space between
  // them. In the one-hand courses lesson 1 covers rows 4 to 9, which gives "u r k i d e". Moving a
  // key in the table means changing this text too.
  std::array<const char*, 6> keyGroups;
  // Indexed by the same finger number as the key rows, so 'j' typed with left finger 1 takes the
  // second entry, 15.
  std::array<int16_t, 5> leftColours;  // thumb, index, middle, ring, little
  // In the one-hand courses the four finger colours run in the reverse order of the left hand's,
  // while the thumb keeps 6. The key 'j' is left finger 1 or right finger 4, and both give 15, so
  // a key keeps its colour whichever hand types it. The two-hand course has its own right-hand
  // colours instead.
  std::array<int16_t, 5> rightColours;
};

// Takes a pointer because the test parameter is one. GoogleTest finds this overload through the
// type's namespace and prints the course name where it would otherwise print an address.
inline void PrintTo(const ExpectedCourse* course, std::ostream* os) { *os << course->name; }

// The same in every course.
inline constexpr std::array<int16_t, 5> kExpectedLeftColours = {6, 15, 12, 13, 3};

// The one-hand courses share their lessons' texts.
inline constexpr std::array<const char*, 6> kOneHandTitles = {
    "Exercise 1 - Home position",      "Exercise 2 - Extending your reach",
    "Exercise 3 - Adding punctuation", "Exercise 4 - Adding more letters",
    "Exercise 5 - Adding shift",       "Exercise 6 - Adding numbers",
};
// The groups hold 4, 6, 6, 8, 7 and 12 keys, 43 in total, and so cover table rows 0 to 42. The
// apostrophe, the double quote and the space in rows 43 to 45 belong to no group.
inline constexpr std::array<const char*, 6> kOneHandKeyGroups = {
    "j h g f", "u r k i d e", "l . y t s a", "o ; p w c v b n", "m , x z ? q -", "7 6 5 4 8 9 3 2 1 0 : /",
};

// Fingers rest on f g h j: little on f, index on j.
inline const ExpectedCourse kExpectedLeftHand = {
    "LeftHand",
    &LeftHandCourse,
    {{
        // character, threshold, keyboard row, column, hand, finger, shift
        {'j', 0, 2, 7, 0, 1, 0},    // 0
        {'h', 0, 2, 6, 0, 2, 0},    // 1
        {'g', 5, 2, 5, 0, 3, 0},    // 2
        {'f', 5, 2, 4, 0, 4, 0},    // 3
        {'u', 0, 1, 7, 0, 1, 0},    // 4
        {'r', 5, 1, 4, 0, 4, 0},    // 5
        {'k', 5, 2, 8, 0, 1, 0},    // 6
        {'i', 5, 1, 8, 0, 1, 0},    // 7
        {'d', 5, 2, 3, 0, 4, 0},    // 8
        {'e', 5, 1, 3, 0, 4, 0},    // 9
        {'l', 0, 2, 9, 0, 1, 0},    // 10
        {'.', 5, 3, 9, 0, 1, 0},    // 11
        {'y', 5, 1, 6, 0, 2, 0},    // 12
        {'t', 5, 1, 5, 0, 3, 0},    // 13
        {'s', 5, 2, 2, 0, 4, 0},    // 14
        {'a', 5, 2, 1, 0, 4, 0},    // 15
        {'o', 0, 1, 9, 0, 1, 0},    // 16
        {';', 5, 2, 10, 0, 1, 0},   // 17
        {'p', 5, 1, 10, 0, 1, 0},   // 18
        {'w', 5, 1, 2, 0, 4, 0},    // 19
        {'c', 5, 3, 3, 0, 4, 0},    // 20
        {'v', 5, 3, 4, 0, 4, 0},    // 21
        {'b', 5, 3, 5, 0, 3, 0},    // 22
        {'n', 5, 3, 6, 0, 2, 0},    // 23
        {'m', 0, 3, 7, 0, 1, 0},    // 24
        {',', 5, 3, 8, 0, 1, 0},    // 25
        {'x', 5, 3, 2, 0, 4, 0},    // 26
        {'z', 5, 3, 1, 0, 4, 0},    // 27
        {'?', 5, 3, 10, 0, 1, 1},   // 28
        {'q', 5, 1, 1, 0, 4, 0},    // 29
        {'-', 5, 0, 11, 0, 1, 0},   // 30
        {'7', 0, 0, 7, 0, 1, 0},    // 31
        {'6', 5, 0, 6, 0, 2, 0},    // 32
        {'5', 5, 0, 5, 0, 3, 0},    // 33
        {'4', 5, 0, 4, 0, 4, 0},    // 34
        {'8', 5, 0, 8, 0, 1, 0},    // 35
        {'9', 5, 0, 9, 0, 1, 0},    // 36
        {'3', 5, 0, 3, 0, 4, 0},    // 37
        {'2', 5, 0, 2, 0, 4, 0},    // 38
        {'1', 5, 0, 1, 0, 4, 0},    // 39
        {'0', 5, 0, 10, 0, 1, 0},   // 40
        {':', 5, 2, 10, 0, 1, 1},   // 41
        {'/', 5, 3, 10, 0, 1, 0},   // 42
        {'\'', 0, 2, 11, 0, 1, 0},  // 43
        {'"', 0, 2, 11, 0, 1, 1},   // 44
        {' ', 0, 4, 1, 0, 0, 0},    // 45
    }},
    kOneHandTitles,
    kOneHandKeyGroups,
    kExpectedLeftColours,
    {6, 3, 13, 12, 15},
};

// The same keys with the right hand: index on f, little on j.
inline const ExpectedCourse kExpectedRightHand = {
    "RightHand",
    &RightHandCourse,
    {{
        {'j', 0, 2, 7, 1, 4, 0},    // 0
        {'h', 0, 2, 6, 1, 3, 0},    // 1
        {'g', 5, 2, 5, 1, 2, 0},    // 2
        {'f', 5, 2, 4, 1, 1, 0},    // 3
        {'u', 0, 1, 7, 1, 4, 0},    // 4
        {'r', 5, 1, 4, 1, 1, 0},    // 5
        {'k', 5, 2, 8, 1, 4, 0},    // 6
        {'i', 5, 1, 8, 1, 4, 0},    // 7
        {'d', 5, 2, 3, 1, 1, 0},    // 8
        {'e', 5, 1, 3, 1, 1, 0},    // 9
        {'l', 0, 2, 9, 1, 4, 0},    // 10
        {'.', 5, 3, 9, 1, 4, 0},    // 11
        {'y', 5, 1, 6, 1, 3, 0},    // 12
        {'t', 5, 1, 5, 1, 2, 0},    // 13
        {'s', 5, 2, 2, 1, 1, 0},    // 14
        {'a', 5, 2, 1, 1, 1, 0},    // 15
        {'o', 0, 1, 9, 1, 4, 0},    // 16
        {';', 5, 2, 10, 1, 4, 0},   // 17
        {'p', 5, 1, 10, 1, 4, 0},   // 18
        {'w', 5, 1, 2, 1, 1, 0},    // 19
        {'c', 5, 3, 3, 1, 1, 0},    // 20
        {'v', 5, 3, 4, 1, 1, 0},    // 21
        {'b', 5, 3, 5, 1, 2, 0},    // 22
        {'n', 5, 3, 6, 1, 3, 0},    // 23
        {'m', 0, 3, 7, 1, 4, 0},    // 24
        {',', 5, 3, 8, 1, 4, 0},    // 25
        {'x', 5, 3, 2, 1, 1, 0},    // 26
        {'z', 5, 3, 1, 1, 1, 0},    // 27
        {'?', 5, 3, 10, 1, 4, 1},   // 28
        {'q', 5, 1, 1, 1, 1, 0},    // 29
        {'-', 5, 0, 11, 1, 4, 0},   // 30
        {'7', 0, 0, 7, 1, 4, 0},    // 31
        {'6', 5, 0, 6, 1, 3, 0},    // 32
        {'5', 5, 0, 5, 1, 2, 0},    // 33
        {'4', 5, 0, 4, 1, 1, 0},    // 34
        {'8', 5, 0, 8, 1, 4, 0},    // 35
        {'9', 5, 0, 9, 1, 4, 0},    // 36
        {'3', 5, 0, 3, 1, 1, 0},    // 37
        {'2', 5, 0, 2, 1, 1, 0},    // 38
        {'1', 5, 0, 1, 1, 1, 0},    // 39
        {'0', 5, 0, 10, 1, 4, 0},   // 40
        {':', 5, 2, 10, 1, 4, 1},   // 41
        {'/', 5, 3, 10, 1, 4, 0},   // 42
        {'\'', 0, 2, 11, 1, 4, 0},  // 43
        {'"', 0, 2, 11, 1, 4, 1},   // 44
        {' ', 0, 4, 1, 1, 0, 0},    // 45
    }},
    kOneHandTitles,
    kOneHandKeyGroups,
    kExpectedLeftColours,
    {6, 3, 13, 12, 15},
};

// Two hands from the home row a s d f and j k l ;. The bottom and top row
// letters carry keyboard row and column 0.
inline const ExpectedCourse kExpectedTwoHand = {
    "TwoHand",
    &TwoHandCourse,
    {{
        {'s', 0, 2, 2, 0, 3, 0},    // 0
        {'d', 0, 2, 3, 0, 2, 0},    // 1
        {'f', 5, 2, 4, 0, 1, 0},    // 2
        {'a', 5, 2, 1, 0, 4, 0},    // 3
        {'j', 0, 2, 7, 1, 1, 0},    // 4
        {'k', 5, 2, 8, 1, 2, 0},    // 5
        {'l', 5, 2, 9, 1, 3, 0},    // 6
        {';', 5, 2, 10, 1, 4, 0},   // 7
        {'g', 0, 2, 5, 0, 1, 0},    // 8
        {'h', 5, 2, 6, 1, 1, 0},    // 9
        {'z', 0, 0, 0, 0, 4, 0},    // 10
        {'x', 5, 0, 0, 0, 3, 0},    // 11
        {'c', 5, 0, 0, 0, 2, 0},    // 12
        {'v', 5, 0, 0, 0, 1, 0},    // 13
        {'b', 5, 0, 0, 0, 1, 0},    // 14
        {'n', 5, 0, 0, 1, 1, 0},    // 15
        {'m', 5, 0, 0, 1, 1, 0},    // 16
        {',', 5, 3, 8, 1, 2, 0},    // 17
        {'.', 5, 3, 9, 1, 3, 0},    // 18
        {'q', 0, 0, 0, 0, 4, 0},    // 19
        {'w', 5, 0, 0, 0, 3, 0},    // 20
        {'e', 5, 0, 0, 0, 2, 0},    // 21
        {'r', 5, 0, 0, 0, 1, 0},    // 22
        {'t', 5, 0, 0, 0, 1, 0},    // 23
        {'y', 5, 0, 0, 1, 1, 0},    // 24
        {'u', 5, 0, 0, 1, 1, 0},    // 25
        {'i', 5, 0, 0, 1, 2, 0},    // 26
        {'o', 5, 0, 0, 1, 3, 0},    // 27
        {'p', 5, 0, 0, 1, 4, 0},    // 28
        {'7', 0, 0, 7, 1, 1, 0},    // 29
        {'6', 5, 0, 6, 0, 1, 0},    // 30
        {'5', 5, 0, 5, 0, 1, 0},    // 31
        {'4', 5, 0, 4, 0, 2, 0},    // 32
        {'8', 5, 0, 8, 1, 1, 0},    // 33
        {'9', 5, 0, 9, 1, 2, 0},    // 34
        {'3', 5, 0, 3, 0, 2, 0},    // 35
        {'2', 5, 0, 2, 0, 3, 0},    // 36
        {'1', 5, 0, 1, 0, 4, 0},    // 37
        {'0', 5, 0, 10, 1, 3, 0},   // 38
        {'-', 5, 0, 11, 1, 3, 0},   // 39
        {':', 5, 2, 10, 1, 4, 1},   // 40
        {'/', 5, 3, 10, 1, 4, 0},   // 41
        {'?', 5, 3, 10, 1, 4, 1},   // 42
        {'\'', 0, 2, 11, 1, 1, 0},  // 43
        {'"', 0, 2, 11, 1, 1, 1},   // 44
        {' ', 0, 4, 1, 1, 0, 0},    // 45
    }},
    {"Exercise 1 - Home row, left hand", "Exercise 2 - Home row, both hands", "Exercise 3 - Full home row",
     "Exercise 4 - Add the bottom row", "Exercise 5 - Add the top row", "Exercise 6 - Add numbers"},
    {"s d f a", "j k l ;", "g h", "z x c v b n m , .", "q w e r t y u i o p", "7 6 5 4 8 9 3 2 1 0 - : / ?"},
    kExpectedLeftColours,
    {7, 6, 10, 14, 11},
};
