// Level 3, "Into the castle": sentences, four to a castle, while a figure
// walks through a random castle. The level is a control window whose
// screens are paths: three intro pages, the get-ready page, the play screen
// (castle, score board, hands), the results and the completion page. An
// exercise ends at the first tick that finds a castle finished after the
// lesson time.
#pragma once

#include <cstdint>
#include <memory>

#include "windows/control_window.h"

class CastleArea;
class FileScreen;
class KeyBoard;
class LeftHand;
class RightHand;
class ScoreBoard;
class SentenceSelector;
class Summary;
struct LevelSettings;

class Level3 : public ControlWindow {
 public:
  static constexpr int16_t kLevelIndex = 2;  // level 3, counted from 0
  static constexpr int16_t kIntroPages = 3;
  static constexpr int16_t kSentencesWanted = 4;
  static constexpr int16_t kTextSize = 80;

  Level3(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height);
  ~Level3() override;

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
  void Advance();
  void EndExercise();

  std::unique_ptr<SentenceSelector> selector;
  std::unique_ptr<KeyBoard> keyBoard;
  std::unique_ptr<LeftHand> leftHand;
  std::unique_ptr<RightHand> rightHand;
  std::unique_ptr<FileScreen> playFrame;
  std::unique_ptr<FileScreen> intro;
  int16_t introPage = 0;
  std::unique_ptr<FileScreen> getReady;
  std::unique_ptr<CastleArea> castle;
  std::unique_ptr<ScoreBoard> scoreBoard;
  std::unique_ptr<Summary> summary;
  std::unique_ptr<FileScreen> done;
  int16_t speedTarget = 0;
  int16_t introPath = -1;
  int16_t getReadyPath = -1;
  int16_t playPath = -1;
  int16_t summaryPath = -1;
  int16_t donePath = -1;
  int16_t stopOnError = 1;
  int16_t timeUp = 0;
  int16_t loadPending = 1;
  int16_t skipToEnd = 0;
  int16_t introRunning = 0;
  int16_t getReadyRunning = 0;
  int16_t summaryRunning = 0;
  int16_t doneRunning = 0;
  char exerciseText[kTextSize] = {};
  char titleText[kTextSize] = {};

  // From the student's level-3 settings at the current difficulty, at each
  // construction.
  int16_t lessonLength = 0;  // seconds
  char setName[4] = {};

 private:
  void BuildScreens();
  void LoadIntroPage();
  void EnterPlay();
  // A fresh castle with new sentences of the loaded exercise.
  void NextCastle();
  void ShowCurrentChar();
  // The loaded exercise's two texts joined into titleText.
  void JoinTitleText();
  // The set name where it may go into a file name, else empty.
  const char* SafeSetName() const;

  LevelSettings* settings_ = nullptr;
};
