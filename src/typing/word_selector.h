// The material of level 2 and the practice area: an endless stream of words
// of WORD.LST separated by single blanks, for the student's exercise. It
// offers the key selector's counting and label operations, of its own.
#pragma once

#include <cstdint>
#include <string>

#include "typing/selector.h"
#include "typing/word_set.h"
#include "typing/wrapping.h"

class WordSelector : public Selector {
 public:
  static constexpr int16_t kExercises = WordSet::kExercises;

  // Starts at the exercise stored for the student's current level and
  // difficulty, and reads WORD.LST.
  explicit WordSelector(const KeyCourse& course = KeyCourse::Current());
  WordSelector(const WordSelector&) = delete;
  WordSelector& operator=(const WordSelector&) = delete;

  // The next character of the stream (0 to 255).
  int16_t NextChar();
  // A fresh stream for the current exercise.
  void Restart();
  // Drops the rest of the current word and its blank; returns 1.
  int16_t BreakWord();
  void NextExercise();
  // One exercise back (not below 0), then Restart.
  void PreviousExercise();
  int16_t IsFinished() const { return exercise >= kExercises; }
  int16_t Exercise() const { return exercise; }
  const char* ExerciseText1(int16_t n) const { return wordSet.Text1(n); }
  const char* ExerciseText2(int16_t n) const { return wordSet.Text2(n); }
  const char* CurrentText1() const { return ExerciseText1(exercise); }
  const char* CurrentText2() const { return ExerciseText2(exercise); }

  // Of the selector's own mode and repeats; the stream depends on neither.
  const char* ModeName() const { return PractiseModeName(mode); }
  std::string OptionsLabel() const { return OptionsLabelText(0, repeats); }
  // Only a clean-stroke count (run); no per-key counts.
  void CountKey() { run = Add32(run, 1); }
  void CountError() { run = 0; }

  PractiseMode mode = kModeRandom;
  int16_t repeats = 0;
  int16_t inWord = 0;        // characters of the current word remain
  int16_t blankPending = 0;  // the blank after the last word is still to come
  WordSet wordSet;
  int16_t exercise = 0;  // 0-based; 6 once all are done
};
