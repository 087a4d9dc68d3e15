#include "levels/level3.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "levels/castle_area.h"
#include "levels/level_common.h"
#include "levels/level_play.h"
#include "student/student.h"
#include "text/cdt.h"
#include "typing/hands.h"
#include "typing/keyboard.h"
#include "typing/results_windows.h"
#include "typing/score_windows.h"
#include "typing/sentence_selector.h"
#include "windows/file_screen.h"

namespace {

const LevelLook kLook{.levelIndex = Level3::kLevelIndex,
                      .introTitle = "",
                      .getReadyColour = 0x20,
                      .namedHands = true,
                      .rewardStem = "REWARD3",
                      .doneTitle = "You have completed level 3",
                      .doneColour = 12};
constexpr int16_t kKeyTab = 9;
constexpr int16_t kKeyEnter = 13;
constexpr int16_t kCyan = 3;

}  // namespace

Level3::Level3(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height)
    : LevelScreen(owner, x, y, width, height, kLook) {
  selector = std::make_unique<SentenceSelector>(kSentencesWanted);
  // An edited student file may store an exercise the file does not hold, or
  // a negative one; the next exercise loaded is this one + 1.
  const int16_t lastStored = selector->highest > 0 ? static_cast<int16_t>(selector->highest - 1) : int16_t{0};
  selector->exercise = std::clamp<int16_t>(settings_->exercise, 0, lastStored);
  BuildScreens();
}

Level3::~Level3() = default;

void Level3::BuildPlayArea() {
  castle.reset(DressWindow(new CastleArea(owner, 2, 2, 78, 10), 2, "Into the castle", 4));
  castle->selector = selector.get();
  castle->Show();
}

bool Level3::AllExercisesDone() const { return selector->IsPastEnd() != 0; }

void Level3::JoinTitleText() {
  CopyField(titleText, (std::string(selector->text1) + selector->text2).c_str());
}

void Level3::CaptionPlayFrame() {
  // The caption points at the selector's texts: it always names the
  // loaded exercise.
  playFrame->title = selector->text1;
  playFrame->suffix = selector->text2;
  playFrame->suffixColour = kCyan;
}

void Level3::LabelScoreBoard() {
  std::snprintf(exerciseText, sizeof exerciseText, "Exercise %d", selector->exercise);
  scoreBoard->exerciseTitle = exerciseText;
  JoinTitleText();
  scoreBoard->exerciseInfo = titleText;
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

bool Level3::HasSomethingToType() const { return castle->CurrentChar() != 0; }

void Level3::Advance() {
  castle->Advance();
  ShowCurrentChar();
  castle->Invalidate();
}

void Level3::TypeKey(int16_t key) {
  if (key == kKeyTab || key == kKeyEnter) return;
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
  TakeResults();
  if (summary->adjusted >= int32_t{speedTarget}) {
    const auto passed = static_cast<int16_t>(selector->exercise - 1);  // counted from 0
    JoinTitleText();
    summary->ShowPassed(passed, titleText, SafeSetName());
    selector->LoadExercise(static_cast<int16_t>(selector->exercise + 1));
    // After the last exercise its own index stays stored, so a new visit
    // plays it again.
    settings_->exercise = selector->IsPastEnd() ? passed : static_cast<int16_t>(passed + 1);
    if (selector->IsPastEnd()) UnlockNextLevel();
  } else {
    selector->StepBack();
    SetFailureMessage("Good speed, but too many mistakes");
    JoinTitleText();
    summary->ShowFailed(selector->exercise, titleText);
  }
  RunResults();
}

void Level3::Draw() {
  Window::Draw();
  DrawSkyAndGround(*this);
}
