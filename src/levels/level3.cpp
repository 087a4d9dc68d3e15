#include "levels/level3.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "certificates/certificate.h"
#include "levels/castle_area.h"
#include "levels/level_common.h"
#include "levels/level_play.h"
#include "platform/console.h"
#include "student/student.h"
#include "text/cdt.h"
#include "typing/hands.h"
#include "typing/keyboard.h"
#include "typing/results_windows.h"
#include "typing/score_windows.h"
#include "typing/sentence_selector.h"
#include "windows/file_screen.h"

namespace {

constexpr int16_t kKeyTab = 9;
constexpr int16_t kKeyEnter = 13;
constexpr int16_t kCyan = 3;

}  // namespace

Level3::Level3(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height)
    : ControlWindow(owner, x, y, width, height) {
  Student& student = *Student::Current();
  student.Level = kLevelIndex;
  settings_ = &SettingsOfLevel(student, kLevelIndex);
  lessonLength = settings_->lessonLength;
  speedTarget = settings_->speedTarget;
  CopyField(setName, settings_->setName);

  selector = std::make_unique<SentenceSelector>(kSentencesWanted);
  // An edited student file may store an exercise the file does not hold, or
  // a negative one; the next exercise loaded is this one + 1.
  const int16_t lastStored = selector->highest > 0 ? static_cast<int16_t>(selector->highest - 1) : int16_t{0};
  selector->exercise = std::clamp<int16_t>(settings_->exercise, 0, lastStored);
  BuildScreens();
}

Level3::~Level3() {
  // The caller has cut the level's chain, so nothing draws these any more.
  selector.reset();
  done.reset();
  summary.reset();
  castle.reset();
  scoreBoard.reset();
  rightHand.reset();
  leftHand.reset();
  keyBoard.reset();
  playFrame.reset();
  getReady.reset();
  intro.reset();
}

void Level3::BuildScreens() {
  ClearPath();
  intro.reset(DressWindow(new FileScreen(owner, 2, 2, 78, 22), 2, "", 7));
  intro->fullRedraw = 1;
  intro->Load("INTRO3.SCR", "INTRO3.BSC");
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
  // Handed every character but never shown: the score board takes its place.
  keyBoard.reset(DressWindow(new KeyBoard(owner, 15, 18, 52, 5), 2, "Simulated Keyboard", 0x70));
  keyBoard->keySelector = selector.get();
  keyBoard->fullRedraw = 1;
  leftHand.reset(DressWindow(new LeftHand(owner, 3, 13, 10, 10), 0, "Left hand", 7));
  leftHand->keySelector = selector.get();
  leftHand->fullRedraw = 1;
  if (selector->KeysForHand(0) > 0) leftHand->Show();
  rightHand.reset(DressWindow(new RightHand(owner, 67, 13, 10, 10), 0, "Right hand", 7));
  rightHand->keySelector = selector.get();
  rightHand->fullRedraw = 1;
  if (selector->KeysForHand(1) > 0) rightHand->Show();
  castle.reset(DressWindow(new CastleArea(owner, 2, 2, 78, 10), 2, "Into the castle", 4));
  castle->selector = selector.get();
  castle->fullRedraw = 1;
  castle->Show();
  scoreBoard.reset(DressWindow(new ScoreBoard(owner, 17, 14, 48, 8), 2, "Your score", 15));
  scoreBoard->fullRedraw = 1;
  scoreBoard->Show();
  playPath = StorePath();

  ClearPath();
  summary.reset(DressWindow(new Summary(owner, 2, 2, 78, 22), 2, "Here's how well you did", 15));
  summary->SetStem("REWARD3");
  summary->fullRedraw = 1;
  summary->Show();
  summaryPath = StorePath();

  ClearPath();
  done.reset(DressWindow(new FileScreen(owner, 2, 2, 78, 22), 2, "You have completed level 3", 12));
  done->fullRedraw = 1;
  done->Load("DONE3.SCR", "DONE3.BSC");
  done->Show();
  donePath = StorePath();
}

const char* Level3::SafeSetName() const { return IsSafeSetName(setName) ? setName : ""; }

void Level3::LoadIntroPage() {
  intro->title = "";
  intro->fullRedraw = 1;
  char stem[16];
  std::snprintf(stem, sizeof stem, "INTRO3-%d", introPage);
  LoadScreenPair(*intro, stem);
  RunScreen(*this, *intro, introPath, introRunning);
}

void Level3::Start() {
  introPage = 1;
  LoadIntroPage();
}

void Level3::Resume(WindowResult result) {
  // Nothing may follow Finish: the control panel deletes the level in it.
  if (result == kResultCancelled) {
    Finish(kResultCancelled);
  } else if (introRunning && introPage < kIntroPages) {
    introRunning = 0;
    ++introPage;
    LoadIntroPage();
  } else if (introRunning) {
    introRunning = 0;
    // A set name that is not plain letters and digits names no file.
    if (SafeSetName()[0] != '\0') LoadScreenPair(*getReady, std::string("START3") + setName);
    RunScreen(*this, *getReady, getReadyPath, getReadyRunning);
  } else if (getReadyRunning) {
    getReadyRunning = 0;
    EnterPlay();
  } else if (summaryRunning) {
    summaryRunning = 0;
    if (!selector->IsPastEnd() && !skipToEnd) {
      EnterPlay();
    } else {
      RunScreen(*this, *done, donePath, doneRunning);
    }
  } else if (doneRunning) {
    doneRunning = 0;
    Student& student = *Student::Current();
    Certificate certificate(3, setName, student.StudentName);
    student.Level = 3;
    Finish(kResultDone);
  }
}

void Level3::JoinTitleText() {
  CopyField(titleText, (std::string(selector->text1) + selector->text2).c_str());
}

void Level3::EnterPlay() {
  // The caption points at the selector's texts: it always names the
  // loaded exercise.
  playFrame->title = selector->text1;
  playFrame->suffix = selector->text2;
  playFrame->suffixColour = kCyan;
  playFrame->fullRedraw = 1;
  RestorePath(playPath);
  NewExercise();
  scoreBoard->modeName = selector->ModeName();
  std::snprintf(exerciseText, sizeof exerciseText, "Exercise %d", selector->exercise);
  scoreBoard->exerciseTitle = exerciseText;
  JoinTitleText();
  scoreBoard->exerciseInfo = titleText;
  const Student& student = *Student::Current();
  scoreBoard->SetDifficulty(student.DifficultyName(), student.DifficultyColour());
  scoreBoard->MarkDirty();
}

void Level3::NextCastle() {
  selector->ChooseSentences();
  castle->NewCastle();
}

void Level3::ShowCurrentChar() { SetHandsKey(*keyBoard, *leftHand, *rightHand, castle->CurrentChar()); }

void Level3::NewExercise() {
  scoreBoard->Reset();
  NextCastle();
  // Only the first exercise of a visit loads here: later ones were loaded
  // when the one before was passed.
  if (loadPending) {
    selector->LoadExercise(static_cast<int16_t>(selector->exercise + 1));
    loadPending = 0;
  }
  timeUp = 0;
  ShowCurrentChar();
  scoreBoard->modeName = selector->ModeName();
}

void Level3::CountCorrect() {
  selector->CountKey();
  scoreBoard->CountKey();
}

void Level3::CountError() {
  selector->CountError();
  scoreBoard->CountError();
  SoundWrongKey();
}

void Level3::Advance() {
  castle->Advance();
  ShowCurrentChar();
  castle->Invalidate();
}

void Level3::HandleKey(Application*, int16_t key) {
  if (key == kResultCancelled) {
    // The control panel deletes the level inside Finish.
    Hide();
    Finish(kResultCancelled);
    return;
  }
  if (!HandleOptionKey(key, *selector, stopOnError, skipToEnd) && key != kKeyTab && key != kKeyEnter &&
      key >= 0 && key <= 255) {
    if (castle->Accept(key)) {
      CountCorrect();
      // A leading blank that is not the current character counts without
      // moving on.
      if (castle->IsCurrentChar(key)) Advance();
    } else {
      CountError();
      if (!stopOnError) Advance();
    }
  }
  scoreBoard->modeName = selector->ModeName();
  scoreBoard->MarkDirty();
}

void Level3::HandleTime(Application*, int32_t time) {
  scoreBoard->MarkDirty();
  // The lesson time counts from the first correct key: until then the
  // score board keeps startTime at the present.
  if (int64_t{time} > int64_t{scoreBoard->startTime} + lessonLength) timeUp = 1;
  // A castle is always finished before the exercise ends.
  if (!castle->IsComplete()) return;
  if (timeUp) {
    EndExercise();
  } else {
    NextCastle();
    ShowCurrentChar();
  }
}

void Level3::EndExercise() {
  summary->SetResults(speedTarget, scoreBoard->lastTime - scoreBoard->startTime, scoreBoard->keys,
                      scoreBoard->errors);
  if (summary->adjusted >= int32_t{speedTarget}) {
    const auto passed = static_cast<int16_t>(selector->exercise - 1);  // counted from 0
    JoinTitleText();
    summary->ShowPassed(passed, titleText, SafeSetName());
    selector->LoadExercise(static_cast<int16_t>(selector->exercise + 1));
    // After the last exercise its own index stays stored, so a new visit
    // plays it again.
    settings_->exercise = selector->IsPastEnd() ? passed : static_cast<int16_t>(passed + 1);
    Student& student = *Student::Current();
    if (selector->IsPastEnd() && student.MaxLevel == kLevelIndex) student.MaxLevel = kLevelIndex + 1;
  } else {
    selector->StepBack();
    summary->message = int32_t{speedTarget} > summary->wpm ? "Let's see if you can do it faster"
                                                           : "Good speed, but too many mistakes";
    JoinTitleText();
    summary->ShowFailed(selector->exercise, titleText);
  }
  RunScreen(*this, *summary, summaryPath, summaryRunning);
}

void Level3::Draw() {
  Window::Draw();
  DrawSkyAndGround(*this);
}
