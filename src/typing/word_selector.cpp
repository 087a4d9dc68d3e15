#include "typing/word_selector.h"

#include <cstdint>

#include "platform/random.h"
#include "typing/exercise_list.h"

namespace {

constexpr char kSeparatorBlank[] = " ";

}  // namespace

WordSelector::WordSelector(const KeyCourse& course) : Selector(course) {
  platform::Random::SeedFromClock();
  exercise = exercise_list::StoredExercise();
  TheWordPool().wordPos = "";
  // A single blank: punctuation stays with its word. A tab is read as a
  // blank, so it parts words too.
  wordSet.SetSeparators(kSeparatorBlank);
  wordSet.Load("WORD.LST");
  wordSet.SetExercise(exercise);
}

int16_t WordSelector::NextChar() {
  const char*& pos = TheWordPool().wordPos;
  if (*pos == '\0') inWord = 0;
  // Without words the stream is all blanks.
  uint8_t result = ' ';
  if (!inWord) {
    pos = wordSet.RandomWord();
    inWord = 1;
  }
  if (!blankPending && *pos != '\0') {
    result = static_cast<uint8_t>(*pos);
    ++pos;
  }
  blankPending = 0;
  if (*pos == '\0') {
    inWord = 0;
    blankPending = 1;
  }
  return result;
}

void WordSelector::Restart() {
  inWord = 0;
  blankPending = 0;
  TheWordPool().wordPos = "";
  wordSet.SetExercise(exercise);
}

int16_t WordSelector::BreakWord() {
  blankPending = 0;
  TheWordPool().wordPos = "";
  return 1;
}

void WordSelector::NextExercise() {
  // Held at the top: a wrap would turn an edited file's finished level into
  // one that starts far below its first exercise.
  if (exercise < INT16_MAX) ++exercise;
}

void WordSelector::PreviousExercise() {
  if (exercise > 0) --exercise;
  Restart();
}
