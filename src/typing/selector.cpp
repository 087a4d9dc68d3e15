/*
 * Walks a table of keys in which threshold 0 marks a start key of a lesson and a positive
 * threshold is the run of clean strokes that brings its row in. The state it turns on is
 * keysInPlay: rows below it can be drawn and scored, and the row at it comes next. NextKey stores
 * its choice in lastKey, RecordHit or RecordMiss scores a stroke, and a hit may add one key. Hits
 * never cross into the next lesson; that takes StartLesson.
 */
#include "typing/selector.h"

#include <algorithm>

#include "platform/random.h"
#include "text/ascii.h"
#include "typing/wrapping.h"

namespace {

// With repeats off, a key equal to the last one is drawn again; this bounds
// the redraws, after which a different key in play is taken directly.
constexpr int kMaxRedraws = 1000;

}  // namespace

Selector::Selector(const KeyCourse& course) : course_(&course) { platform::Random::SeedFromClock(); }

// With thresholds 0, 0, 5, 5, 0 the first two rows are skipped as lesson 0's start keys, and
// SetLesson(1) stops at row 4, leaving rows 0 to 3 in play. A negative number changes nothing.
void Selector::SetLesson(int16_t lessonsPassed) {
  if (lessonsPassed == 0) {
    keysInPlay = 0;
    return;
  }
  if (lessonsPassed < 0) return;
  int16_t row = 0;
  while (row < kKeyCount && Row(row).threshold == 0) ++row;
  int16_t starts = 0;
  for (; row < kKeyCount; ++row) {
    if (Row(row).threshold == 0 && ++starts == lessonsPassed) {
      keysInPlay = row;
      return;
    }
  }
  // Fewer lessons than asked for: nothing changes.
}

// Takes in the whole group of threshold 0 rows at a lesson's start; in mid-lesson the next
// threshold is positive and nothing is added.
void Selector::StartLesson() {
  keysInPlay = InPlay();
  while (keysInPlay < kKeyCount && Row(keysInPlay).threshold == 0) ++keysInPlay;
}

void Selector::StepBack() {
  keysInPlay = InPlay();
  // One step back comes first, since after a complete lesson keysInPlay already points at the next
  // one's start key. With thresholds 0, 0, 5, 5, 0 and 4 in play the walk goes 3, 2, 1, and
  // StartLesson returns to 2.
  if (keysInPlay > 0) --keysInPlay;
  while (keysInPlay > 0 && Row(keysInPlay).threshold > 0) --keysInPlay;
  StartLesson();
}

int16_t Selector::IsLessonComplete() const { return InPlay() >= kKeyCount || Row(InPlay()).threshold == 0; }

int16_t Selector::IsFinished() const { return keysInPlay >= kKeyCount; }

int16_t Selector::LessonNumber() const {
  int16_t count = 0;
  bool previousPositive = false;
  // The row next to come is included, so a complete lesson counts as passed: with thresholds 0, 0,
  // 5, 5, 0, 3 in play give 0 and 4 give 1. The cap keeps a full table in range.
  const int16_t last = std::min<int16_t>(InPlay(), kKeyCount - 1);
  for (int16_t row = 0; row <= last; ++row) {
    if (previousPositive && Row(row).threshold == 0) ++count;
    previousPositive = Row(row).threshold != 0;
  }
  return count;
}

const char* Selector::LessonTitle(int16_t lesson) const {
  return course_->LessonTitles[static_cast<std::size_t>(std::clamp<int16_t>(lesson, 0, kLessonCount - 1))];
}

const char* Selector::LessonKeys(int16_t lesson) const {
  return course_->LessonKeyGroups[static_cast<std::size_t>(std::clamp<int16_t>(lesson, 0, kLessonCount - 1))];
}

namespace {

// A row outside the count tables reads as untried.
bool CountsOf(const Selector& selector, int16_t row, int32_t& hit, int32_t& total) {
  if (row < 0 || row >= Selector::kCountSlots) return false;
  hit = selector.hits[static_cast<std::size_t>(row)];
  total = Add32(hit, selector.misses[static_cast<std::size_t>(row)]);
  return total != 0;
}

}  // namespace

int16_t Selector::EasyWeight(int16_t row) const {
  int32_t hit = 0, total = 0;
  if (!CountsOf(*this, row, hit, total)) return 3;
  // Favours keys hit in more than 90 percent of their strokes: 9 of 10 weighs 1, 10 of 10 weighs
  // 3. Untried keys weigh 3 in both modes.
  return Mul32(hit, 1000) > Mul32(total, 900) ? 3 : 1;
}

int16_t Selector::HardWeight(int16_t row) const {
  int32_t hit = 0, total = 0;
  if (!CountsOf(*this, row, hit, total)) return 3;
  // Favours weak keys: 3 of 4 is exactly 75 percent and weighs 1, 2 of 3 weighs 3.
  return Mul32(hit, 1000) >= Mul32(total, 750) ? 1 : 3;
}

int16_t Selector::PickRandom() const {
  const int16_t inPlay = InPlay();
  if (inPlay == 0) return Row(0).character;
  return Row(static_cast<int16_t>(platform::Random::Draw(inPlay))).character;
}

int16_t Selector::PickWeighted(int16_t (Selector::*weight)(int16_t) const) const {
  const int16_t inPlay = InPlay();
  int16_t total = 0;
  for (int16_t row = 0; row < inPlay; ++row) total = Add16(total, (this->*weight)(row));
  // Weights 3, 1, 3 total 7: a choice of 0 to 2 falls on row 0, 3 on row 1, 4 to 6 on row 2.
  const int32_t choice = platform::Random::Draw(total);
  int32_t sum = 0;
  for (int16_t row = 0; row < inPlay; ++row) {
    sum += (this->*weight)(row);
    if (sum > choice) return Row(row).character;
  }
  // Only without keys in play (every row weighs at least 1).
  return Row(0).character;
}

int16_t Selector::PickEasy() const { return PickWeighted(&Selector::EasyWeight); }

int16_t Selector::PickHard() const { return PickWeighted(&Selector::HardWeight); }

int16_t Selector::DrawInMode() const {
  switch (mode) {
    case kModeEasy:
      return PickEasy();
    case kModeHard:
      return PickHard();
    default:
      return PickRandom();
  }
}

int16_t Selector::NextKey() {
  // Other modes get a random capital, whatever keys are in play and even with repeats off.
  if (mode != kModeRandom && mode != kModeEasy && mode != kModeHard) {
    lastKey = static_cast<int16_t>('A' + platform::Random::Draw(26));
    return lastKey;
  }
  // Keys are only ever drawn from those in play: with none, the first
  // lesson's start keys come in, as the level would bring them.
  if (InPlay() == 0) StartLesson();
  int16_t key = DrawInMode();
  if (!repeats && key == lastKey) {
    const auto end = course_->table.begin() + InPlay();
    const auto other = std::find_if(course_->table.begin(), end,
                                    [this](const KeyInfo& info) { return info.character != lastKey; });
    // When the last key is the only one in play it has to come again.
    if (other != end) {
      for (int draws = 0; key == lastKey && draws < kMaxRedraws; ++draws) key = DrawInMode();
      if (key == lastKey) key = other->character;
    }
  }
  lastKey = key;
  return key;
}

int16_t Selector::FindRow(int16_t ch, bool anyCase) const {
  const int16_t wanted = anyCase ? AsciiLower(ch) : ch;
  for (int16_t row = 0; row < kKeyCount; ++row) {
    const int16_t c = anyCase ? AsciiLower(Row(row).character) : Row(row).character;
    if (c == wanted) return row;
  }
  return -1;
}

int16_t Selector::RowInPlay(int16_t ch) const {
  for (int16_t row = 0; row < InPlay(); ++row) {
    if (Row(row).character == ch) return row;
  }
  return -1;
}

void Selector::RecordHit(int16_t ch) {
  const int16_t row = RowInPlay(ch);
  // A character outside the keys in play has no counts here, yet still lengthens the run.
  if (row >= 0) hits[static_cast<std::size_t>(row)] = Add32(hits[static_cast<std::size_t>(row)], 1);
  run = Add32(run, 1);
  CheckIntroduce();
}

void Selector::RecordMiss(int16_t ch) {
  const int16_t row = RowInPlay(ch);
  if (row >= 0) misses[static_cast<std::size_t>(row)] = Add32(misses[static_cast<std::size_t>(row)], 1);
  run = 0;
}

void Selector::CheckIntroduce() {
  if (InPlay() >= kKeyCount) return;
  keysInPlay = InPlay();
  const int16_t threshold = Row(keysInPlay).threshold;
  // A next threshold of 0 ends the lesson's growth, however long the run. The run restarts with
  // each new key, so a threshold of 5 asks for five clean strokes after the last one came in.
  if (threshold > 0 && run >= threshold) {
    ++keysInPlay;
    run = 0;
  }
}

int16_t Selector::KeysForHand(int16_t hand) const {
  return static_cast<int16_t>(std::count_if(course_->table.begin(), course_->table.end(),
                                            [hand](const KeyInfo& info) { return info.hand == hand; }));
}

int16_t Selector::HandOf(int16_t ch) const {
  // Any case will do, because a capital is typed with the same hand as its small letter.
  const int16_t row = FindRow(ch, true);
  return row < 0 ? 0 : Row(row).hand;
}

int16_t Selector::FingerOf(int16_t ch) const {
  const int16_t row = FindRow(ch, true);
  return row < 0 ? 0 : Row(row).finger;
}

int16_t Selector::NeedsShift(int16_t ch) const {
  // Capitals are answered before the search, so they need no row of their own.
  if (ch >= 'A' && ch <= 'Z') return 1;
  const int16_t row = FindRow(ch, false);
  return row < 0 ? 0 : Row(row).shift;
}
