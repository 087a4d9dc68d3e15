// The live score of an exercise: the counts of correct keys and errors and
// the clock the exercise is timed by, which starts with the first correct
// key. ScoreBoard stands on the game levels' play screens, ScorePanel on the
// practice level's story screen. The level counts into them; neither takes
// keys.
#pragma once

#include <cstdint>
#include <string>

#include "windows/window.h"

// The counting and the clock both windows share.
class LiveScore : public Window {
 public:
  LiveScore(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height);

  // A new exercise: counts 0, the clock at now.
  void Reset();
  // A correct keystroke; the first one of the exercise starts the clock.
  void CountKey();
  void CountError();

  int16_t lastKeyGood = 1;  // chooses the colour of the keys figures
  int16_t keys = 0;
  int16_t errors = 0;
  int32_t startTime = 0;  // seconds; follows the clock until the first key
  int32_t lastTime = 0;   // seconds of the latest refresh

 protected:
  // The refresh that starts every drawing; gives the seconds since
  // startTime.
  int32_t RefreshClock();
  uint8_t KeysAttribute() const;
};

class ScoreBoard : public LiveScore {
 public:
  static constexpr int kDifficultySize = 40;

  ScoreBoard(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height);

  // Copies the difficulty's name in, cut to 39 characters.
  void SetDifficulty(const char* name, int16_t textColour);
  void Draw() override;

  const char* modeName = nullptr;  // stored by the levels; no row shows it
  const char* exerciseTitle = nullptr;
  const char* exerciseInfo = nullptr;
  char difficultyText[kDifficultySize] = {};
  int16_t difficultyColour = 7;
};

class ScorePanel : public LiveScore {
 public:
  ScorePanel(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height);

  void SetPercent(int16_t value) { percent = value; }
  void Draw() override;

  const char* modeName = nullptr;  // stored by the practice level; not shown
  int16_t percent = -1;            // share of the story typed; -1 none set
};

// Writes n cells of a bar for v out of f and a NUL into buffer: cell i is a
// full block when i x f < v x n (16-bit products), else a horizontal line;
// CP437 bytes.
void MakeProgressBar(char* buffer, int16_t cells, int16_t value, int16_t fullScale);
