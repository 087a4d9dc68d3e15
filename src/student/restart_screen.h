// The set-up dialog: the student picks a difficulty, a level and an
// exercise of that level to go on from, and confirms the change in a yes/no
// box before the student record is written.
#pragma once

#include <cstdint>

#include "windows/window.h"

class YesNoBox;

class RestartScreen : public Window {
 public:
  static constexpr int16_t kDifficultyRow = 1;
  static constexpr int16_t kLevelRow = 2;
  static constexpr int16_t kExerciseRow = 3;
  // Modes: choosing an item, changing its value.
  static constexpr int16_t kChoosing = 0;
  static constexpr int16_t kChanging = 1;

  RestartScreen(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height);
  ~RestartScreen() override;

  void Resume(WindowResult result) override;
  void HandleKey(Application* app, int16_t key) override;
  void Draw() override;

  void LoadExercise();
  void Enter();
  void MoveRow(int16_t direction);
  void ChangeValue(int16_t delta);
  void ChangeDifficulty(int16_t delta);
  void ChangeLevel(int16_t delta);
  void ChangeExercise(int16_t delta);
  void AskConfirm();
  void Apply();

  WindowManager* owner;
  YesNoBox* box = nullptr;
  int16_t waiting = 0;
  int16_t row = kDifficultyRow;
  int16_t level = 0;
  int16_t highestLevel = 0;
  int16_t difficulty = 0;
  int16_t exercise = 0;
  int16_t highestExercise = 0;
  // What the last Draw highlighted on its row.
  int16_t valueStart = 0;
  int16_t valueLength = 0;
  int16_t labelStart = 0;
  int16_t labelLength = 0;
  int16_t valueColour = 0;
  int16_t textColour = 0;
  int16_t mode = kChoosing;

 private:
  void CloseBox();
};
