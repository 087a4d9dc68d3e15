// Level 1, "Crossing the lake": single letters, one lesson of the key course
// at a time. Its screens are those of every level (level_screen.h) with the
// lake as play area; the first intro page has a title of its own.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "levels/level_screen.h"

class LakeArea;
class Selector;
class Summary;

class PlayWindow : public LevelScreen<Selector, Summary> {
 public:
  static constexpr int16_t kLineLength = 10;
  static constexpr int16_t kIntroPages = 4;

  PlayWindow(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height);
  ~PlayWindow() override;

  // Runs the first intro page, the one loaded with the screens.
  void Start() override;
  // One call per new clock second while the play screen has the focus.
  void HandleTime(Application* app, int32_t time) override;

  void NewExercise() override;
  // The first letter is taken off the line; a new one comes in at the end
  // unless the lesson's time is up. An empty line ends the exercise.
  void NextLetter();

  std::unique_ptr<LakeArea> lake;

  std::array<int16_t, kLineLength> letters{};
  int16_t letterCount = 0;
  int16_t lessonStartPending = 1;
  // The last second the line drifted.
  int32_t lastDrift = 0;

 private:
  void BuildPlayArea() override;
  bool AllExercisesDone() const override;
  void CaptionPlayFrame() override;
  void LabelScoreBoard() override;
  void TypeKey(int16_t key) override;
  bool HasSomethingToType() const override { return letterCount > 0; }
  void EndExercise() override;
};
