// The key selector: walks the key course lesson by lesson, chooses the next
// key among those in play in the current practise mode, counts correct and
// wrong strokes per key and brings a further key into play after a run of
// clean strokes. It also answers the course's facts about any character.
//
// The word and sentence selectors derive from it for its counting, its mode
// label and its construction; it has no virtual operations.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "editions/key_course.h"
#include "typing/practise_mode.h"

class Selector {
 public:
  static constexpr int16_t kCountSlots = 128;

  // Seeds the random generator from the clock.
  explicit Selector(const KeyCourse& course = KeyCourse::Current());

  // Lessons. SetLesson(n) puts lessons 0 to n - 1 in play so that the next
  // StartLesson brings in lesson n.
  void SetLesson(int16_t lessonsPassed);
  void StartLesson();
  // Restarts the current lesson with its start keys only.
  void StepBack();
  int16_t IsLessonComplete() const;
  int16_t IsFinished() const;
  // The lesson being practised; already the next one once a lesson is
  // complete, and 6 once the last one is.
  int16_t LessonNumber() const;
  // Texts of lesson n, n clamped into 0 to 5.
  const char* LessonTitle(int16_t lesson) const;
  const char* LessonKeys(int16_t lesson) const;
  const char* CurrentLessonTitle() const { return LessonTitle(LessonNumber()); }
  const char* CurrentLessonKeys() const { return LessonKeys(LessonNumber()); }
  void ClearKeys() { keysInPlay = 0; }

  // The next key to type, remembered in lastKey.
  int16_t NextKey();
  void RecordHit(int16_t ch);
  void RecordMiss(int16_t ch);
  // RecordHit and RecordMiss of lastKey.
  void CountKey() { RecordHit(lastKey); }
  void CountError() { RecordMiss(lastKey); }

  const char* ModeName() const { return PractiseModeName(mode); }
  std::string OptionsLabel() const { return OptionsLabelText(marker, repeats); }

  // Course facts; they read only the key table.
  int16_t KeysForHand(int16_t hand) const;
  // Hand and finger of the first row matching ch in any letter case; 0 when
  // none does.
  int16_t HandOf(int16_t ch) const;
  int16_t FingerOf(int16_t ch) const;
  // Shift of the first row matching ch exactly; 1 for any capital letter.
  int16_t NeedsShift(int16_t ch) const;

  // Choice weights of a key-table row.
  int16_t EasyWeight(int16_t row) const;
  int16_t HardWeight(int16_t row) const;
  // Draws over the rows in play; each gives the row's character.
  int16_t PickRandom() const;
  int16_t PickEasy() const;
  int16_t PickHard() const;

  const KeyCourse& Course() const { return *course_; }

  int16_t lastKey = 0;
  PractiseMode mode = kModeRandom;
  std::array<int32_t, kCountSlots> hits{};
  std::array<int32_t, kCountSlots> misses{};
  int16_t keysInPlay = 0;  // rows 0 to keysInPlay - 1 are in play
  int32_t run = 0;         // clean strokes since the last error or new key
  int16_t repeats = 0;     // the same key may come twice in a row
  int16_t marker = 0;      // shown only by OptionsLabel

 private:
  // keysInPlay kept within the table, whatever a caller wrote into it.
  int16_t InPlay() const { return keysInPlay < 0 ? 0 : keysInPlay > kKeyCount ? kKeyCount : keysInPlay; }
  const KeyInfo& Row(int16_t row) const { return course_->table[static_cast<std::size_t>(row)]; }
  // The first row that matches ch by the given test, or -1.
  int16_t FindRow(int16_t ch, bool anyCase) const;
  int16_t RowInPlay(int16_t ch) const;
  // A draw weighted by one of the weight functions.
  int16_t PickWeighted(int16_t (Selector::*weight)(int16_t) const) const;
  int16_t DrawInMode() const;
  void CheckIntroduce();

  const KeyCourse* course_;
};
