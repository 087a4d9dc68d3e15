#include "levels/level2.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "certificates/certificate.h"
#include "levels/forest_area.h"
#include "levels/level_common.h"
#include "levels/level_play.h"
#include "platform/console.h"
#include "student/student.h"
#include "text/cdt.h"
#include "typing/hands.h"
#include "typing/keyboard.h"
#include "typing/results_windows.h"
#include "typing/score_windows.h"
#include "typing/word_selector.h"
#include "windows/file_screen.h"

namespace {

constexpr int16_t kLevelIndex = 1;  // level 2 in the student's tables
constexpr int16_t kCaptionSecondColour = 3;

// Exercises are numbered 0 to 5 wherever a number names a title, a
// picture or the stored place.
int16_t ClampExercise(int32_t exercise) {
  return static_cast<int16_t>(std::clamp<int32_t>(exercise, 0, WordSelector::kExercises - 1));
}

}  // namespace

Level2::Level2(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height)
    : ControlWindow(owner, x, y, width, height) {
  Student& student = *Student::Current();
  student.Level = kLevelIndex;
  settings_ = &SettingsOfLevel(student, kLevelIndex);
  lessonLength = settings_->lessonLength;
  CopyField(setName, settings_->setName);
  speedTarget = settings_->speedTarget;

  selector = std::make_unique<WordSelector>();
  // The system stores 0 to 5; an edited file may hold anything. Above 5 the
  // level counts as finished (all words), below 0 it starts at the first.
  selector->exercise =
      static_cast<int16_t>(std::clamp<int32_t>(selector->exercise, 0, WordSelector::kExercises));
  BuildScreens();
}

Level2::~Level2() {
  selector.reset();
  done.reset();
  summary.reset();
  forest.reset();
  scoreBoard.reset();
  rightHand.reset();
  leftHand.reset();
  keyBoard.reset();
  playFrame.reset();
  getReady.reset();
  intro.reset();
}

void Level2::BuildScreens() {
  ClearPath();
  intro.reset(DressWindow(new FileScreen(owner, 2, 2, 78, 22), 2, "", 7));
  intro->fullRedraw = 1;
  intro->Load("INTRO2.SCR", "INTRO2.BSC");
  intro->Show();
  introPath = StorePath();

  ClearPath();
  getReady.reset(DressWindow(new FileScreen(owner, 2, 2, 78, 22), 2, "Get ready", 0x20));
  getReady->fullRedraw = 1;
  getReady->Show();
  getReadyPath = StorePath();

  ClearPath();
  playFrame.reset(DressWindow(new FileScreen(owner, 2, 2, 78, 22), 2, "", 7));
  playFrame->fullRedraw = 1;
  playFrame->Show();
  // Handed every character but never shown: the score board takes its
  // place.
  keyBoard.reset(DressWindow(new KeyBoard(owner, 15, 18, 52, 5), 2, "Simulated Keyboard", 0x70));
  keyBoard->keySelector = selector.get();
  // The edition's course decides which hands show.
  leftHand.reset(DressWindow(new LeftHand(owner, 3, 13, 10, 10), 0, "", 7));
  leftHand->keySelector = selector.get();
  leftHand->fullRedraw = 1;
  if (selector->KeysForHand(0) > 0) leftHand->Show();
  rightHand.reset(DressWindow(new RightHand(owner, 67, 13, 10, 10), 0, "", 7));
  rightHand->keySelector = selector.get();
  rightHand->fullRedraw = 1;
  if (selector->KeysForHand(1) > 0) rightHand->Show();
  forest.reset(DressWindow(new ForestArea(owner, 3, 3, 76, 8), 2, "Through the forest", 0x20));
  forest->fullRedraw = 1;
  forest->Show();
  scoreBoard.reset(DressWindow(new ScoreBoard(owner, 17, 14, 48, 8), 2, "Your score", 15));
  scoreBoard->fullRedraw = 1;
  scoreBoard->Show();
  playPath = StorePath();

  ClearPath();
  summary.reset(DressWindow(new WordSummary(owner, 2, 2, 78, 22), 2, "Here's how well you did", 15));
  summary->fullRedraw = 1;
  summary->Show();
  summaryPath = StorePath();

  ClearPath();
  done.reset(DressWindow(new FileScreen(owner, 2, 2, 78, 22), 2, "You have completed level 2", 12));
  done->fullRedraw = 1;
  done->Load("DONE2.SCR", "DONE2.BSC");
  done->Show();
  donePath = StorePath();
}

const char* Level2::SafeSetName() const { return IsSafeSetName(setName) ? setName : ""; }

void Level2::ShowIntroPage() {
  intro->title = "";
  intro->fullRedraw = 1;
  LoadScreenPair(*intro, "INTRO2-" + std::to_string(introPage));
  RunScreen(*this, *intro, introPath, introRunning);
}

void Level2::Start() {
  introPage = 1;
  ShowIntroPage();
}

void Level2::Resume(WindowResult result) {
  // Nothing may follow Finish: the control panel deletes the level in it.
  if (result == kResultCancelled) {
    Finish(kResultCancelled);
  } else if (introRunning && introPage < kIntroPages) {
    introRunning = 0;
    ++introPage;
    ShowIntroPage();
  } else if (introRunning) {
    introRunning = 0;
    // A set name that is not plain letters and digits names no file.
    if (SafeSetName()[0] != '\0') LoadScreenPair(*getReady, std::string("START2") + setName);
    RunScreen(*this, *getReady, getReadyPath, getReadyRunning);
  } else if (getReadyRunning) {
    getReadyRunning = 0;
    EnterPlay();
  } else if (summaryRunning && !selector->IsFinished() && !skipToEnd) {
    summaryRunning = 0;
    EnterPlay();
  } else if (summaryRunning) {
    summaryRunning = 0;
    RunScreen(*this, *done, donePath, doneRunning);
  } else if (doneRunning) {
    doneRunning = 0;
    Student& student = *Student::Current();
    Certificate certificate(2, setName, student.StudentName);
    student.Level = 2;
    Finish(kResultDone);
  }
}

void Level2::EnterPlay() {
  playFrame->title = selector->CurrentText1();
  playFrame->suffix = selector->CurrentText2();
  playFrame->suffixColour = kCaptionSecondColour;
  playFrame->fullRedraw = 1;
  // The level keeps the focus: the finished child handed it back.
  RestorePath(playPath);
  NewExercise();
  scoreBoard->modeName = selector->ModeName();
  std::snprintf(exerciseText, sizeof exerciseText, "Exercise %d", selector->Exercise() + 1);
  scoreBoard->exerciseTitle = exerciseText;
  std::snprintf(titleText, sizeof titleText, "%s%s", selector->CurrentText1(), selector->CurrentText2());
  scoreBoard->exerciseInfo = titleText;
  Student& student = *Student::Current();
  scoreBoard->SetDifficulty(student.DifficultyName(), student.DifficultyColour());
  scoreBoard->MarkDirty();
}

void Level2::NewExercise() {
  scoreBoard->Reset();
  forest->Reset();
  if (restartPending) {
    selector->Restart();
    restartPending = 0;
  }
  timeUp = 0;
  count = 0;
  for (int16_t i = 0; i < kLineLength; ++i) {
    // Compared with typed codes 0 to 255.
    chars[static_cast<size_t>(i)] = static_cast<int16_t>(selector->NextChar() & 0xFF);
    forest->SetChar(i, chars[static_cast<size_t>(i)], speedTarget);
    ++count;
  }
  forest->SetCount(count);
  SetHandsKey(*keyBoard, *leftHand, *rightHand, chars[0]);
  scoreBoard->modeName = selector->ModeName();
}

void Level2::CountCorrect() {
  selector->CountKey();
  scoreBoard->CountKey();
}

void Level2::CountError() {
  selector->CountError();
  scoreBoard->CountError();
  SoundWrongKey();
}

void Level2::HandleKey(Application*, int16_t key) {
  switch (key) {
    case kResultCancelled:
      // The control panel deletes the level inside Finish.
      Hide();
      Finish(kResultCancelled);
      return;
    case platform::kKeyF2:
      selector->mode = kModeEasy;
      break;
    case platform::kKeyF3:
      selector->mode = kModeRandom;
      break;
    case platform::kKeyF4:
      selector->mode = kModeHard;
      break;
    case platform::kKeyF5:
      stopOnError = stopOnError ? 0 : 1;
      break;
    case platform::kKeyF6:
      selector->repeats = selector->repeats ? 0 : 1;
      break;
    case platform::kKeyF10:
      skipToEnd = 1;
      break;
    default:
      // Exact: a capital for a small letter is an error, and so are Enter,
      // Backspace and Tab.
      if (key >= 0 && key <= 255 && count > 0) {
        if (key == chars[0]) {
          CountCorrect();
          forest->MoveHero(1);
          NextChar();
        } else {
          CountError();
          if (!stopOnError) NextChar();
        }
      }
      break;
  }
  scoreBoard->modeName = selector->ModeName();
  scoreBoard->MarkDirty();
}

int16_t Level2::TimeAllowance() const {
  const auto allowance = static_cast<int16_t>(lessonLength - DivideBySpeed(4800, 6, speedTarget));
  return allowance < 0 ? int16_t{0} : allowance;
}

void Level2::HandleTime(Application*, int32_t time) {
  const int32_t interval = DivideBySpeed(60, 5, speedTarget);
  // A clock set back since the last drift starts the count afresh.
  if (int64_t{time} > int64_t{lastDrift} + interval || time < lastDrift) {
    lastDrift = time;
    forest->ShiftText(-1);
  }
  scoreBoard->MarkDirty();
  if (int64_t{time} > int64_t{scoreBoard->startTime} + TimeAllowance()) timeUp = 1;
}

void Level2::NextChar() {
  if (count <= 0) return;
  for (int16_t i = 0; i + 1 < count; ++i) chars[static_cast<size_t>(i)] = chars[static_cast<size_t>(i + 1)];
  // After the allowance the word being added is finished, then the line
  // only shrinks.
  if (timeUp && !selector->inWord) {
    --count;
  } else {
    chars[static_cast<size_t>(count - 1)] = static_cast<int16_t>(selector->NextChar() & 0xFF);
  }
  SetHandsKey(*keyBoard, *leftHand, *rightHand, chars[0]);
  for (int16_t i = 0; i < count; ++i) forest->SetChar(i, chars[static_cast<size_t>(i)], speedTarget);
  forest->SetCount(count);
  forest->Invalidate();
  if (count == 0) EndExercise();
}

void Level2::EndExercise() {
  summary->SetResults(speedTarget, scoreBoard->lastTime - scoreBoard->startTime, scoreBoard->keys,
                      scoreBoard->errors);
  selector->NextExercise();
  bool passed = selector->BreakWord() != 0;
  if (int32_t{speedTarget} > summary->adjusted) {
    passed = false;
    selector->PreviousExercise();
  }
  if (passed) {
    const int16_t exercise = ClampExercise(selector->Exercise() - 1);
    std::snprintf(titleText, sizeof titleText, "%s%s", selector->ExerciseText1(exercise),
                  selector->ExerciseText2(exercise));
    summary->ShowPassed(exercise, titleText, SafeSetName());
    selector->Restart();
    settings_->exercise = selector->IsFinished() ? exercise : static_cast<int16_t>(exercise + 1);
    Student& student = *Student::Current();
    if (selector->IsFinished() && student.MaxLevel == 1) student.MaxLevel = 2;
  } else {
    summary->message = int32_t{speedTarget} > summary->wpm ? "Let's see if you can do it faster"
                                                           : "Good speed, but too many mistakes";
    std::snprintf(titleText, sizeof titleText, "%s%s", selector->CurrentText1(), selector->CurrentText2());
    summary->ShowFailed(selector->Exercise(), titleText);
  }
  RunScreen(*this, *summary, summaryPath, summaryRunning);
}

void Level2::Draw() {
  Window::Draw();
  DrawSkyAndGround(*this);
}
