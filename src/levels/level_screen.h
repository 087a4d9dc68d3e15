// What every game level builds and does the same way. A level is a control
// window whose screens are paths: the intro pages, the get-ready page, the
// play screen (play frame, hidden keyboard, the hands the edition's course
// uses, the level's own play area, score board), the results and the
// completion page. The level gives its look as data and its play area,
// captions and typing rules as overrides. The selector and the results
// window are template parameters because the word selector keeps counts,
// a mode and repeats of its own in place of the key selector's.
#pragma once

#include <cstdint>
#include <memory>

#include "windows/control_window.h"

class ErrorBox;
class FileScreen;
class KeyBoard;
class LeftHand;
class RightHand;
class ScoreBoard;
struct LevelSettings;

// What tells one level's screens from another's.
struct LevelLook {
  int16_t levelIndex = 0;  // in the student's tables, counted from 0
  const char* introTitle = "";
  int16_t getReadyColour = 0x20;
  bool namedHands = true;            // the hands' windows carry titles
  const char* rewardStem = nullptr;  // the results window's own, if any
  const char* doneTitle = "";
  int16_t doneColour = 12;
};

template <typename SelectorType, typename SummaryType>
class LevelScreen : public ControlWindow {
 public:
  static constexpr int16_t kLastIntroPage = 3;

  ~LevelScreen() override;

  // Runs the first numbered intro page.
  void Start() override;
  // A child screen finished with Enter (13) or Esc (27): the next screen.
  void Resume(WindowResult result) override;
  // Esc leaves the level, F1 to F10 are options, any other key up to 255
  // is typed. Keys while the play screen is current.
  void HandleKey(Application* app, int16_t key) override;

  virtual void NewExercise() = 0;
  void CountCorrect();
  void CountError();

  std::unique_ptr<SelectorType> selector;
  std::unique_ptr<FileScreen> intro;
  int16_t introPage = 0;
  std::unique_ptr<FileScreen> getReady;
  std::unique_ptr<FileScreen> playFrame;
  std::unique_ptr<KeyBoard> keyBoard;
  std::unique_ptr<LeftHand> leftHand;
  std::unique_ptr<RightHand> rightHand;
  std::unique_ptr<ScoreBoard> scoreBoard;
  std::unique_ptr<SummaryType> summary;
  std::unique_ptr<FileScreen> done;
  // Over the completion page when the certificate could not be made.
  std::unique_ptr<ErrorBox> certificateBox;

  int16_t speedTarget = 0;
  int16_t introPath = -1;
  int16_t getReadyPath = -1;
  int16_t playPath = -1;
  int16_t summaryPath = -1;
  int16_t donePath = -1;
  int16_t stopOnError = 1;
  int16_t timeUp = 0;
  int16_t skipToEnd = 0;
  int16_t introRunning = 0;
  int16_t getReadyRunning = 0;
  int16_t summaryRunning = 0;
  int16_t doneRunning = 0;
  int16_t certificateBoxRunning = 0;
  // The exercise shown ended at once: its material gave nothing to type.
  int16_t nothingToType = 0;

  // From the student's settings of the level at the current difficulty, at
  // each construction.
  int16_t lessonLength = 0;  // seconds
  char setName[4] = {};

 protected:
  // Makes the level the student's current one and reads its settings.
  LevelScreen(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height,
              const LevelLook& look);

  // Builds every screen; the selector must exist, and the play area is
  // made by BuildPlayArea between the hands and the score board.
  void BuildScreens();
  virtual void BuildPlayArea() = 0;
  // True when the level has no exercise left.
  virtual bool AllExercisesDone() const = 0;
  // The play frame's caption, set before the play screen returns.
  virtual void CaptionPlayFrame() = 0;
  // The score board's exercise title and text, after NewExercise.
  virtual void LabelScoreBoard() = 0;
  // A key of 0 to 255 that is no option key.
  virtual void TypeKey(int16_t key) = 0;
  // Whether the exercise just begun has a character to type.
  virtual bool HasSomethingToType() const = 0;
  // The results of the exercise, pass or retry, and the results window.
  virtual void EndExercise() = 0;

  void ShowIntroPage();
  void EnterPlay();
  // The results window takes the score board's figures.
  void TakeResults();
  // The results say why the exercise was not passed: too slow, else too
  // many mistakes, else `otherwise`.
  void SetFailureMessage(const char* otherwise);
  void RunResults();
  // Writes the level's certificate; when that fails, the box that says why
  // opens over the completion page. True when it was made.
  bool MakeCertificate();
  // The next level opens when this one was the last one open.
  void UnlockNextLevel();
  // The set name where it may go into a file name, else empty.
  const char* SafeSetName() const;

  LevelLook look_;
  LevelSettings* settings_ = nullptr;
};

class Selector;
class Summary;
class WordSelector;
class WordSummary;
class SentenceSelector;

extern template class LevelScreen<Selector, Summary>;
extern template class LevelScreen<WordSelector, WordSummary>;
extern template class LevelScreen<SentenceSelector, Summary>;
