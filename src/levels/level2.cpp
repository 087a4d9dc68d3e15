/*
 * Runs typing exercises on a line of characters kept in chars and mirrored slot by slot in the
 * forest. The base class routes keys to TypeKey, while HandleTime drifts the text and raises
 * timeUp. Both meet in NextChar, which refills or shrinks the line and calls EndExercise once it
 * is empty. EndExercise judges the results, moves the selector and the stored place, and runs the
 * summary screen.
 */
#include "levels/level2.h"

#include <algorithm>
#include <cstdio>

#include "levels/forest_area.h"
#include "levels/level_common.h"
#include "levels/level_play.h"
#include "student/student.h"
#include "typing/hands.h"
#include "typing/keyboard.h"
#include "typing/results_windows.h"
#include "typing/score_windows.h"
#include "typing/word_selector.h"
#include "windows/file_screen.h"

namespace {

const LevelLook kLook{.levelIndex = 1,  // level 2 in the student's tables
                      .introTitle = "",
                      .getReadyColour = 0x20,
                      .namedHands = false,
                      .rewardStem = nullptr,
                      .doneTitle = "You have completed level 2",
                      .doneColour = 12};
constexpr int16_t kCaptionSecondColour = 3;

// Exercises are numbered 0 to 5 wherever a number names a title, a
// picture or the stored place.
int16_t ClampExercise(int32_t exercise) {
  return static_cast<int16_t>(std::clamp<int32_t>(exercise, 0, WordSelector::kExercises - 1));
}

}  // namespace

Level2::Level2(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height)
    : LevelScreen(owner, x, y, width, height, kLook) {
  selector = std::make_unique<WordSelector>();
  // The system stores 0 to 5; an edited file may hold anything. Above 5 the
  // level counts as finished (all words), below 0 it starts at the first.
  selector->exercise =
      static_cast<int16_t>(std::clamp<int32_t>(selector->exercise, 0, WordSelector::kExercises));
  // Has to follow the selector's creation, since the keyboard and hands take its pointer. It calls
  // the virtual BuildPlayArea, which from the base constructor would not reach this class.
  BuildScreens();
}

Level2::~Level2() = default;

void Level2::BuildPlayArea() {
  forest.reset(DressWindow(new ForestArea(owner, 3, 3, 76, 8), 2, "Through the forest", 0x20));
  forest->Show();
}

bool Level2::AllExercisesDone() const { return selector->IsFinished() != 0; }

void Level2::CaptionPlayFrame() {
  playFrame->title = selector->CurrentText1();
  playFrame->suffix = selector->CurrentText2();
  playFrame->suffixColour = kCaptionSecondColour;
}

void Level2::LabelScoreBoard() {
  std::snprintf(exerciseText, sizeof exerciseText, "Exercise %d", selector->Exercise() + 1);
  scoreBoard->exerciseTitle = exerciseText;
  std::snprintf(titleText, sizeof titleText, "%s%s", selector->CurrentText1(), selector->CurrentText2());
  scoreBoard->exerciseInfo = titleText;
}

void Level2::NewExercise() {
  scoreBoard->Reset();
  forest->Reset();
  // Later exercises need no restart here: after a pass EndExercise has already restarted the
  // selector.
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

void Level2::TypeKey(int16_t key) {
  // Exact: a capital for a small letter is an error, and so are Enter,
  // Backspace and Tab.
  if (count <= 0) return;
  if (key == chars[0]) {
    CountCorrect();
    forest->MoveHero(1);
    NextChar();
  } else {
    CountError();
    // With stopOnError set the line waits for the right key; otherwise the wrong one uses up the
    // character.
    if (!stopOnError) NextChar();
  }
}

bool Level2::HasSomethingToType() const { return selector->wordSet.HasWords(); }

int16_t Level2::TimeAllowance() const {
  // At a target of 20, 4800 / (6 x 20) = 40, so a lesson of 300 seconds starts new words for 260.
  // A target of 0 would subtract 800, and the result is held at 0.
  const auto allowance = static_cast<int16_t>(lessonLength - DivideBySpeed(4800, 6, speedTarget));
  return allowance < 0 ? int16_t{0} : allowance;
}

void Level2::HandleTime(Application*, int32_t time) {
  // A target of 5 gives 60 / 25 = 2, and the strict comparison below then lets the text drift
  // every third second. At 20 the quotient is 0 and it drifts at each new second.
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

// TakeResults comes first because the verdict reads summary->adjusted. The selector moves on
// before that verdict, so a result below the target has to step it back; one equal to the target
// does not.
void Level2::EndExercise() {
  TakeResults();
  selector->NextExercise();
  bool passed = selector->BreakWord() != 0;
  if (int32_t{speedTarget} > summary->adjusted) {
    passed = false;
    selector->PreviousExercise();
  }
  if (passed) {
    // The selector already stands on the next exercise, so the passed one is one less: after the
    // first, 1 - 1 = 0.
    const int16_t exercise = ClampExercise(selector->Exercise() - 1);
    std::snprintf(titleText, sizeof titleText, "%s%s", selector->ExerciseText1(exercise),
                  selector->ExerciseText2(exercise));
    summary->ShowPassed(exercise, titleText, SafeSetName());
    selector->Restart();
    // Passing exercise 0 stores 1; passing the last, 5, stores 5 again, which keeps the place
    // within 0 to 5.
    settings_->exercise = selector->IsFinished() ? exercise : static_cast<int16_t>(exercise + 1);
    if (selector->IsFinished()) UnlockNextLevel();
  } else {
    SetFailureMessage("Good speed, but too many mistakes");
    std::snprintf(titleText, sizeof titleText, "%s%s", selector->CurrentText1(), selector->CurrentText2());
    summary->ShowFailed(selector->Exercise(), titleText);
  }
  RunResults();
}

void Level2::Draw() {
  Window::Draw();
  DrawSkyAndGround(*this);
}
