#include "levels/play_window.h"

#include <algorithm>
#include <string>

#include "certificates/certificate.h"
#include "editions/key_course.h"
#include "levels/lake_area.h"
#include "levels/level_common.h"
#include "levels/level_play.h"
#include "platform/console.h"
#include "student/student.h"
#include "text/cdt.h"
#include "typing/hands.h"
#include "typing/keyboard.h"
#include "typing/results_windows.h"
#include "typing/score_windows.h"
#include "typing/selector.h"
#include "windows/file_screen.h"

namespace {

int16_t UpperCase(int16_t c) { return c >= 'a' && c <= 'z' ? static_cast<int16_t>(c - 'a' + 'A') : c; }

// Lessons are numbered 0 to 5 wherever a number names a title or a picture.
int16_t ClampLesson(int32_t lesson) {
  return static_cast<int16_t>(std::clamp<int32_t>(lesson, 0, kLessonCount - 1));
}

}  // namespace

PlayWindow::PlayWindow(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height)
    : ControlWindow(owner, x, y, width, height) {
  Student& student = *Student::Current();
  student.Level = 0;
  settings_ = &SettingsOfLevel(student, 0);
  lessonLength = settings_->lessonLength;
  CopyField(setName, settings_->setName);
  speedTarget = settings_->speedTarget;

  selector = std::make_unique<Selector>();
  // The system stores at most 5 lessons passed; a larger or negative number
  // comes from an edited file and would put the course out of step with
  // the lesson titles and reward pictures.
  selector->SetLesson(ClampLesson(settings_->exercise));
  BuildScreens();
}

PlayWindow::~PlayWindow() = default;

void PlayWindow::BuildScreens() {
  ClearPath();
  intro.reset(DressWindow(new FileScreen(owner, 2, 2, 78, 22), 2, "Welcome to the first level", 7));
  intro->Load("INTRO1.SCR", "INTRO1.BSC");
  intro->Show();
  introPath = StorePath();

  ClearPath();
  getReady.reset(DressWindow(new FileScreen(owner, 2, 2, 78, 22), 2, "Get ready", 0x70));
  getReady->Show();
  getReadyPath = StorePath();

  ClearPath();
  playFrame.reset(DressWindow(new FileScreen(owner, 2, 2, 78, 22), 2, selector->CurrentLessonTitle(), 7));
  playFrame->Show();
  // Handed every letter but never shown: the score board takes its place.
  keyBoard.reset(DressWindow(new KeyBoard(owner, 15, 18, 52, 5), 2, "Simulated Keyboard", 0x70));
  keyBoard->keySelector = selector.get();
  leftHand.reset(DressWindow(new LeftHand(owner, 3, 13, 10, 10), 0, "Left hand", 7));
  leftHand->keySelector = selector.get();
  if (selector->KeysForHand(0) > 0) leftHand->Show();
  rightHand.reset(DressWindow(new RightHand(owner, 67, 13, 10, 10), 0, "Right hand", 7));
  rightHand->keySelector = selector.get();
  if (selector->KeysForHand(1) > 0) rightHand->Show();
  lake.reset(DressWindow(new LakeArea(owner, 3, 3, 76, 8), 2, "Crossing the lake", 0x1F));
  lake->selector = selector.get();
  lake->Show();
  scoreBoard.reset(DressWindow(new ScoreBoard(owner, 17, 14, 48, 8), 2, "Your score", 15));
  scoreBoard->Show();
  playPath = StorePath();

  ClearPath();
  summary.reset(DressWindow(new Summary(owner, 2, 2, 78, 22), 2, "Here's how well you did", 15));
  summary->Show();
  summaryPath = StorePath();

  ClearPath();
  done.reset(DressWindow(new FileScreen(owner, 2, 2, 78, 22), 2, "You have completed level 1", 4));
  done->Load("DONE1.SCR", "DONE1.BSC");
  done->Show();
  donePath = StorePath();
  introPage = 0;
}

void PlayWindow::Start() { RunScreen(*this, *intro, introPath, introRunning); }

const char* PlayWindow::SafeSetName() const { return IsSafeSetName(setName) ? setName : ""; }

void PlayWindow::Resume(WindowResult result) {
  // Nothing may follow Finish: the control panel deletes the level in it.
  if (result == kResultCancelled) {
    Finish(kResultCancelled);
    return;
  }
  if (introRunning) {
    introRunning = 0;
    if (introPage < kIntroPages - 1) {
      ++introPage;
      intro->title = "";
      intro->fullRedraw = 1;
      LoadScreenPair(*intro, "INTRO1-" + std::to_string(introPage));
      RunScreen(*this, *intro, introPath, introRunning);
    } else {
      // A set name that is not plain letters and digits names no file.
      if (SafeSetName()[0] != '\0') {
        LoadScreenPair(*getReady, std::string("START1") + setName);
      }
      RunScreen(*this, *getReady, getReadyPath, getReadyRunning);
    }
  } else if (getReadyRunning) {
    getReadyRunning = 0;
    EnterPlayScreen();
  } else if (summaryRunning) {
    summaryRunning = 0;
    if (!selector->IsFinished() && !skipToEnd) {
      EnterPlayScreen();
    } else {
      RunScreen(*this, *done, donePath, doneRunning);
    }
  } else if (doneRunning) {
    doneRunning = 0;
    Certificate certificate(1, setName, Student::Current()->StudentName);
    Student::Current()->Level = 1;
    Finish(kResultDone);
  }
}

void PlayWindow::EnterPlayScreen() {
  playFrame->title = selector->CurrentLessonTitle();
  playFrame->fullRedraw = 1;
  RestorePath(playPath);
  NewExercise();
  scoreBoard->modeName = selector->ModeName();
  scoreBoard->exerciseTitle = selector->CurrentLessonTitle();
  scoreBoard->exerciseInfo = selector->CurrentLessonKeys();
  scoreBoard->SetDifficulty(Student::Current()->DifficultyName(), Student::Current()->DifficultyColour());
  scoreBoard->MarkDirty();
}

void PlayWindow::NewExercise() {
  scoreBoard->Reset();
  lake->Reset();
  if (lessonStartPending) {
    selector->StartLesson();
    lessonStartPending = 0;
  }
  timeUp = 0;
  letterCount = 0;
  for (int16_t slot = 0; slot < kLineLength; ++slot) {
    letters[static_cast<size_t>(slot)] = selector->NextKey();
    lake->SetLetter(slot, letters[static_cast<size_t>(slot)], speedTarget);
    ++letterCount;
  }
  lake->SetCount(letterCount);
  SetHandsKey(*keyBoard, *leftHand, *rightHand, letters[0]);
  scoreBoard->modeName = selector->ModeName();
}

void PlayWindow::CountCorrect() {
  selector->CountKey();
  scoreBoard->CountKey();
}

void PlayWindow::CountError() {
  selector->CountError();
  scoreBoard->CountError();
  SoundWrongKey();
}

void PlayWindow::HandleKey(Application*, int16_t key) {
  if (key == kResultCancelled) {
    // The control panel deletes the level inside Finish.
    Hide();
    Finish(kResultCancelled);
    return;
  }
  if (!HandleOptionKey(key, *selector, stopOnError, skipToEnd) && key >= 0 && key <= 255 && letterCount > 0) {
    if (UpperCase(key) == UpperCase(letters[0])) {
      CountCorrect();
      lake->MoveSprite(1);
      lake->ShiftLetters(1);
      NextLetter();
    } else {
      CountError();
      if (!stopOnError) NextLetter();
    }
  }
  scoreBoard->modeName = selector->ModeName();
  scoreBoard->MarkDirty();
}

void PlayWindow::HandleTime(Application*, int32_t time) {
  // Every new second, also after the clock was set back.
  if (time != lastDrift) {
    lastDrift = time;
    lake->ShiftLetters(-1);
  }
  scoreBoard->MarkDirty();
  if (int64_t{time} > int64_t{scoreBoard->startTime} + lessonLength) timeUp = 1;
}

void PlayWindow::NextLetter() {
  if (letterCount <= 0) return;
  for (int16_t i = 0; i + 1 < letterCount; ++i) {
    letters[static_cast<size_t>(i)] = letters[static_cast<size_t>(i + 1)];
  }
  if (timeUp) {
    --letterCount;
  } else {
    letters[static_cast<size_t>(letterCount - 1)] = selector->NextKey();
  }
  SetHandsKey(*keyBoard, *leftHand, *rightHand, letters[0]);
  for (int16_t i = 0; i < letterCount; ++i) lake->SetLetter(i, letters[static_cast<size_t>(i)], speedTarget);
  lake->SetCount(letterCount);
  lake->Invalidate();
  if (letterCount == 0) EndExercise();
}

void PlayWindow::EndExercise() {
  summary->SetResults(speedTarget, scoreBoard->lastTime - scoreBoard->startTime, scoreBoard->keys,
                      scoreBoard->errors);
  bool passed = selector->IsLessonComplete() != 0;
  if (int32_t{speedTarget} > summary->adjusted) {
    passed = false;
    selector->StepBack();
  }
  if (passed) {
    const int16_t lesson = ClampLesson(selector->LessonNumber() - (selector->IsFinished() ? 0 : 1));
    summary->ShowPassed(lesson, selector->LessonTitle(lesson), SafeSetName());
    selector->StartLesson();
    Student& student = *Student::Current();
    if (!selector->IsFinished()) {
      settings_->exercise = static_cast<int16_t>(lesson + 1);
    } else if (student.MaxLevel == 0) {
      student.MaxLevel = 1;
    }
  } else {
    if (int32_t{speedTarget} > summary->wpm) {
      summary->message = "Let's see if you can do it faster";
    } else if (int32_t{speedTarget} > summary->adjusted) {
      summary->message = "Good speed, but too many mistakes";
    } else {
      summary->message = "Let's add some more letters";
    }
    summary->ShowFailed(ClampLesson(selector->LessonNumber()), selector->CurrentLessonTitle());
  }
  RunScreen(*this, *summary, summaryPath, summaryRunning);
}
