#include <gtest/gtest.h>

#include "editions/key_course.h"
#include "platform/memory_backend.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "typing/selector.h"
#include "typing/word_selector.h"

namespace {

// The hands show " SHIFT " for every capital, also where the course has no
// row for it; the small letters need none.
TEST(ShiftPins, EveryCapitalNeedsShiftAndNoSmallLetterDoes) {
  platform::MemoryBackend mem;
  for (const KeyCourse* course : {&TwoHandCourse, &LeftHandCourse, &RightHandCourse}) {
    const Selector selector(*course);
    for (char c = 'A'; c <= 'Z'; ++c) EXPECT_EQ(selector.NeedsShift(c), 1) << c;
    for (char c = 'a'; c <= 'z'; ++c) EXPECT_EQ(selector.NeedsShift(c), 0) << c;
  }
}

// A failed exercise is played again: stepping on and back returns to it,
// the first one included.
TEST(WordExercisePins, AFailedExerciseIsPlayedAgain) {
  platform::MemoryBackend mem;
  TempDir dir;
  WriteFile("WORD.LST", "abc\n");
  WordSelector selector;
  for (int16_t exercise = 0; exercise < WordSelector::kExercises; ++exercise) {
    selector.exercise = exercise;
    selector.NextExercise();
    selector.PreviousExercise();
    EXPECT_EQ(selector.Exercise(), exercise);
  }
}

}  // namespace
