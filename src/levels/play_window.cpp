#include "levels/play_window.h"

#include <algorithm>
#include <cstdio>

#include "certificates/certificate.h"
#include "editions/key_course.h"
#include "levels/lake_area.h"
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

constexpr int16_t kWrongKeyHertz = 400;
constexpr int kWrongKeyMs = 25;

int16_t UpperCase(int16_t c) { return c >= 'a' && c <= 'z' ? static_cast<int16_t>(c - 'a' + 'A') : c; }

// Lessons are numbered 0 to 5 wherever a number names a title or a picture.
int16_t ClampLesson(int32_t lesson) { return static_cast<int16_t>(std::clamp<int32_t>(lesson, 0, kLessonCount - 1)); }

// Frame, colours and title of a window of the level; the title colour is
// the window colour.
template <typename W>
W* SetUp(W* window, int16_t frameStyle, const char* title, int16_t colour) {
  window->frameStyle = frameStyle;
  window->title = title;
  window->colour = colour;
  window->titleColour = colour;
  return window;
}

// The level's settings entry; a difficulty outside the table (an edited
// student file) falls back to the first.
LevelSettings* LevelOneSettings(Student& student) {
  const int16_t difficulty = student.Difficulty >= 0 && student.Difficulty < Student::kDifficulties
                                 ? student.Difficulty
                                 : int16_t{0};
  return &student.levelSettings[0][difficulty];
}

}  // namespace

PlayWindow::PlayWindow(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height)
    : ControlWindow(owner, x, y, width, height) {
  Student& student = *Student::Current();
  student.Level = 0;
  settings_ = LevelOneSettings(student);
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
  intro.reset(SetUp(new FileScreen(owner, 2, 2, 78, 22), 2, "Welcome to the first level", 7));
  intro->Load("INTRO1.SCR", "INTRO1.BSC");
  intro->Show();
  introPath = StorePath();

  ClearPath();
  getReady.reset(SetUp(new FileScreen(owner, 2, 2, 78, 22), 2, "Get ready", 0x70));
  getReady->Show();
  getReadyPath = StorePath();

  ClearPath();
  playFrame.reset(SetUp(new FileScreen(owner, 2, 2, 78, 22), 2, selector->CurrentLessonTitle(), 7));
  playFrame->Show();
  // Handed every letter but never shown: the score board takes its place.
  keyBoard.reset(SetUp(new KeyBoard(owner, 15, 18, 52, 5), 2, "Simulated Keyboard", 0x70));
  keyBoard->keySelector = selector.get();
  leftHand.reset(SetUp(new LeftHand(owner, 3, 13, 10, 10), 0, "Left hand", 7));
  leftHand->keySelector = selector.get();
  if (selector->KeysForHand(0) > 0) leftHand->Show();
  rightHand.reset(SetUp(new RightHand(owner, 67, 13, 10, 10), 0, "Right hand", 7));
  rightHand->keySelector = selector.get();
  if (selector->KeysForHand(1) > 0) rightHand->Show();
  lake.reset(SetUp(new LakeArea(owner, 3, 3, 76, 8), 2, "Crossing the lake", 0x1F));
  lake->selector = selector.get();
  lake->Show();
  scoreBoard.reset(SetUp(new ScoreBoard(owner, 17, 14, 48, 8), 2, "Your score", 15));
  scoreBoard->Show();
  playPath = StorePath();

  ClearPath();
  summary.reset(SetUp(new Summary(owner, 2, 2, 78, 22), 2, "Here's how well you did", 15));
  summary->Show();
  summaryPath = StorePath();

  ClearPath();
  done.reset(SetUp(new FileScreen(owner, 2, 2, 78, 22), 2, "You have completed level 1", 4));
  done->Load("DONE1.SCR", "DONE1.BSC");
  done->Show();
  donePath = StorePath();
  introPage = 0;
}

void PlayWindow::RunScreen(Window* screen, int16_t path, int16_t& running) {
  running = 1;
  screen->Run(this);
  RestorePath(path);
}

void PlayWindow::Start() { RunScreen(intro.get(), introPath, introRunning); }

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
      char textName[32];
      char imageName[32];
      std::snprintf(textName, sizeof textName, "INTRO1-%d.SCR", introPage);
      std::snprintf(imageName, sizeof imageName, "INTRO1-%d.BSC", introPage);
      intro->Load(textName, imageName);
      RunScreen(intro.get(), introPath, introRunning);
    } else {
      // A set name that is not plain letters and digits names no file.
      if (SafeSetName()[0] != '\0') {
        char textName[32];
        char imageName[32];
        std::snprintf(textName, sizeof textName, "START1%s.SCR", setName);
        std::snprintf(imageName, sizeof imageName, "START1%s.BSC", setName);
        getReady->Load(textName, imageName);
      }
      RunScreen(getReady.get(), getReadyPath, getReadyRunning);
    }
  } else if (getReadyRunning) {
    getReadyRunning = 0;
    EnterPlayScreen();
  } else if (summaryRunning) {
    summaryRunning = 0;
    if (!selector->IsFinished() && !skipToEnd) {
      EnterPlayScreen();
    } else {
      RunScreen(done.get(), donePath, doneRunning);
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

void PlayWindow::SetHandsKey(int16_t letter) {
  keyBoard->SetKey(letter);
  leftHand->SetKey(letter);
  rightHand->SetKey(letter);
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
  SetHandsKey(letters[0]);
  scoreBoard->modeName = selector->ModeName();
}

void PlayWindow::CountCorrect() {
  selector->CountKey();
  scoreBoard->CountKey();
}

void PlayWindow::CountError() {
  selector->CountError();
  scoreBoard->CountError();
  platform::Beep(kWrongKeyHertz, kWrongKeyMs);
}

void PlayWindow::HandleKey(Application*, int16_t key) {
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
      if (key >= 0 && key <= 255 && letterCount > 0) {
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
      break;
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
  for (int16_t i = 0; i + 1 < letterCount; ++i) letters[static_cast<size_t>(i)] = letters[static_cast<size_t>(i + 1)];
  if (timeUp) {
    --letterCount;
  } else {
    letters[static_cast<size_t>(letterCount - 1)] = selector->NextKey();
  }
  SetHandsKey(letters[0]);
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
  RunScreen(summary.get(), summaryPath, summaryRunning);
}
