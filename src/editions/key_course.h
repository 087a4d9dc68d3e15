// The key courses: which keys level 1 teaches, in which order they come into
// play, how they group into six lessons, and which hand and finger type each
// key. Each executable selects one course at start-up; nothing changes it
// afterwards.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// One row of a key table.
struct KeyInfo {
  int16_t character;  // lower case for letters
  int16_t threshold;  // 0: comes in with its lesson; t: after t clean strokes
  int16_t row;        // keyboard row: 0 digits .. 3 bottom, 4 space bar
  int16_t column;     // place in the keyboard row, from 1
  int16_t hand;       // 0 left, 1 right
  int16_t finger;     // 0 thumb, 1 index, 2 middle, 3 ring, 4 little
  int16_t shift;      // 1 when typed with shift held
};

inline constexpr int16_t kKeyCount = 46;
inline constexpr int16_t kLessonCount = 6;
inline constexpr int16_t kFingerCount = 5;

using KeyTable = std::array<KeyInfo, kKeyCount>;

struct KeyCourse {
  KeyTable table;  // in lesson order
  std::array<const char*, kLessonCount> LessonTitles;
  std::array<const char*, kLessonCount> LessonKeyGroups;
  std::array<int16_t, kFingerCount> rightHandColours;  // thumb .. little

  // Text colour of a finger: 7 for a finger outside 0 to 4, 8 for a hand
  // other than 0 and 1.
  constexpr int16_t FingerColour(int16_t hand, int16_t finger) const;

  // The course of this run; TwoHandCourse until Select is called.
  static const KeyCourse& Current();
  static void Select(const KeyCourse& course);
};

// Left-hand finger colours, the same in every course: thumb .. little.
inline constexpr std::array<int16_t, kFingerCount> kLeftHandColours = {6, 15, 12, 13, 3};

constexpr int16_t KeyCourse::FingerColour(int16_t hand, int16_t finger) const {
  // Unsigned test, so that the -1 of "no finger" is just another bad finger.
  const bool knownFinger = static_cast<uint16_t>(finger) < kFingerCount;
  if (hand == 0) return knownFinger ? kLeftHandColours[static_cast<std::size_t>(finger)] : 7;
  if (hand == 1) return knownFinger ? rightHandColours[static_cast<std::size_t>(finger)] : 7;
  return 8;
}

// FingerColour of the current course.
int16_t FingerColour(int16_t hand, int16_t finger);

extern const KeyCourse LeftHandCourse;
extern const KeyCourse RightHandCourse;
extern const KeyCourse TwoHandCourse;
