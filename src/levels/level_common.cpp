/*
 * Helpers without state of their own that the level classes call to reach settings, run child
 * screens, pass on the next key and turn a speed target into a quotient.
 */
#include "levels/level_common.h"

#include "platform/console.h"
#include "student/student.h"
#include "typing/hands.h"
#include "typing/keyboard.h"
#include "windows/control_window.h"
#include "windows/file_screen.h"

namespace {
constexpr int kWrongKeyHertz = 400;
constexpr int kWrongKeyMs = 25;
}  // namespace

LevelSettings& SettingsOfLevel(Student& student, int16_t level) {
  const int16_t difficulty = student.Difficulty >= 0 && student.Difficulty < Student::kDifficulties
                                 ? student.Difficulty
                                 : int16_t{0};
  // A level outside the table also falls back to row 0, so the index stays inside the array.
  const int16_t row = level >= 0 && level < Student::kLevels ? level : int16_t{0};
  return student.levelSettings[row][difficulty];
}

// The raised flag later tells the level's Resume which child has finished.
void RunScreen(ControlWindow& level, Window& screen, int16_t path, int16_t& running) {
  running = 1;
  screen.Run(&level);
  level.RestorePath(path);
}

void LoadScreenPair(FileScreen& screen, const std::string& stem) {
  screen.Load((stem + ".SCR").c_str(), (stem + ".BSC").c_str());
}

void SetHandsKey(KeyBoard& keyBoard, LeftHand& leftHand, RightHand& rightHand, int16_t key) {
  keyBoard.SetKey(key);
  leftHand.SetKey(key);
  rightHand.SetKey(key);
}

void SoundWrongKey() { platform::Beep(kWrongKeyHertz, kWrongKeyMs); }

int16_t DivideBySpeed(int16_t numerator, int16_t factor, int16_t speed) {
  // The cast wraps: 6 x 10923 = 65538 becomes 2. Only an exact 0 is replaced, by the factor alone.
  auto product = static_cast<int16_t>(factor * speed);
  if (product == 0) product = factor != 0 ? factor : int16_t{1};
  return static_cast<int16_t>(numerator / product);
}
