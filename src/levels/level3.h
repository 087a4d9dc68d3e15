// Level 3, "Into the castle": sentences, four to a castle, while a figure
// walks through a random castle. Its screens are those of every level
// (level_screen.h) with the castle as play area. An exercise ends at the
// first tick that finds a castle finished after the lesson time.
#pragma once

#include <cstdint>
#include <memory>

#include "levels/level_screen.h"

class CastleArea;
class SentenceSelector;
class Summary;

class Level3 : public LevelScreen<SentenceSelector, Summary> {
 public:
  static constexpr int16_t kLevelIndex = 2;  // level 3, counted from 0
  static constexpr int16_t kIntroPages = 3;
  static constexpr int16_t kSentencesWanted = 4;
  static constexpr int16_t kTextSize = 80;

  Level3(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height);
  ~Level3() override;

  // One call per new clock second while the play screen is current.
  void HandleTime(Application* app, int32_t time) override;
  // Blue, with two green rows at the bottom, under the full-size screens.
  void Draw() override;

  void NewExercise() override;
  void Advance();
  void EndExercise() override;

  std::unique_ptr<CastleArea> castle;
  int16_t loadPending = 1;
  char exerciseText[kTextSize] = {};
  char titleText[kTextSize] = {};

 private:
  void BuildPlayArea() override;
  bool AllExercisesDone() const override;
  void CaptionPlayFrame() override;
  void LabelScoreBoard() override;
  void TypeKey(int16_t key) override;
  bool HasSomethingToType() const override;
  // A fresh castle with new sentences of the loaded exercise.
  void NextCastle();
  void ShowCurrentChar();
  // The loaded exercise's two texts joined into titleText.
  void JoinTitleText();
};
