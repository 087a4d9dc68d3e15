// The one-hand courses: every key with one hand, the four fingers resting on
// f g h j and following the keyboard columns. The right-hand course is the
// left-hand one typed with the other hand, so it is made from it.
#include "editions/key_course.h"

namespace {

// The left hand: little finger on f, index finger on j.
constexpr KeyCourse kLeftHand = {
    .table = {{
        // character, threshold, row, column, hand, finger, shift
        {'j', 0, 2, 7, 0, 1, 0},  {'h', 0, 2, 6, 0, 2, 0},   {'g', 5, 2, 5, 0, 3, 0},
        {'f', 5, 2, 4, 0, 4, 0},  {'u', 0, 1, 7, 0, 1, 0},   {'r', 5, 1, 4, 0, 4, 0},
        {'k', 5, 2, 8, 0, 1, 0},  {'i', 5, 1, 8, 0, 1, 0},   {'d', 5, 2, 3, 0, 4, 0},
        {'e', 5, 1, 3, 0, 4, 0},  {'l', 0, 2, 9, 0, 1, 0},   {'.', 5, 3, 9, 0, 1, 0},
        {'y', 5, 1, 6, 0, 2, 0},  {'t', 5, 1, 5, 0, 3, 0},   {'s', 5, 2, 2, 0, 4, 0},
        {'a', 5, 2, 1, 0, 4, 0},  {'o', 0, 1, 9, 0, 1, 0},   {';', 5, 2, 10, 0, 1, 0},
        {'p', 5, 1, 10, 0, 1, 0}, {'w', 5, 1, 2, 0, 4, 0},   {'c', 5, 3, 3, 0, 4, 0},
        {'v', 5, 3, 4, 0, 4, 0},  {'b', 5, 3, 5, 0, 3, 0},   {'n', 5, 3, 6, 0, 2, 0},
        {'m', 0, 3, 7, 0, 1, 0},  {',', 5, 3, 8, 0, 1, 0},   {'x', 5, 3, 2, 0, 4, 0},
        {'z', 5, 3, 1, 0, 4, 0},  {'?', 5, 3, 10, 0, 1, 1},  {'q', 5, 1, 1, 0, 4, 0},
        {'-', 5, 0, 11, 0, 1, 0}, {'7', 0, 0, 7, 0, 1, 0},   {'6', 5, 0, 6, 0, 2, 0},
        {'5', 5, 0, 5, 0, 3, 0},  {'4', 5, 0, 4, 0, 4, 0},   {'8', 5, 0, 8, 0, 1, 0},
        {'9', 5, 0, 9, 0, 1, 0},  {'3', 5, 0, 3, 0, 4, 0},   {'2', 5, 0, 2, 0, 4, 0},
        {'1', 5, 0, 1, 0, 4, 0},  {'0', 5, 0, 10, 0, 1, 0},  {':', 5, 2, 10, 0, 1, 1},
        {'/', 5, 3, 10, 0, 1, 0}, {'\'', 0, 2, 11, 0, 1, 0}, {'"', 0, 2, 11, 0, 1, 1},
        {' ', 0, 4, 1, 0, 0, 0},
    }},
    .LessonTitles = {"Exercise 1 - Home position", "Exercise 2 - Extending your reach",
                     "Exercise 3 - Adding punctuation", "Exercise 4 - Adding more letters",
                     "Exercise 5 - Adding shift", "Exercise 6 - Adding numbers"},
    .LessonKeyGroups = {"j h g f", "u r k i d e", "l . y t s a", "o ; p w c v b n", "m , x z ? q -",
                        "7 6 5 4 8 9 3 2 1 0 : /"},
    // The left-hand colours mirrored, so a key keeps its colour in both
    // one-hand courses.
    .rightHandColours = {6, 3, 13, 12, 15},
};

// The same keys typed with the right hand: index finger on f, little finger
// on j, so each finger is mirrored; the thumb stays the thumb.
constexpr KeyCourse MirrorToRightHand(const KeyCourse& left) {
  KeyCourse right = left;
  for (KeyInfo& key : right.table) {
    key.hand = 1;
    if (key.finger != 0) key.finger = static_cast<int16_t>(kFingerCount - key.finger);
  }
  return right;
}

}  // namespace

constexpr KeyCourse LeftHandCourse = kLeftHand;
constexpr KeyCourse RightHandCourse = MirrorToRightHand(kLeftHand);
