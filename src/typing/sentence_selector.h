// The material of level 3: the sentences of one exercise of SENTENCE.LST,
// a few of them picked at random for each castle. It uses the key selector
// only for its counting, its mode label and StepBack; it never picks keys.
#pragma once

#include <array>
#include <cstdint>

#include "typing/selector.h"

class SentenceSelector : public Selector {
 public:
  static constexpr int16_t kMaxSentences = 200;
  static constexpr size_t kSentenceSize = 150;  // 149 characters and the NUL
  static constexpr int16_t kMaxChosen = 10;
  using SentenceText = std::array<char, kSentenceSize>;

  // Loads the exercise stored for the student's current level and difficulty
  // from SENTENCE.LST and picks the wanted number of sentences.
  explicit SentenceSelector(int16_t wantedCount, const KeyCourse& course = KeyCourse::Current());
  SentenceSelector(const SentenceSelector&) = delete;
  SentenceSelector& operator=(const SentenceSelector&) = delete;

  // Holds exercise n of the file: the last section numbered at or below n.
  // Each sentence begins with a character to type: blanks before it are
  // dropped, and lines of blanks alone are skipped.
  // A missing file is reported on the bottom line and changes nothing else.
  void LoadFile(const char* name, int16_t n);
  // LoadFile with the kept file name, then ChooseSentences.
  void LoadExercise(int16_t n);
  // Picks up to wanted (at most 10) sentences, different while there are
  // enough of them.
  void ChooseSentences();
  // The i-th picked sentence; empty outside the picks.
  const char* Sentence(int16_t i) const;
  // Every exercise counts as complete: level 3 decides on speed alone.
  int16_t IsLessonComplete() const { return 1; }
  // No exercise numbered at or above the one last asked for.
  int16_t IsPastEnd() const { return exercise > highest; }

  int16_t wanted = 0;
  std::array<SentenceText, kMaxSentences> sentences{};
  int16_t highest = 0;  // highest exercise number met in the last read
  int16_t sentenceCount = 0;
  std::array<int16_t, kMaxChosen> chosen{};
  int16_t chosenCount = 0;
  int16_t exercise = 0;  // the exercise last asked for
  int16_t colour = 7;
  char fileName[80] = {};
  char text1[80] = {};
  char text2[80] = {};
};
