#include "levels/level_screen.h"

#include <string>

#include "certificates/certificate.h"
#include "levels/level_common.h"
#include "levels/level_play.h"
#include "student/student.h"
#include "text/cdt.h"
#include "typing/hands.h"
#include "typing/keyboard.h"
#include "typing/results_windows.h"
#include "typing/score_windows.h"
#include "typing/selector.h"
#include "typing/sentence_selector.h"
#include "typing/word_selector.h"
#include "windows/file_screen.h"
#include "windows/message_box.h"

namespace {

// The results of an exercise that ended at once, with nothing to type.
constexpr const char* kNothingToTypeMessage = "This exercise has nothing to type";

std::string Numbered(const char* stem, int16_t level) { return stem + std::to_string(level + 1); }

}  // namespace

template <typename S, typename R>
LevelScreen<S, R>::LevelScreen(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height,
                               const LevelLook& look)
    : ControlWindow(owner, x, y, width, height), look_(look) {
  Student& student = *Student::Current();
  student.Level = look_.levelIndex;
  settings_ = &SettingsOfLevel(student, look_.levelIndex);
  lessonLength = settings_->lessonLength;
  CopyField(setName, settings_->setName);
  speedTarget = settings_->speedTarget;
}

template <typename S, typename R>
LevelScreen<S, R>::~LevelScreen() = default;

template <typename S, typename R>
void LevelScreen<S, R>::BuildScreens() {
  const int16_t level = look_.levelIndex;
  ClearPath();
  intro.reset(DressWindow(new FileScreen(owner, 2, 2, 78, 22), 2, look_.introTitle, 7));
  LoadScreenPair(*intro, Numbered("INTRO", level));
  intro->Show();
  introPath = StorePath();

  ClearPath();
  getReady.reset(DressWindow(new FileScreen(owner, 2, 2, 78, 22), 2, "Get ready", look_.getReadyColour));
  getReady->Show();
  getReadyPath = StorePath();

  ClearPath();
  playFrame.reset(DressWindow(new FileScreen(owner, 2, 2, 78, 22), 2, "", 7));
  playFrame->Show();
  // Handed every key but never shown: the score board takes its place.
  keyBoard.reset(DressWindow(new KeyBoard(owner, 15, 18, 52, 5), 2, "Simulated Keyboard", 0x70));
  keyBoard->keySelector = selector.get();
  // The edition's course decides which hands show.
  leftHand.reset(DressWindow(new LeftHand(owner, 3, 13, 10, 10), 0, look_.namedHands ? "Left hand" : "", 7));
  leftHand->keySelector = selector.get();
  if (selector->KeysForHand(0) > 0) leftHand->Show();
  rightHand.reset(
      DressWindow(new RightHand(owner, 67, 13, 10, 10), 0, look_.namedHands ? "Right hand" : "", 7));
  rightHand->keySelector = selector.get();
  if (selector->KeysForHand(1) > 0) rightHand->Show();
  BuildPlayArea();
  scoreBoard.reset(DressWindow(new ScoreBoard(owner, 17, 14, 48, 8), 2, "Your score", 15));
  scoreBoard->Show();
  playPath = StorePath();

  ClearPath();
  summary.reset(DressWindow(new R(owner, 2, 2, 78, 22), 2, "Here's how well you did", 15));
  if (look_.rewardStem != nullptr) summary->SetStem(look_.rewardStem);
  summary->Show();
  summaryPath = StorePath();

  ClearPath();
  done.reset(DressWindow(new FileScreen(owner, 2, 2, 78, 22), 2, look_.doneTitle, look_.doneColour));
  LoadScreenPair(*done, Numbered("DONE", level));
  done->Show();
  donePath = StorePath();
}

template <typename S, typename R>
const char* LevelScreen<S, R>::SafeSetName() const {
  return IsSafeSetName(setName) ? setName : "";
}

template <typename S, typename R>
void LevelScreen<S, R>::ShowIntroPage() {
  intro->title = "";
  intro->fullRedraw = 1;
  LoadScreenPair(*intro, Numbered("INTRO", look_.levelIndex) + "-" + std::to_string(introPage));
  RunScreen(*this, *intro, introPath, introRunning);
}

template <typename S, typename R>
void LevelScreen<S, R>::Start() {
  introPage = 1;
  ShowIntroPage();
}

template <typename S, typename R>
void LevelScreen<S, R>::Resume(WindowResult result) {
  // Nothing may follow Finish: the control panel deletes the level in it.
  if (certificateBoxRunning) {
    // Enter or Esc: the level was completed either way.
    certificateBoxRunning = 0;
    if (done->next == certificateBox.get()) done->next = certificateBox->next;
    certificateBox.reset();
    Finish(kResultDone);
  } else if (result == kResultCancelled) {
    Finish(kResultCancelled);
  } else if (introRunning && introPage < kLastIntroPage) {
    introRunning = 0;
    ++introPage;
    ShowIntroPage();
  } else if (introRunning) {
    introRunning = 0;
    // A set name that is not plain letters and digits names no file.
    if (SafeSetName()[0] != '\0') LoadScreenPair(*getReady, Numbered("START", look_.levelIndex) + setName);
    RunScreen(*this, *getReady, getReadyPath, getReadyRunning);
  } else if (getReadyRunning) {
    getReadyRunning = 0;
    EnterPlay();
  } else if (summaryRunning && nothingToType) {
    // Played again it would end again, and nothing was completed: the
    // level is left as with Esc.
    summaryRunning = 0;
    Finish(kResultCancelled);
  } else if (summaryRunning && !AllExercisesDone() && !skipToEnd) {
    summaryRunning = 0;
    EnterPlay();
  } else if (summaryRunning) {
    summaryRunning = 0;
    RunScreen(*this, *done, donePath, doneRunning);
  } else if (doneRunning) {
    doneRunning = 0;
    Student::Current()->Level = static_cast<int16_t>(look_.levelIndex + 1);
    if (MakeCertificate()) Finish(kResultDone);
  }
}

template <typename S, typename R>
bool LevelScreen<S, R>::MakeCertificate() {
  const Certificate certificate(static_cast<int16_t>(look_.levelIndex + 1), setName,
                                Student::Current()->StudentName);
  if (certificate.Made()) return true;
  // The completion page promised it: the failure is told, as a failed
  // save is.
  const FileFailure& failure = certificate.Failure();
  const char* whatWasLost =
      failure.reading ? "Your certificate could not be made from" : "Your certificate could not be saved in";
  certificateBox.reset(
      OpenNotSavedBox(owner, this, whatWasLost, failure.fileName.c_str(), failure.reason.c_str()));
  certificateBoxRunning = 1;
  return false;
}

template <typename S, typename R>
void LevelScreen<S, R>::EnterPlay() {
  CaptionPlayFrame();
  playFrame->fullRedraw = 1;
  // The level keeps the focus: the finished child handed it back.
  RestorePath(playPath);
  NewExercise();
  scoreBoard->modeName = selector->ModeName();
  LabelScoreBoard();
  const Student& student = *Student::Current();
  scoreBoard->SetDifficulty(student.DifficultyName(), student.DifficultyColour());
  scoreBoard->MarkDirty();
  // A list that gives nothing to type must not hold the student on a line
  // no key can finish: the exercise ends at once, as one with no key typed.
  nothingToType = HasSomethingToType() ? 0 : 1;
  summary->leavesLevel = nothingToType;
  if (nothingToType) {
    EndExercise();
    // The results must not promise another try.
    summary->message = kNothingToTypeMessage;
  }
}

template <typename S, typename R>
void LevelScreen<S, R>::CountCorrect() {
  selector->CountKey();
  scoreBoard->CountKey();
}

template <typename S, typename R>
void LevelScreen<S, R>::CountError() {
  selector->CountError();
  scoreBoard->CountError();
  SoundWrongKey();
}

template <typename S, typename R>
void LevelScreen<S, R>::HandleKey(Application*, int16_t key) {
  if (key == kResultCancelled) {
    // The control panel deletes the level inside Finish.
    Hide();
    Finish(kResultCancelled);
    return;
  }
  if (!HandleOptionKey(key, *selector, stopOnError, skipToEnd) && key >= 0 && key <= 255) TypeKey(key);
  scoreBoard->modeName = selector->ModeName();
  scoreBoard->MarkDirty();
}

template <typename S, typename R>
void LevelScreen<S, R>::TakeResults() {
  summary->SetResults(speedTarget, scoreBoard->lastTime - scoreBoard->startTime, scoreBoard->keys,
                      scoreBoard->errors);
}

template <typename S, typename R>
void LevelScreen<S, R>::SetFailureMessage(const char* otherwise) {
  if (int32_t{speedTarget} > summary->wpm) {
    summary->message = "Let's see if you can do it faster";
  } else if (int32_t{speedTarget} > summary->adjusted) {
    summary->message = "Good speed, but too many mistakes";
  } else {
    summary->message = otherwise;
  }
}

template <typename S, typename R>
void LevelScreen<S, R>::RunResults() {
  RunScreen(*this, *summary, summaryPath, summaryRunning);
}

template <typename S, typename R>
void LevelScreen<S, R>::UnlockNextLevel() {
  Student& student = *Student::Current();
  if (student.MaxLevel == look_.levelIndex) student.MaxLevel = static_cast<int16_t>(look_.levelIndex + 1);
}

template class LevelScreen<Selector, Summary>;
template class LevelScreen<WordSelector, WordSummary>;
template class LevelScreen<SentenceSelector, Summary>;
