// Level 1, "Crossing the lake": single letters, one lesson of the key course
// at a time. The level is a control window whose screens are paths: the
// intro pages, the get-ready page, the play screen (lake, score board,
// hands), the results and the completion page.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "windows/control_window.h"

class FileScreen;
class KeyBoard;
class LakeArea;
class LeftHand;
class RightHand;
class ScoreBoard;
class Selector;
class Summary;
struct LevelSettings;

class PlayWindow : public ControlWindow {
 public:
  static constexpr int16_t kLineLength = 10;
  static constexpr int16_t kIntroPages = 4;

  PlayWindow(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height);
  ~PlayWindow() override;

  // Runs the first intro page.
  void Start() override;
  // A child screen finished with Enter (13) or Esc (27): the next screen.
  void Resume(WindowResult result) override;
  // Keys while the play screen has the focus.
  void HandleKey(Application* app, int16_t key) override;
  // One call per new clock second while the play screen has the focus.
  void HandleTime(Application* app, int32_t time) override;

  void NewExercise();
  void CountCorrect();
  void CountError();
  // The first letter is taken off the line; a new one comes in at the end
  // unless the lesson's time is up. An empty line ends the exercise.
  void NextLetter();

  std::unique_ptr<Selector> selector;
  std::unique_ptr<FileScreen> intro;
  int16_t introPage = 0;
  std::unique_ptr<FileScreen> getReady;
  std::unique_ptr<FileScreen> playFrame;
  std::unique_ptr<KeyBoard> keyBoard;
  std::unique_ptr<LeftHand> leftHand;
  std::unique_ptr<RightHand> rightHand;
  std::unique_ptr<LakeArea> lake;
  std::unique_ptr<ScoreBoard> scoreBoard;
  std::unique_ptr<Summary> summary;
  std::unique_ptr<FileScreen> done;

  std::array<int16_t, kLineLength> letters{};
  int16_t letterCount = 0;
  int16_t speedTarget = 0;
  int16_t introPath = -1;
  int16_t getReadyPath = -1;
  int16_t playPath = -1;
  int16_t summaryPath = -1;
  int16_t donePath = -1;
  int16_t stopOnError = 1;
  int16_t timeUp = 0;
  int16_t lessonStartPending = 1;
  int16_t skipToEnd = 0;
  int16_t introRunning = 0;
  int16_t getReadyRunning = 0;
  int16_t summaryRunning = 0;
  int16_t doneRunning = 0;

  // From the student's level-1 settings at the current difficulty.
  int16_t lessonLength = 0;  // seconds
  char setName[4] = {};
  // The last second the line drifted.
  int32_t lastDrift = 0;

 private:
  void BuildScreens();
  void EnterPlayScreen();
  void EndExercise();
  // The set name where it may go into a file name, else empty.
  const char* SafeSetName() const;

  LevelSettings* settings_ = nullptr;
};
