#include "levels/level2.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "editions/key_course.h"
#include "levels/forest_area.h"
#include "panel/integrator.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/memory_backend.h"
#include "platform/screen.h"
#include "shell/application.h"
#include "shell/event.h"
#include "student/student.h"
#include "support/files.h"
#include "support/golden.h"
#include "support/result_recorder.h"
#include "support/screen_text.h"
#include "support/temp_dir.h"
#include "typing/hands.h"
#include "typing/results_windows.h"
#include "typing/score_windows.h"
#include "typing/speed.h"
#include "typing/word_selector.h"
#include "windows/file_screen.h"
#include "windows/message_box.h"
#include "windows/window_manager.h"

namespace {

// Each exercise draws one word, so the stream is "abc abc abc ..."; the
// line of a fresh exercise then ends in a blank.
std::string OneWordPerExercise() {
  std::string text = "! test words\n";
  for (int n = 1; n <= 6; ++n)
    text += ".Exercise," + std::to_string(n) + ",Text" + std::to_string(n) + ",\": more\"\n";
  text += "abc\n";
  return text;
}

// A level 2 run by the test, with the application routing events to the
// focus and the level's own screens in a temporary folder.
class Level2Test : public testing::Test {
 protected:
  void SetUp() override {
    mem.SetTime(kStart);
    ResetEventSource();
    Level2::lastDrift = 0;
    WriteFile("WORD.LST", OneWordPerExercise());
    WriteFile("INTRO2.SCR", "intro page zero\n");
    for (int page = 1; page <= 3; ++page) {
      WriteFile("INTRO2-" + std::to_string(page) + ".SCR", "intro page " + std::to_string(page) + "\n");
    }
    for (const char* set : {"A", "B", "C"})
      WriteFile(std::string("START2") + set + ".SCR", std::string("ready ") + set + "\n");
    WriteFile("DONE2.SCR", "level two done\n");
    for (int n = 1; n <= 6; ++n)
      WriteFile("REWARD2." + std::to_string(n) + "A", "reward " + std::to_string(n) + "\n");
    WriteFile("REWARD.SCR", "fallback reward\n");
    WriteFile("CERT2A.CRT", "Level 2 completed by <NAME>\n");
    student = std::make_unique<Student>();
    student->SetDefaults();
    std::snprintf(student->StudentName, sizeof student->StudentName, "Robin");
    student->MaxLevel = 1;
    Settings().lessonLength = 90;  // 10 seconds of new words at 10 wpm
    app = std::make_unique<Application>();
    caller = std::make_unique<ResultRecorder>(app->windowManager);
  }
  void TearDown() override {
    DropLevel();
    caller.reset();
    app.reset();
    student.reset();
  }

  LevelSettings& Settings() { return student->levelSettings[1][student->Difficulty]; }

  // The level hangs after the caller in the window list: the chain is cut
  // before the level goes, as the control panel does.
  void DropLevel() {
    if (caller) caller->next = nullptr;
    level.reset();
  }
  void NewLevel() {
    DropLevel();
    level = std::make_unique<Level2>(app->windowManager, 2, 2, 78, 22);
  }

  void Begin() {
    NewLevel();
    level->frameStyle = 2;
    level->title = "Tavrion/DOS - Typing tutor";
    level->Show();
    level->Run(caller.get());
    Redraw();
  }
  // Through the intro pages and the get-ready page to the first exercise.
  void BeginPlay() {
    Begin();
    for (int i = 0; i < 4; ++i) Key(13);
    ASSERT_EQ(app->focus, level.get());
  }

  void Key(int key) {
    Event event;
    event.type = Event::kKey;
    event.key = static_cast<int16_t>(key);
    app->HandleEvent(event);
  }
  void Tick(int32_t time) {
    mem.SetTime(time);
    Event event;
    event.type = Event::kTick;
    event.time = time;
    app->HandleEvent(event);
  }
  void Redraw() { app->HandleEvent(Event{}); }
  void TypeCorrect() { Key(level->chars[0]); }
  // A key that matches no character of the test words.
  void TypeWrong() { Key('Q'); }

  // Plays the current exercise to its end: the first key at the start
  // time, time up at the end time (which is also the results' clock), then
  // correct keys until the line is empty.
  void PlayExercise(int32_t endTime, int wrongKeys = 0) {
    TypeCorrect();
    Tick(endTime);
    ASSERT_EQ(level->timeUp, 1);
    Redraw();
    for (int i = 0; i < wrongKeys; ++i) TypeWrong();
    for (int guard = 0; guard < 1000 && app->focus == level.get(); ++guard) TypeCorrect();
    ASSERT_EQ(level->summaryRunning, 1);
  }

  static constexpr int32_t kStart = 1000;
  platform::MemoryBackend mem;
  TempDir dir;
  std::unique_ptr<Student> student;
  std::unique_ptr<Application> app;
  std::unique_ptr<ResultRecorder> caller;
  std::unique_ptr<Level2> level;
};

TEST_F(Level2Test, BuildsItsScreensAndTakesTheStudentsLevel2Settings) {
  student->Difficulty = 1;
  Settings().speedTarget = 20;
  Settings().lessonLength = 200;
  Settings().exercise = 2;
  student->Level = 0;
  NewLevel();
  EXPECT_EQ(student->Level, 1);
  EXPECT_EQ(level->speedTarget, 20);
  EXPECT_EQ(level->lessonLength, 200);
  EXPECT_STREQ(level->setName, "B");
  EXPECT_EQ(level->selector->Exercise(), 2);
  EXPECT_EQ(level->stopOnError, 1);
  EXPECT_EQ(level->restartPending, 1);
  EXPECT_EQ(level->forest->colour, 0x20);
  EXPECT_STREQ(level->forest->title, "Through the forest");
  EXPECT_EQ(level->forest->next, level->forest->hero.get());
  EXPECT_EQ(level->forest->hero->next, level->scoreBoard.get());
  EXPECT_EQ(level->keyBoard->visible, 0);
  EXPECT_EQ(level->getReady->colour, 0x20);
  EXPECT_EQ(level->done->colour, 12);
  EXPECT_STREQ(level->done->lines[0].text, "level two done");
  EXPECT_STREQ(level->intro->lines[0].text, "intro page zero");
  // 300 - 4800 / 120 at the default length.
  Settings().lessonLength = 300;
  NewLevel();
  EXPECT_EQ(level->TimeAllowance(), 260);
}

TEST_F(Level2Test, HandsFollowTheEditionsCourse) {
  struct Case {
    const KeyCourse* course;
    int16_t left, right;
  };
  for (Case c : {Case{&TwoHandCourse, 1, 1}, Case{&LeftHandCourse, 1, 0}, Case{&RightHandCourse, 0, 1}}) {
    KeyCourse::Select(*c.course);
    NewLevel();
    EXPECT_EQ(level->leftHand->visible, c.left);
    EXPECT_EQ(level->rightHand->visible, c.right);
  }
  KeyCourse::Select(TwoHandCourse);
}

TEST_F(Level2Test, IntroPagesThenGetReadyThenPlay) {
  Begin();
  EXPECT_EQ(app->focus, level->intro.get());
  EXPECT_EQ(level->introPage, 1);
  EXPECT_STREQ(level->intro->lines[0].text, "intro page 1");
  Key(13);
  EXPECT_STREQ(level->intro->lines[0].text, "intro page 2");
  Key(13);
  EXPECT_STREQ(level->intro->lines[0].text, "intro page 3");
  EXPECT_EQ(level->introPage, 3);
  Key(13);
  EXPECT_EQ(app->focus, level->getReady.get());
  EXPECT_STREQ(level->getReady->lines[0].text, "ready A");
  Key(13);
  EXPECT_EQ(app->focus, level.get());
  EXPECT_EQ(level->next, level->playFrame.get());
  EXPECT_STREQ(level->playFrame->title, "Text1");
  EXPECT_STREQ(level->playFrame->suffix, ": more");
  EXPECT_EQ(level->playFrame->suffixColour, 3);
  EXPECT_STREQ(level->scoreBoard->exerciseTitle, "Exercise 1");
  EXPECT_STREQ(level->scoreBoard->exerciseInfo, "Text1: more");
  EXPECT_STREQ(level->scoreBoard->modeName, "Random");
  EXPECT_EQ(level->count, 80);
  for (int16_t i = 0; i < 80; ++i) {
    EXPECT_EQ(level->chars[static_cast<size_t>(i)], "abc "[i % 4]);
    EXPECT_EQ(level->forest->chars[static_cast<size_t>(i)], level->chars[static_cast<size_t>(i)]);
  }
  EXPECT_EQ(level->forest->Head(), 15);
  EXPECT_EQ(level->rightHand->key, 'a');
  Redraw();
  const auto& screen = platform::TheScreen();
  EXPECT_NE(screen.RowText(2).find("Through the forest"), std::string::npos);
  EXPECT_NE(screen.RowText(1).find("Text1: more"), std::string::npos);
  EXPECT_EQ(CellsText(3 + 15, 5, 8), "abc abc ");
  EXPECT_EQ(CellsText(3, 3, 15), "____    |\\/|   ");
}

TEST_F(Level2Test, PlayScreenAsReviewed) {
  BeginPlay();
  for (int i = 0; i < 20; ++i) TypeCorrect();
  Redraw();
  ExpectGolden("levels_level2_play", platform::TheScreen().Text());
}

TEST_F(Level2Test, LessonLengthOfZeroStillEndsTheExercise) {
  Settings().lessonLength = 0;
  BeginPlay();
  EXPECT_EQ(level->TimeAllowance(), 0);
  PlayExercise(kStart + 1);
  EXPECT_EQ(level->summary->passed, 1);
}

TEST_F(Level2Test, EscFinishesWith27FromEveryScreen) {
  // Enter presses before Esc: intro pages 1 to 3, get ready, play.
  for (int enters = 0; enters <= 4; ++enters) {
    caller->results.clear();
    Begin();
    for (int i = 0; i < enters; ++i) Key(13);
    Key(27);
    ASSERT_EQ(caller->results.size(), 1u) << enters;
    EXPECT_EQ(caller->results[0], 27);
    EXPECT_EQ(app->focus, caller.get());
    EXPECT_EQ(student->Level, 1);
  }
  // On the play screen the level also hides itself.
  EXPECT_EQ(level->visible, 0);
}

TEST_F(Level2Test, PassedExerciseStoresTheNextAndShowsItsReward) {
  BeginPlay();
  PlayExercise(kStart + 20);
  EXPECT_EQ(app->focus, level->summary.get());
  EXPECT_EQ(level->summary->passed, 1);
  EXPECT_EQ(level->summary->target, 10);
  EXPECT_STREQ(level->summary->picture->lines[0].text, "reward 1");
  EXPECT_STREQ(level->summary->title, "Text1: more");
  EXPECT_EQ(Settings().exercise, 1);
  EXPECT_EQ(student->MaxLevel, 1);
  Key(13);
  EXPECT_EQ(app->focus, level.get());
  EXPECT_STREQ(level->scoreBoard->exerciseTitle, "Exercise 2");
  EXPECT_STREQ(level->playFrame->title, "Text2");
  EXPECT_EQ(level->timeUp, 0);
  EXPECT_EQ(level->count, 80);
  EXPECT_EQ(level->chars[0], 'a');
}

TEST_F(Level2Test, FailedExerciseSaysWhyAndIsRepeated) {
  struct Case {
    int32_t endTime;
    int wrongKeys;
    const char* message;
  };
  for (Case c : {Case{kStart + 200, 0, "Let's see if you can do it faster"},
                 Case{kStart + 20, 30, "Good speed, but too many mistakes"}}) {
    mem.SetTime(kStart);
    Settings().exercise = 2;
    BeginPlay();
    PlayExercise(c.endTime, c.wrongKeys);
    EXPECT_EQ(level->summary->passed, 0);
    ASSERT_NE(level->summary->message, nullptr);
    EXPECT_STREQ(level->summary->message, c.message);
    EXPECT_STREQ(level->summary->title, "Text3: more");
    EXPECT_EQ(Settings().exercise, 2);
    Key(13);
    EXPECT_STREQ(level->scoreBoard->exerciseTitle, "Exercise 3");
    EXPECT_EQ(level->chars[0], 'a');
  }
}

// A word list without words gives a line of blanks alone: the exercise ends
// at once, as one with no key typed, and its results lead out of the level
// as Esc does, even where every exercise counts as done.
TEST_F(Level2Test, AListWithoutWordsEndsTheExerciseAtOnce) {
  for (int16_t stored : {0, 6}) {
    SCOPED_TRACE(stored);
    Settings().exercise = stored;
    WriteFile("WORD.LST", stored == 0 ? "" : "! no words\n.Exercise,1,Empty,list\n\n   \n\t\n");
    Begin();
    for (int i = 0; i < 4; ++i) Key(13);
    ASSERT_EQ(app->focus, level->summary.get()) << "the results, not a line of blanks";
    EXPECT_EQ(level->summary->keys, 0);
    EXPECT_EQ(level->summary->passed, 0);
    EXPECT_EQ(Settings().exercise, stored);
    Redraw();
    const std::string results = platform::TheScreen().Text();
    EXPECT_NE(results.find("This exercise has nothing to type"), std::string::npos) << results;
    EXPECT_NE(results.find("Press [ENTER] to go back to the control panel"), std::string::npos) << results;
    EXPECT_EQ(results.find("try the exercise again"), std::string::npos) << results;
    caller->results.clear();
    Key(13);
    EXPECT_EQ(caller->results, std::vector<WindowResult>{kResultCancelled});
    EXPECT_EQ(student->MaxLevel, 1);
    EXPECT_EQ(student->Level, 1) << "not completed";
  }
}

TEST_F(Level2Test, AdjustedSpeedEqualToTheTargetPasses) {
  BeginPlay();
  TypeCorrect();
  Tick(kStart + 20);
  while (!(level->count == 1 && level->timeUp)) TypeCorrect();
  // The last key brings the keys to k; find a length of time that gives
  // exactly the target.
  const int32_t keys = level->scoreBoard->keys + 1;
  int32_t secs = 1;
  while (Adjusted(keys, 0, secs) != 10 || Adjusted(keys, 0, secs + 1) == 10) ++secs;
  mem.SetTime(kStart + secs);
  Redraw();
  TypeCorrect();
  ASSERT_EQ(level->summaryRunning, 1);
  EXPECT_EQ(level->summary->adjusted, 10);
  EXPECT_EQ(level->summary->passed, 1);
  EXPECT_EQ(Settings().exercise, 1);
}

TEST_F(Level2Test, AfterTimeUpTheWordBeingAddedIsFinishedThenTheLineShrinks) {
  struct Case {
    int keysBefore;  // correct keys before time is up
    int keysAfter;   // keys that still end the exercise
  };
  // A fresh line ends in a blank, which already draws the next word: its
  // three letters still come. After three keys the last letter of a word
  // was added; after four, a blank again.
  for (Case c : {Case{0, 83}, Case{3, 80}, Case{4, 83}, Case{5, 82}}) {
    mem.SetTime(kStart);
    BeginPlay();
    for (int i = 0; i < c.keysBefore; ++i) TypeCorrect();
    Tick(kStart + 50);
    ASSERT_EQ(level->timeUp, 1);
    int keys = 0;
    while (app->focus == level.get() && keys < 200) {
      const int16_t before = level->count;
      const bool growing = level->selector->inWord != 0;
      TypeCorrect();
      ++keys;
      if (app->focus == level.get()) {
        EXPECT_EQ(level->count, growing ? before : before - 1) << keys;
      }
    }
    EXPECT_EQ(keys, c.keysAfter) << c.keysBefore;
  }
}

TEST_F(Level2Test, WrongKeysBeepAndStopOnErrorDecidesWhetherTheyConsume) {
  BeginPlay();
  for (int i = 0; i < 20; ++i) TypeCorrect();
  const int16_t heroX = level->forest->heroX;
  const auto chars = level->chars;
  mem.tones.clear();
  TypeWrong();
  ASSERT_EQ(mem.tones.size(), 2u);
  EXPECT_EQ(mem.tones[0].hertz, 400);
  EXPECT_EQ(mem.tones[1].hertz, 0);
  EXPECT_EQ(mem.tones[1].atMs - mem.tones[0].atMs, 25);
  EXPECT_EQ(level->scoreBoard->errors, 1);
  EXPECT_EQ(level->chars, chars);

  Key(platform::kKeyF5);
  const int16_t head = level->forest->Head();
  TypeWrong();
  EXPECT_EQ(level->scoreBoard->errors, 2);
  EXPECT_EQ(level->chars[0], chars[1]);
  EXPECT_EQ(level->forest->heroX, heroX);
  EXPECT_EQ(level->forest->Head(), head + 1);

  Key(platform::kKeyF5);
  const int16_t first = level->chars[0];
  TypeWrong();
  EXPECT_EQ(level->chars[0], first);
  EXPECT_EQ(level->scoreBoard->errors, 3);
}

TEST_F(Level2Test, CaseEnterBackspaceAndTabAreErrors) {
  BeginPlay();
  ASSERT_EQ(level->chars[0], 'a');
  for (int key : {int{'A'}, 13, 8, 9}) Key(key);
  EXPECT_EQ(level->scoreBoard->errors, 4);
  EXPECT_EQ(level->scoreBoard->keys, 0);
  EXPECT_EQ(level->chars[0], 'a');
  // The hero keeps its gap to the line, which moves on after the key.
  TypeCorrect();
  EXPECT_EQ(level->scoreBoard->keys, 1);
  EXPECT_EQ(level->forest->heroX, 0);
  EXPECT_EQ(level->forest->Head(), 16);
  EXPECT_EQ(level->chars[0], 'b');
  TypeCorrect();
  EXPECT_EQ(level->forest->heroX, 1);
}

TEST_F(Level2Test, FunctionKeysSetTheModeRepeatsAndSkip) {
  BeginPlay();
  const auto chars = level->chars;
  struct Case {
    int key;
    const char* mode;
  };
  for (Case c : {Case{platform::kKeyF2, "Easy practise"}, Case{platform::kKeyF4, "Hard practise"},
                 Case{platform::kKeyF3, "Random"}, Case{platform::kKeyF1, "Random"},
                 Case{platform::kKeyLeft, "Random"}, Case{platform::kKeyDel, "Random"}}) {
    level->scoreBoard->dirty = 0;
    Key(c.key);
    EXPECT_STREQ(level->scoreBoard->modeName, c.mode) << c.key;
    EXPECT_EQ(level->scoreBoard->dirty, 1) << c.key;
  }
  Key(platform::kKeyF6);
  EXPECT_EQ(level->selector->repeats, 1);
  Key(platform::kKeyF6);
  EXPECT_EQ(level->selector->repeats, 0);
  EXPECT_EQ(level->chars, chars);
  EXPECT_EQ(level->scoreBoard->errors, 0);
  EXPECT_EQ(level->skipToEnd, 0);
  Key(platform::kKeyF10);
  EXPECT_EQ(level->skipToEnd, 1);
  EXPECT_EQ(app->focus, level.get());
}

TEST_F(Level2Test, LineDriftsEveryOtherSecondAtTheBeginnersTarget) {
  BeginPlay();
  for (int i = 0; i < 10; ++i) TypeCorrect();
  ASSERT_EQ(level->forest->Head(), 25);
  ASSERT_EQ(level->forest->heroX, 9);
  Level2::lastDrift = kStart;
  std::string heads;
  for (int32_t t = kStart + 1; t <= kStart + 6; ++t) {
    Tick(t);
    heads += std::to_string(level->forest->Head()) + " ";
  }
  EXPECT_EQ(heads, "25 24 24 23 23 22 ");
  // Pushed back with the line.
  EXPECT_EQ(level->forest->heroX, 7);
}

TEST_F(Level2Test, WordsStopBeingStartedAfterTheAllowanceFromTheFirstKey) {
  Settings().lessonLength = 300;
  BeginPlay();
  mem.SetTime(kStart + 30);
  Redraw();
  TypeCorrect();  // the allowance of 220 seconds counts from here
  Tick(kStart + 30 + 220);
  EXPECT_EQ(level->timeUp, 0);
  Tick(kStart + 30 + 221);
  EXPECT_EQ(level->timeUp, 1);
}

TEST_F(Level2Test, PassingTheSixthExerciseCompletesTheLevel) {
  Settings().exercise = 5;
  BeginPlay();
  EXPECT_STREQ(level->scoreBoard->exerciseTitle, "Exercise 6");
  PlayExercise(kStart + 20);
  EXPECT_EQ(level->summary->passed, 1);
  EXPECT_STREQ(level->summary->picture->lines[0].text, "reward 6");
  EXPECT_EQ(Settings().exercise, 5);
  EXPECT_EQ(student->MaxLevel, 2);
  Key(13);
  EXPECT_EQ(app->focus, level->done.get());
  EXPECT_FALSE(platform::FileExists("CERT2A.PRN"));
  Key(13);
  ASSERT_EQ(caller->results.size(), 1u);
  EXPECT_EQ(caller->results[0], 13);
  EXPECT_EQ(student->Level, 2);
  std::string certificate;
  ASSERT_TRUE(platform::ReadWholeFile("CERT2A.PRN", certificate));
  EXPECT_NE(certificate.find("Robin"), std::string::npos);
}

TEST_F(Level2Test, ASecondCompletionLeavesMaxLevelAlone) {
  student->MaxLevel = 3;
  Settings().exercise = 5;
  BeginPlay();
  PlayExercise(kStart + 20);
  EXPECT_EQ(student->MaxLevel, 3);
  Key(13);
  Key(13);
  EXPECT_EQ(caller->results.back(), 13);
  EXPECT_TRUE(platform::FileExists("CERT2A.PRN"));
}

TEST_F(Level2Test, EscOnTheCompletionPageMakesNoCertificate) {
  Settings().exercise = 5;
  BeginPlay();
  PlayExercise(kStart + 20);
  Key(13);
  Key(27);
  EXPECT_EQ(caller->results.back(), 27);
  EXPECT_EQ(student->Level, 1);
  EXPECT_EQ(student->MaxLevel, 2);
  EXPECT_FALSE(platform::FileExists("CERT2A.PRN"));
}

TEST_F(Level2Test, F10LeadsToTheCompletionPageAfterTheResults) {
  BeginPlay();
  Key(platform::kKeyF10);
  PlayExercise(kStart + 200);  // failed, all the same
  EXPECT_EQ(level->summary->passed, 0);
  Key(13);
  EXPECT_EQ(app->focus, level->done.get());
  Key(13);
  EXPECT_EQ(caller->results.back(), 13);
  EXPECT_EQ(student->Level, 2);
  EXPECT_EQ(student->MaxLevel, 1);
  EXPECT_TRUE(platform::FileExists("CERT2A.PRN"));
}

TEST_F(Level2Test, StoredExercisesOutOfRangeAreClamped) {
  // Above the last: finished from the start, all words, empty texts; the
  // results go to the completion page and the stored place is the last.
  Settings().exercise = 9;
  BeginPlay();
  EXPECT_EQ(level->selector->IsFinished(), 1);
  EXPECT_STREQ(level->playFrame->title, "");
  PlayExercise(kStart + 20);
  EXPECT_EQ(level->summary->passed, 1);
  EXPECT_STREQ(level->summary->picture->lines[0].text, "reward 6");
  EXPECT_EQ(Settings().exercise, 5);
  Key(13);
  EXPECT_EQ(app->focus, level->done.get());

  Settings().exercise = -7;
  BeginPlay();
  EXPECT_EQ(level->selector->Exercise(), 0);
  EXPECT_STREQ(level->playFrame->title, "Text1");
}

TEST_F(Level2Test, SpeedTargetOfZeroIsTakenAsTheSlowest) {
  Settings().speedTarget = 0;
  Settings().lessonLength = 810;  // 810 - 4800 / 6 = 10 seconds
  BeginPlay();
  EXPECT_EQ(level->forest->Head(), 10 + 12);
  EXPECT_EQ(level->TimeAllowance(), 10);
  Level2::lastDrift = kStart;
  Tick(kStart + 12);
  EXPECT_EQ(level->forest->Head(), 22);
  Tick(kStart + 13);
  EXPECT_EQ(level->forest->Head(), 21);
  mem.SetTime(kStart);
  PlayExercise(kStart + 20);
  EXPECT_EQ(level->summary->passed, 1);
}

TEST_F(Level2Test, ASetNameThatIsNoPlainNameNamesNoFile) {
  WriteFile("START2.SCR", "no set\n");
  std::snprintf(Settings().setName, sizeof Settings().setName, "../");
  Settings().exercise = 5;
  BeginPlay();
  PlayExercise(kStart + 20);
  EXPECT_STREQ(level->summary->picture->lines[0].text, "fallback reward");
  Key(13);
  Key(13);
  // No file could take such a name: the box says so instead of a certificate.
  ASSERT_NE(level->certificateBox, nullptr);
  EXPECT_EQ(app->focus, static_cast<Window*>(level->certificateBox.get()));
  EXPECT_STREQ(level->certificateBox->lines[1], "Your certificate could not be saved in");
  EXPECT_STREQ(level->certificateBox->lines[2], "CERT2../.PRN");
  EXPECT_TRUE(caller->results.empty());
  Key(13);
  EXPECT_EQ(caller->results.back(), 13);
  EXPECT_FALSE(platform::FileExists("CERT2../.PRN"));
  EXPECT_FALSE(platform::FileExists("CERT2.PRN"));
}

TEST_F(Level2Test, BackgroundIsBlueWithTwoGreenRows) {
  NewLevel();
  level->Draw();
  const auto& screen = platform::TheScreen();
  EXPECT_EQ(screen.At(2, 2).attr, 16);
  EXPECT_EQ(screen.At(79, 21).attr, 16);
  EXPECT_EQ(screen.At(2, 22).attr, 32);
  EXPECT_EQ(screen.At(79, 23).attr, 32);
}

// The control panel opens level 2 behind its gate, saves the student file
// when the level returns and deletes it.
TEST_F(Level2Test, ControlPanelOpensLevel2AndTidiesUpOnReturn) {
  Integrator& panel = *app->mainPanel;
  Key(13);  // past the title screen to the menu
  ASSERT_EQ(panel.panelActive, 1);
  student->MaxLevel = 0;
  panel.ShowLevel2();
  EXPECT_EQ(panel.level2, nullptr);
  EXPECT_EQ(panel.errorBoxRunning, 1);
  Key(13);

  student->MaxLevel = 1;
  std::snprintf(student->fileName, sizeof student->fileName, "STUDENT.DAT");
  panel.ShowLevel2();
  ASSERT_NE(panel.level2, nullptr);
  EXPECT_EQ(panel.level2Exists, 1);
  EXPECT_EQ(panel.level2Running, 1);
  EXPECT_STREQ(panel.level2->title, "Tavrion/DOS - Typing tutor");
  EXPECT_EQ(panel.level2->frameStyle, 2);
  EXPECT_EQ(app->focus, static_cast<Level2*>(panel.level2)->intro.get());
  Redraw();
  Key(27);
  EXPECT_EQ(panel.level2, nullptr);
  EXPECT_EQ(panel.level2Exists, 0);
  EXPECT_EQ(panel.level2Running, 0);
  EXPECT_EQ(panel.panelActive, 1);
  EXPECT_EQ(panel.selected, Integrator::kLevel2Item);
  EXPECT_EQ(app->focus, &panel);
  std::string saved;
  ASSERT_TRUE(platform::ReadWholeFile("STUDENT.DAT", saved));
  EXPECT_NE(saved.find("Robin"), std::string::npos);
  Redraw();
}

}  // namespace
