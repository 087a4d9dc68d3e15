// Level 2, "Through the forest": words. Its screens are those of every
// level (level_screen.h) with the forest and hero as play area. In an
// exercise the student types a line of 80 characters of an endless stream
// of words; each correct character leaves the line and a new one joins its
// end until the time allowance has run out.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "levels/level_screen.h"

class ForestArea;
class WordSelector;
class WordSummary;

class Level2 : public LevelScreen<WordSelector, WordSummary> {
 public:
  static constexpr int16_t kLineLength = 80;
  static constexpr int16_t kIntroPages = 3;
  static constexpr int16_t kTextSize = 80;

  Level2(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height);
  ~Level2() override;

  // One call per new clock second while the play screen is current.
  void HandleTime(Application* app, int32_t time) override;
  // Blue, with two green rows at the bottom, under the full-size screens.
  void Draw() override;

  void NewExercise() override;
  // The first character leaves the line; a new one joins its end unless
  // the allowance has run out and the stream's last word is complete. An
  // empty line ends the exercise.
  void NextChar();

  // Seconds of an exercise in which new words are started.
  int16_t TimeAllowance() const;

  std::unique_ptr<ForestArea> forest;

  std::array<int16_t, kLineLength> chars{};
  int16_t count = 0;
  int16_t restartPending = 1;
  char exerciseText[kTextSize] = {};
  char titleText[kTextSize] = {};

  // When the line last drifted; kept from one visit of the level to the
  // next.
  static inline int32_t lastDrift = 0;

 private:
  void BuildPlayArea() override;
  bool AllExercisesDone() const override;
  void CaptionPlayFrame() override;
  void LabelScoreBoard() override;
  void TypeKey(int16_t key) override;
  // Without words the line is blanks alone.
  bool HasSomethingToType() const override;
  void EndExercise() override;
};
