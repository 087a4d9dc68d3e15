/*
 * Plays level 1 on a queue of up to ten letters whose front, letters[0], is the key to type next.
 * NewExercise fills the queue, TypeKey compares a key with the front, and NextLetter shifts the
 * queue and refills it from the selector. Once HandleTime finds the lesson's time over, the queue
 * only shrinks, and the letter that empties it leads to EndExercise. That fills the results window
 * and, after a pass, stores the next lesson or opens the next level.
 */
#include "levels/play_window.h"

#include <algorithm>

#include "editions/key_course.h"
#include "levels/lake_area.h"
#include "levels/level_common.h"
#include "student/student.h"
#include "text/ascii.h"
#include "typing/hands.h"
#include "typing/keyboard.h"
#include "typing/results_windows.h"
#include "typing/score_windows.h"
#include "typing/selector.h"
#include "windows/file_screen.h"

namespace {

const LevelLook kLook{.levelIndex = 0,
                      .introTitle = "Welcome to the first level",
                      .getReadyColour = 0x70,
                      .namedHands = true,
                      .rewardStem = nullptr,
                      .doneTitle = "You have completed level 1",
                      .doneColour = 4};

// Lessons are numbered 0 to 5 wherever a number names a title or a picture.
int16_t ClampLesson(int32_t lesson) {
  return static_cast<int16_t>(std::clamp<int32_t>(lesson, 0, kLessonCount - 1));
}

}  // namespace

PlayWindow::PlayWindow(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height)
    : LevelScreen(owner, x, y, width, height, kLook) {
  selector = std::make_unique<Selector>();
  // The system stores at most 5 lessons passed; a larger or negative number
  // comes from an edited file and would put the course out of step with
  // the lesson titles and reward pictures.
  selector->SetLesson(ClampLesson(settings_->exercise));
  // Calls the virtual BuildPlayArea, which reaches this class only after the base constructor is
  // done and which hands the selector to the lake.
  BuildScreens();
  playFrame->title = selector->CurrentLessonTitle();
}

PlayWindow::~PlayWindow() = default;

void PlayWindow::BuildPlayArea() {
  lake.reset(DressWindow(new LakeArea(owner, 3, 3, 76, 8), 2, "Crossing the lake", 0x1F));
  lake->selector = selector.get();
  lake->Show();
}

void PlayWindow::Start() { RunScreen(*this, *intro, introPath, introRunning); }

bool PlayWindow::AllExercisesDone() const { return selector->IsFinished() != 0; }

void PlayWindow::CaptionPlayFrame() { playFrame->title = selector->CurrentLessonTitle(); }

void PlayWindow::LabelScoreBoard() {
  scoreBoard->exerciseTitle = selector->CurrentLessonTitle();
  scoreBoard->exerciseInfo = selector->CurrentLessonKeys();
}

void PlayWindow::NewExercise() {
  scoreBoard->Reset();
  lake->Reset();
  // Set for the first exercise alone: after a pass EndExercise starts the lesson itself, and a
  // retry carries on with the selector as it stands.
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

void PlayWindow::TypeKey(int16_t key) {
  if (letterCount <= 0) return;
  if (AsciiUpper(key) == AsciiUpper(letters[0])) {
    CountCorrect();
    lake->MoveSprite(1);
    lake->ShiftLetters(1);
    NextLetter();
  } else {
    CountError();
    // With stopOnError set, the letter stays at the front until it is typed; at 0 the line moves
    // on after the error.
    if (!stopOnError) NextLetter();
  }
}

void PlayWindow::HandleTime(Application*, int32_t time) {
  // Every new second, also after the clock was set back.
  if (time != lastDrift) {
    lastDrift = time;
    lake->ShiftLetters(-1);
  }
  scoreBoard->MarkDirty();
  // Added in 64 bits so that the sum cannot overflow. With a start of 1000 and 60 seconds, 1060 is
  // still in time and 1061 is not.
  if (int64_t{time} > int64_t{scoreBoard->startTime} + lessonLength) timeUp = 1;
}

void PlayWindow::NextLetter() {
  if (letterCount <= 0) return;
  // A B C becomes B C C; then a new key replaces the last C or, with the time up, the count drops
  // to 2.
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
  TakeResults();
  bool passed = selector->IsLessonComplete() != 0;
  // Typing below the target speed fails even a complete lesson.
  if (int32_t{speedTarget} > summary->adjusted) {
    passed = false;
    selector->StepBack();
  }
  if (passed) {
    // Unless the course is finished, the number is already one past the lesson passed: 3 means
    // that lesson 2 was passed, and 3 is stored below.
    const int16_t lesson = ClampLesson(selector->LessonNumber() - (selector->IsFinished() ? 0 : 1));
    summary->ShowPassed(lesson, selector->LessonTitle(lesson), SafeSetName());
    selector->StartLesson();
    if (!selector->IsFinished()) {
      settings_->exercise = static_cast<int16_t>(lesson + 1);
    } else {
      UnlockNextLevel();
    }
  } else {
    SetFailureMessage("Let's add some more letters");
    summary->ShowFailed(ClampLesson(selector->LessonNumber()), selector->CurrentLessonTitle());
  }
  RunResults();
}
