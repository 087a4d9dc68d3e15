#include "levels/practice.h"

#include "levels/level_common.h"
#include "levels/level_play.h"
#include "student/student.h"
#include "typing/results_windows.h"
#include "typing/score_windows.h"
#include "typing/typing_area.h"
#include "typing/word_selector.h"
#include "windows/file_screen.h"

namespace {

constexpr int16_t kBackspace = 8;
constexpr int16_t kEnter = 13;
constexpr int16_t kEsc = 27;

}  // namespace

Practice::Practice(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height)
    : ControlWindow(owner, x, y, width, height) {
  // The selector takes its index from the settings of the current level.
  if (Student* student = Student::Current()) student->Level = kLevelIndex;
  selector = std::make_unique<WordSelector>();
  BuildScreens();
}

Practice::~Practice() = default;

void Practice::BuildScreens() {
  ClearPath();
  getReady.reset(DressWindow(new FileScreen(owner, 2, 2, 78, 22), 2, "Get ready", 0x20));
  getReady->Show();
  getReadyPath = StorePath();

  ClearPath();
  typingFrame.reset(DressWindow(new FileScreen(owner, 2, 2, 78, 22), 2, "", 7));
  typingFrame->Show();
  // The typing area's caption is the story's title, which it sets itself.
  typingArea = std::make_unique<TypingArea>(owner, 3, 3, 76, 15);
  typingArea->frameStyle = 2;
  typingArea->colour = 0x20;
  typingArea->titleColour = 0x20;
  typingArea->Show();
  scorePanel.reset(DressWindow(new ScorePanel(owner, 17, 19, 48, 4), 2, "Your score", 15));
  scorePanel->SetPercent(typingArea->PercentDone());
  scorePanel->Show();
  typingPath = StorePath();

  ClearPath();
  summary.reset(DressWindow(new WordSummary(owner, 2, 2, 78, 22), 2, "Here's how well you did", 15));
  summary->SetStem("REWARD4");
  summary->SetPrompt("to continue");
  summary->showTarget = 0;
  summary->Show();
  summaryPath = StorePath();

  ClearPath();
  done.reset(DressWindow(new FileScreen(owner, 2, 2, 78, 22), 2, "You have completed the practice area", 12));
  done->Load("DONE4.SCR", "DONE4.BSC");
  done->Show();
  donePath = StorePath();
}

void Practice::Start() {
  LoadScreenPair(*getReady, "START4");
  RunScreen(*this, *getReady, getReadyPath, getReadyRunning);
}

void Practice::Resume(WindowResult result) {
  // Nothing may follow Finish: the control panel deletes the area in it.
  if (result == kResultCancelled) {
    Finish(kResultCancelled);
  } else if (getReadyRunning) {
    getReadyRunning = 0;
    typingFrame->title = "";
    typingFrame->suffix = "";
    typingFrame->suffixColour = 3;
    typingFrame->fullRedraw = 1;
    RestorePath(typingPath);
    StartRound();
    scorePanel->modeName = selector->ModeName();
    scorePanel->MarkDirty();
    // A story with nothing to type must not hold the student: the turn
    // ends at once, as one left with Esc before any key.
    if (!typingArea->HasSomethingToType()) EndRound(kResultCancelled);
  } else if (summaryRunning) {
    summaryRunning = 0;
    const Student* student = Student::Current();
    if (storyDone || (student != nullptr && student->MaxLevel > kLevelIndex)) {
      RunScreen(*this, *done, donePath, doneRunning);
    } else {
      Finish(kResultDone);
    }
  } else if (doneRunning) {
    doneRunning = 0;
    Finish(kResultDone);
  }
}

void Practice::StartRound() {
  scorePanel->Reset();
  if (restartPending) {
    selector->Restart();
    restartPending = 0;
  }
  storyDone = 0;
  scorePanel->modeName = selector->ModeName();
}

void Practice::HandleKey(Application*, int16_t key) {
  switch (key) {
    case kBackspace:
    case kEnter:
      break;
    case kEsc:
      // The turn ends and its results are shown.
      EndRound(kResultCancelled);
      break;
    default:
      // F1, F10, Delete and every other extended key do nothing.
      if (key >= 0 && key <= 255) {
        if (typingArea->CheckKey(key)) {
          Correct();
          Advance();
        } else if (!typingArea->AcceptExtraSpace(key)) {
          Wrong();
        }
      }
      break;
  }
  scorePanel->modeName = selector->ModeName();
  scorePanel->MarkDirty();
}

void Practice::HandleTime(Application*, int32_t) { scorePanel->MarkDirty(); }

void Practice::Correct() {
  selector->CountKey();
  scorePanel->CountKey();
  scorePanel->SetPercent(typingArea->PercentDone());
}

void Practice::Wrong() {
  selector->CountError();
  scorePanel->CountError();
  SoundWrongKey();
}

void Practice::Advance() {
  if (typingArea->Advance(1)) EndRound(kResultDone);
  typingArea->MarkDirty();
}

void Practice::EndRound(WindowResult result) {
  storyDone = result == kResultDone ? 1 : 0;
  summary->SetResults(target, scorePanel->lastTime - scorePanel->startTime, scorePanel->keys,
                      scorePanel->errors);
  selector->NextExercise();
  selector->BreakWord();
  // The index this turn started with; the stored value counts the turns
  // played and stays one below the end once the counter is finished.
  int16_t turns = static_cast<int16_t>(selector->Exercise() - 1);
  summary->ShowPassed(0, "", "A");
  selector->Restart();
  if (!selector->IsFinished()) turns = static_cast<int16_t>(turns + 1);
  Student* student = Student::Current();
  if (student != nullptr) {
    if (LevelSettings* settings = student->CurrentSettings()) settings->exercise = turns;
    if (selector->IsFinished() && storyDone && student->MaxLevel == kLevelIndex)
      student->MaxLevel = kLevelIndex + 1;
  }
  RunScreen(*this, *summary, summaryPath, summaryRunning);
}

void Practice::Draw() {
  Window::Draw();
  DrawSkyAndGround(*this);
}
