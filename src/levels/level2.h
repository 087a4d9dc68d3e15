// Level 2, "Through the forest": words. The level is a control window whose
// screens are paths: three intro pages, the get-ready page, the play screen
// (forest and hero, score board, hands), the results and the completion
// page. In an exercise the student types a line of 80 characters of an
// endless stream of words; each correct character leaves the line and a
// new one joins its end until the time allowance has run out.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "windows/control_window.h"

class FileScreen;
class ForestArea;
class KeyBoard;
class LeftHand;
class RightHand;
class ScoreBoard;
class WordSelector;
class WordSummary;
struct LevelSettings;

class Level2 : public ControlWindow {
 public:
  static constexpr int16_t kLineLength = 80;
  static constexpr int16_t kIntroPages = 3;
  static constexpr int16_t kTextSize = 80;

  Level2(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height);
  ~Level2() override;

  // Runs the first intro page.
  void Start() override;
  // A child screen finished with Enter (13) or Esc (27): the next screen.
  void Resume(WindowResult result) override;
  // Keys while the play screen is current.
  void HandleKey(Application* app, int16_t key) override;
  // One call per new clock second while the play screen is current.
  void HandleTime(Application* app, int32_t time) override;
  // Blue, with two green rows at the bottom, under the full-size screens.
  void Draw() override;

  void NewExercise();
  void CountCorrect();
  void CountError();
  // The first character leaves the line; a new one joins its end unless
  // the allowance has run out and the stream's last word is complete. An
  // empty line ends the exercise.
  void NextChar();

  // Seconds of an exercise in which new words are started.
  int16_t TimeAllowance() const;

  std::unique_ptr<WordSelector> selector;
  std::unique_ptr<KeyBoard> keyBoard;
  std::unique_ptr<LeftHand> leftHand;
  std::unique_ptr<RightHand> rightHand;
  std::unique_ptr<FileScreen> playFrame;
  std::unique_ptr<FileScreen> intro;
  int16_t introPage = 0;
  std::unique_ptr<FileScreen> getReady;
  std::unique_ptr<ForestArea> forest;
  std::unique_ptr<ScoreBoard> scoreBoard;
  std::unique_ptr<WordSummary> summary;
  std::unique_ptr<FileScreen> done;

  std::array<int16_t, kLineLength> chars{};
  int16_t count = 0;
  int16_t speedTarget = 0;
  int16_t introPath = -1;
  int16_t getReadyPath = -1;
  int16_t playPath = -1;
  int16_t summaryPath = -1;
  int16_t donePath = -1;
  int16_t stopOnError = 1;
  int16_t timeUp = 0;
  int16_t restartPending = 1;
  int16_t skipToEnd = 0;
  int16_t introRunning = 0;
  int16_t getReadyRunning = 0;
  int16_t summaryRunning = 0;
  int16_t doneRunning = 0;
  char exerciseText[kTextSize] = {};
  char titleText[kTextSize] = {};

  // From the student's level-2 settings at the current difficulty, at each
  // construction.
  int16_t lessonLength = 0;  // seconds
  char setName[4] = {};
  // When the line last drifted; kept from one visit of the level to the
  // next.
  static inline int32_t lastDrift = 0;

 private:
  void BuildScreens();
  void EnterPlay();
  void EndExercise();
  void ShowIntroPage();
  // The set name where it may go into a file name, else empty.
  const char* SafeSetName() const;

  LevelSettings* settings_ = nullptr;
};
