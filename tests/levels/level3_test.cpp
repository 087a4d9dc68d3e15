/*
 * Plays the third typing level from its intro pages to its results and completion page, on an
 * in-memory platform in place of real keys, clock and screen. A test first edits the student's
 * settings and writes the data files it needs, since the level takes them up as it opens. It then
 * queues keys and moves the clock, and each pump lets the application handle what is waiting.
 * Checks read the level's own fields, the student record, the screen text, the tones and the files
 * written. Two rules shape most of the timings: the lesson clock starts with the first correct
 * key, and an exercise ends on a tick after the castle is finished.
 */
#include "levels/level3.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "editions/key_course.h"
#include "levels/castle_area.h"
#include "levels/level_host.h"
#include "platform/console.h"
#include "platform/memory_backend.h"
#include "platform/screen.h"
#include "shell/application.h"
#include "shell/event.h"
#include "student/student.h"
#include "support/golden.h"
#include "support/temp_dir.h"
#include "text/cdt.h"
#include "typing/hands.h"
#include "typing/keyboard.h"
#include "typing/results_windows.h"
#include "typing/score_windows.h"
#include "typing/sentence_selector.h"
#include "windows/file_screen.h"
#include "windows/message_box.h"
#include "windows/window_manager.h"

namespace {

using Host = LevelHost<Level3>;

constexpr int16_t kTab = 9;
constexpr int16_t kEnter = 13;
constexpr int16_t kEsc = 27;
constexpr int16_t kWrongKey = '#';  // in no test sentence
// Seconds on the simulated clock at the start of a test. Expected times are written as offsets
// from it, so kStart + 11 is eleven seconds in.
constexpr int32_t kStart = 1000;

// Three exercises, with five, four and four sentences. The stored index is zero-based, so 2 is the
// last one, and the clamping and completion tests depend on that count. The two quoted fields of a
// header become the title and its suffix, joined on the score board as "Short sentences: a few
// words".
constexpr const char* kSentences =
    "! three short exercises\n"
    ".Exercise,1,YELLOW,\"Short sentences\",\": a few words\"\n"
    "The gate is open.\nA bell rings.\nWe go in.\nThe hall is dark.\nRun up!\n"
    ".Exercise,2,LIGHTCYAN,\"Longer sentences\",\": steady\"\n"
    "Torches burn on the wall.\nThe guard is asleep.\nKeys hang by the door.\nStep softly.\n"
    ".Exercise,3,LIGHTGREEN,\"The tower\",\": the top\"\n"
    "Up the stairs we go.\nThe view is wide.\nWind blows in.\nWe made it.\n";

class LevelThree : public testing::Test {
 protected:
  // The course is global state and is set before anything is built from it. The temporary stream
  // closes at the end of its statement, so the list is complete on disk before a level reads it.
  // MaxLevel starts at 2 so that a rise to 3 shows up.
  void SetUp() override {
    KeyCourse::Select(TwoHandCourse);
    mem.SetTime(kStart);
    ResetEventSource();
    std::ofstream("SENTENCE.LST") << kSentences;
    student = std::make_unique<Student>();
    student->SetDefaults();
    std::strcpy(student->StudentName, "Robin Reed");
    student->MaxLevel = 2;
    app = std::make_unique<Application>();
  }
  // Takes things down in the reverse of the order they were made: the host with its level, then
  // the application, then the student. Selecting the two-hand course again keeps a one-hand test
  // from affecting the next one.
  void TearDown() override {
    host.reset();
    app.reset();
    student.reset();
    KeyCourse::Select(TwoHandCourse);
  }

  // A reference into the student record, so a test can change the settings and later read back
  // what the level stored. Index 2 is level 3, counted from zero. Tests set values before opening
  // the level.
  LevelSettings& Settings() { return student->levelSettings[2][student->Difficulty]; }

  // Builds and runs the level as the control panel does.
  void Open() {
    // A second visit starts a fresh window list: the old host goes first.
    host.reset();
    // The list may still point at windows that went with the old host, so it is emptied before the
    // new host joins it.
    wm.head = nullptr;
    host = std::make_unique<Host>(&wm);
    // The host keeps the level; this is a plain pointer that is not cleared when the level
    // finishes. Code that may run after the end asks LevelExists() first.
    level = host->Launch(&wm, "Tavrion/DOS - Typing tutor");
    Pump();
  }
  // Through the three intro pages and the get-ready page.
  void OpenPlayScreen() {
    Open();
    for (int i = 0; i < 4; ++i) Press(kEnter);
    // A fatal assertion leaves only the function it stands in, which must return void. After a
    // failure here the calling test carries on with its next line.
    ASSERT_EQ(app->focus, level);
  }
  bool LevelExists() const { return host->level != nullptr; }
  // The intro, get-ready, results and completion pages are windows with a focus of their own, so
  // focus on the level itself means the play screen is in front.
  bool Playing() const { return LevelExists() && app->focus == level; }
  CastleArea& Castle() const { return *level->castle; }

  void Pump() { PumpEvents(*app, wm, mem); }
  // Each key is handled completely before the call returns, so a test can check the effect of a
  // single key.
  void Press(int key) {
    mem.QueueKey(key);
    Pump();
  }
  // The clock runs on second by second to t, a tick and a redraw each.
  void ClockTo(int32_t t) {
    // Starts at the next second, so a time already reached does nothing; from 1000 to 1011 there
    // are eleven ticks. It stops when play ends, so the clock can stay short of t.
    for (int32_t now = platform::Seconds() + 1; now <= t && Playing(); ++now) {
      mem.SetTime(now);
      Pump();
    }
  }
  void TypeChars(int n) {
    // The character is read again for every key because a correct one moves the castle on. If play
    // ends early, fewer than n keys are typed.
    for (int i = 0; i < n && Playing(); ++i) Press(Castle().CurrentChar());
  }
  // Types what is left of the castle, a wrong key before every character
  // while wrong keys remain, and lets the figure walk to the exit.
  void FinishCastle(int wrongKeys = 0) {
    while (Playing() && Castle().sentence < CastleArea::kSentences) {
      // The wrong key goes first and the expected character is read after it, so the loop works
      // whether or not a wrong key moves on. Once the count falls below zero it has no further
      // effect.
      if (wrongKeys-- > 0) Press(kWrongKey);
      Press(Castle().CurrentChar());
    }
    // The figure walks on as events are pumped. The limit of 200 rounds turns a figure that never
    // arrives into a failed assertion instead of an endless loop.
    for (int guard = 0; guard < 200 && Playing() && !Castle().IsComplete(); ++guard) Pump();
    ASSERT_TRUE(!Playing() || Castle().IsComplete());
  }
  // One exercise: the first key at the present second, the lesson time run
  // out, then the castle finished and ended by the next tick.
  void PlayExercise(int wrongKeys = 0) {
    // With a lesson of 10 begun at 1000, the clock runs to 1011, where eleven seconds exceed the
    // length and the time is up. The castle is then typed to its end, and the tick at 1012 opens
    // the results. Tests choose short lessons because every second is pumped separately.
    const int32_t first = platform::Seconds();
    TypeChars(1);
    ClockTo(first + Settings().lessonLength + 1);
    ASSERT_EQ(level->timeUp, 1);
    FinishCastle(wrongKeys);
    ClockTo(platform::Seconds() + 1);
    ASSERT_EQ(app->focus, level->summary.get());
  }
  std::string Text() const { return platform::TheScreen().Text(); }
  int Beeps() const {
    int beeps = 0;
    // Counts only the 400 hertz error tone. Switching the speaker off is recorded as a tone of 0
    // hertz, so the size of the list would count too much.
    for (const auto& tone : mem.tones) beeps += tone.hertz == 400;
    return beeps;
  }

  // Members are destroyed in reverse order, so the backend, declared first, outlasts everything
  // that runs on it.
  platform::MemoryBackend mem;
  TempDir dir;
  std::unique_ptr<Student> student;
  std::unique_ptr<Application> app;
  WindowManager wm{nullptr, "level 3 test"};
  std::unique_ptr<Host> host;
  Level3* level = nullptr;
};

TEST_F(LevelThree, ABurstOfWrongKeysKeepsTheScoreBoardMoving) {
  // The whole loop, as the game runs it: the level in the application's
  // own window list.
  Host runner(app->windowManager);
  level = runner.Launch(app->windowManager, "Tavrion/DOS - Typing tutor");
  // With stopping on errors the wrong keys leave the castle where it is, so the burst cannot type
  // its way through the sentences.
  level->stopOnError = 1;
  for (int i = 0; i < 4; ++i) mem.QueueKey(kEnter);
  constexpr int kBurst = 60;  // each holds the loop 25 ms
  for (int i = 0; i < kBurst; ++i) mem.QueueKey(kWrongKey);
  // The error counts the student sees, one entry for each change.
  std::vector<int> shown;
  // Reads the count from the screen text, as a student would, and not from the score board. Frames
  // of the earlier pages have no "Errors: " and are skipped; 8 is the length of that label.
  mem.onPresent = [&] {
    const std::string text = Text();
    const size_t at = text.find("Errors: ");
    if (at == std::string::npos) return;
    const int errors = std::atoi(text.c_str() + at + 8);
    if (shown.empty() || shown.back() != errors) shown.push_back(errors);
  };
  // Run() would go on waiting once the queued keys are used up, so running dry is what ends the
  // loop.
  mem.onStarved = [&] { app->quit = 1; };
  app->Run();
  ASSERT_EQ(level->scoreBoard->errors, kBurst);
  ASSERT_FALSE(shown.empty());
  // Shown at least every frame interval: the count climbs in small steps
  // while the keys are handled, not in one jump at the end.
  EXPECT_GE(shown.size(), static_cast<size_t>(kBurst * 25 / kFrameIntervalMs / 2));
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_LE(shown[i] - shown[i - 1], 3) << "step " << i;
  // The callback holds a reference to the local list, while the backend lives on into TearDown, so
  // it is removed before the list goes.
  mem.onPresent = nullptr;
  runner.next = nullptr;
}

TEST_F(LevelThree, IntroPagesThenGetReadyThenThePlayScreen) {
  std::ofstream("INTRO3-2.SCR") << ".TITLE,The keep\nTowers and walls\n";
  // The title is quoted because it contains a comma, which would otherwise separate fields. Only
  // page 2 and the get-ready page have files here, so page 3 shows that the title of page 2 does
  // not linger.
  std::ofstream("START3A.SCR") << ".TITLE,\"Get ready, beginner\"\nready?\n";
  Open();
  EXPECT_EQ(student->Level, 2);
  EXPECT_EQ(app->focus, level->intro.get());
  EXPECT_EQ(level->introPage, 1);
  Press(kEnter);
  EXPECT_EQ(level->introPage, 2);
  EXPECT_STREQ(level->intro->title, "The keep");
  EXPECT_NE(Text().find("Towers and walls"), std::string::npos);
  Press(kEnter);
  EXPECT_EQ(level->introPage, 3);
  EXPECT_STREQ(level->intro->title, "") << "a page without a title of its own has none";
  Press(kEnter);
  EXPECT_EQ(app->focus, level->getReady.get());
  EXPECT_NE(Text().find("Get ready, beginner"), std::string::npos);
  EXPECT_NE(Text().find("ready?"), std::string::npos);
  Press(kEnter);

  ASSERT_EQ(app->focus, level);
  EXPECT_EQ(level->selector->exercise, 1) << "stored 0 plays exercise 1";
  EXPECT_STREQ(level->playFrame->title, "Short sentences");
  EXPECT_STREQ(level->playFrame->suffix, ": a few words");
  EXPECT_STREQ(level->scoreBoard->exerciseTitle, "Exercise 1");
  EXPECT_STREQ(level->scoreBoard->exerciseInfo, "Short sentences: a few words");
  EXPECT_STREQ(level->scoreBoard->difficultyText, "BEGINNER");
  EXPECT_EQ(level->castle->rowCount, 10);
  EXPECT_NE(Castle().CurrentChar(), 0);
  // Hands and keyboard must point at the character the castle is waiting for, even while the
  // keyboard is hidden.
  EXPECT_EQ(level->leftHand->key, Castle().CurrentChar());
  EXPECT_EQ(level->keyBoard->key, Castle().CurrentChar());
  EXPECT_EQ(level->keyBoard->visible, 0);
  EXPECT_EQ(level->leftHand->visible, 1);
  EXPECT_EQ(level->rightHand->visible, 1);
}

TEST_F(LevelThree, PlayScreen) {
  OpenPlayScreen();
  // Compares the whole screen text with the stored golden copy, so an intended change of layout or
  // wording needs that copy renewed too.
  ExpectGolden("level3_play", Text());
}

TEST_F(LevelThree, PassedExerciseIsStoredAndTheNextFollows) {
  Settings().lessonLength = 10;
  std::ofstream("REWARD3.1A") << "first reward\n";
  OpenPlayScreen();
  PlayExercise();

  EXPECT_EQ(level->summary->passed, 1);
  EXPECT_EQ(level->summary->seconds, 11) << "from the first key to the last tick's second";
  EXPECT_EQ(level->summary->keys, level->scoreBoard->keys);
  EXPECT_GE(level->summary->adjusted, 10);
  EXPECT_STREQ(level->summary->title, "Short sentences: a few words");
  EXPECT_STREQ(level->summary->picture->lines[0].text, "first reward");
  // The stored value is the zero-based index of the next exercise: passing exercise 1 stores 1,
  // which plays exercise 2. MaxLevel does not move, since that takes the last exercise.
  EXPECT_EQ(Settings().exercise, 1);
  EXPECT_EQ(student->MaxLevel, 2);

  Press(kEnter);
  ASSERT_EQ(app->focus, level);
  EXPECT_EQ(level->selector->exercise, 2);
  EXPECT_STREQ(level->playFrame->title, "Longer sentences");
  EXPECT_STREQ(level->scoreBoard->exerciseTitle, "Exercise 2");
  EXPECT_EQ(level->timeUp, 0);
  EXPECT_EQ(level->scoreBoard->keys, 0);
  EXPECT_EQ(Castle().step, 0);
}

TEST_F(LevelThree, ACastleIsFinishedBeforeTheExerciseEnds) {
  Settings().lessonLength = 10;
  OpenPlayScreen();
  // Finished within the time: the next tick brings a new castle.
  FinishCastle();
  ClockTo(kStart + 1);
  EXPECT_EQ(app->focus, level);
  EXPECT_EQ(Castle().step, 0);
  EXPECT_EQ(Castle().sentence, 0);
  EXPECT_EQ(level->leftHand->key, Castle().CurrentChar());
  // The time runs out halfway through it: the castle goes on.
  TypeChars(5);
  // The lesson of 10 that began at 1000 is over by 1011, yet the ticks up to 1020 must not end the
  // exercise while the castle is unfinished.
  ClockTo(kStart + 20);
  EXPECT_EQ(level->timeUp, 1);
  EXPECT_EQ(app->focus, level);
  FinishCastle();
  EXPECT_EQ(app->focus, level) << "the end waits for a tick";
  ClockTo(kStart + 21);
  EXPECT_EQ(app->focus, level->summary.get());
}

TEST_F(LevelThree, LessonTimeWaitsForTheFirstCorrectKey) {
  Settings().lessonLength = 10;
  OpenPlayScreen();
  for (int i = 0; i < 5; ++i) Press(kWrongKey);
  ClockTo(kStart + 400);
  EXPECT_EQ(level->timeUp, 0);
  TypeChars(1);
  // The first correct key falls at 1400, so 1410 is exactly ten seconds and still within the
  // lesson; 1411 is the first second past it. The wrong keys and the 400 seconds before do not
  // count.
  ClockTo(kStart + 410);
  EXPECT_EQ(level->timeUp, 0);
  ClockTo(kStart + 411);
  EXPECT_EQ(level->timeUp, 1);
}

TEST_F(LevelThree, SlowExerciseFailsAndIsPlayedAgain) {
  Settings().lessonLength = 10;
  // A target that one castle in eleven seconds does not reach, so the speed alone fails the
  // exercise. The stored index stays 0 and Enter plays the same exercise again.
  Settings().speedTarget = 200;
  OpenPlayScreen();
  PlayExercise();
  EXPECT_EQ(level->summary->passed, 0);
  EXPECT_STREQ(level->summary->message, "Let's see if you can do it faster");
  EXPECT_NE(Text().find("Let's see if you can do it faster"), std::string::npos);
  EXPECT_EQ(Settings().exercise, 0);
  Press(kEnter);
  ASSERT_EQ(app->focus, level);
  EXPECT_EQ(level->selector->exercise, 1);
  EXPECT_STREQ(level->scoreBoard->exerciseTitle, "Exercise 1");
  EXPECT_EQ(Castle().sentence, 0);
}

TEST_F(LevelThree, MistakesCostTheAdjustedSpeed) {
  Settings().lessonLength = 10;
  OpenPlayScreen();
  // One wrong key before each of the first 30 characters. The typing speed still meets the target
  // but the adjusted speed does not, which gives a different message from the slow case.
  PlayExercise(30);
  EXPECT_EQ(level->summary->passed, 0);
  EXPECT_STREQ(level->summary->message, "Good speed, but too many mistakes");
  EXPECT_EQ(level->summary->errors, 30);
  EXPECT_EQ(Beeps(), 30);
}

// The pair holds the student's MaxLevel before the exercise and the value expected after it.
class Level3LastExercise : public LevelThree, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(Level3LastExercise, PassingItStoresItsOwnIndexAndOpensThePractice) {
  student->MaxLevel = static_cast<int16_t>(GetParam().first);
  Settings().exercise = 2;
  Settings().lessonLength = 5;
  // The field is replaced at its full width, angle brackets included: 16 characters here. "Robin
  // Reed" has 10, so three blanks go on each side and the closing bracket stays in its column.
  std::ofstream("CERT3A.CRT") << "Level 3\n[<NAME          >]\n";
  OpenPlayScreen();
  EXPECT_STREQ(level->scoreBoard->exerciseTitle, "Exercise 3");
  PlayExercise();
  EXPECT_EQ(level->summary->passed, 1);
  // The selector has moved past the last exercise, but the stored index stays at 2 so that it
  // still names one in the file.
  EXPECT_EQ(level->selector->IsPastEnd(), 1);
  EXPECT_EQ(Settings().exercise, 2) << "a new visit plays the last exercise again";
  EXPECT_EQ(student->MaxLevel, GetParam().second);
  Press(kEnter);
  ASSERT_EQ(app->focus, level->done.get());
  EXPECT_NE(Text().find("You have completed level 3"), std::string::npos);
  Press(kEnter);
  EXPECT_EQ(host->results, std::vector<int>{kEnter});
  EXPECT_FALSE(LevelExists());
  EXPECT_EQ(student->Level, 3);
  std::stringstream certificate;
  certificate << std::ifstream("CERT3A.PRN").rdbuf();
  EXPECT_EQ(certificate.str(), "Level 3\n[   Robin Reed   ]\n");
}

// Passing raises 2 to 3, leaves 3 alone and does not lower a student who has already reached 4.
INSTANTIATE_TEST_SUITE_P(MaxLevel, Level3LastExercise,
                         testing::Values(std::pair{2, 3}, std::pair{3, 3}, std::pair{4, 4}));

TEST_F(LevelThree, F10LeadsToTheCompletionPageAfterTheResults) {
  Settings().lessonLength = 5;
  std::ofstream("CERT3A.CRT") << "<NAME          >\n";
  OpenPlayScreen();
  // The key only sets a flag, which is looked at after the results. Exercise 1 is still played and
  // stored, and then the completion page comes instead of exercise 2.
  Press(platform::kKeyF10);
  EXPECT_EQ(level->skipToEnd, 1);
  EXPECT_EQ(app->focus, level) << "play goes on";
  PlayExercise();
  EXPECT_EQ(level->summary->passed, 1);
  Press(kEnter);
  ASSERT_EQ(app->focus, level->done.get());
  // The certificate is written when Enter confirms the completion page, not when the page opens.
  EXPECT_FALSE(std::filesystem::exists("CERT3A.PRN"));
  Press(kEnter);
  EXPECT_EQ(host->results, std::vector<int>{kEnter});
  EXPECT_TRUE(std::filesystem::exists("CERT3A.PRN"));
  EXPECT_EQ(student->Level, 3);
  EXPECT_EQ(student->MaxLevel, 2) << "F10 opens nothing";
  EXPECT_EQ(Settings().exercise, 1);
}

TEST_F(LevelThree, EscOnTheCompletionPageMakesNoCertificate) {
  Settings().exercise = 2;
  Settings().lessonLength = 5;
  std::ofstream("CERT3A.CRT") << "<NAME          >\n";
  OpenPlayScreen();
  PlayExercise();
  Press(kEnter);
  ASSERT_EQ(app->focus, level->done.get());
  Press(kEsc);
  EXPECT_EQ(host->results, std::vector<int>{kEsc});
  EXPECT_FALSE(std::filesystem::exists("CERT3A.PRN"));
  // Level changes with Enter on the completion page, so Esc leaves it at 2, whereas MaxLevel
  // already rose when the exercise was passed.
  EXPECT_EQ(student->Level, 2);
  EXPECT_EQ(student->MaxLevel, 3) << "raised when the last exercise was passed";
}

TEST_F(LevelThree, EscDuringPlayLeavesAtOnceKeepingProgress) {
  Settings().exercise = 1;
  OpenPlayScreen();
  TypeChars(3);
  Press(kEsc);
  EXPECT_EQ(host->results, std::vector<int>{kEsc});
  EXPECT_FALSE(LevelExists());
  EXPECT_EQ(Settings().exercise, 1);
  EXPECT_EQ(student->Level, 2);
}

TEST_F(LevelThree, EscOnAnyPageFinishes) {
  // The page number is also the count of Enter presses: 0 to 2 are the intro pages, 3 is get-ready
  // and 4 the play screen. Each round opens a new host, so its results hold one entry.
  for (int page = 0; page < 5; ++page) {
    Open();
    for (int i = 0; i < page; ++i) Press(kEnter);
    Press(kEsc);
    EXPECT_EQ(host->results, std::vector<int>{kEsc}) << page;
    EXPECT_FALSE(LevelExists());
  }
}

TEST_F(LevelThree, EscOnTheResultsFinishes) {
  Settings().lessonLength = 5;
  OpenPlayScreen();
  PlayExercise();
  Press(kEsc);
  EXPECT_EQ(host->results, std::vector<int>{kEsc});
  EXPECT_EQ(Settings().exercise, 1) << "the passed exercise stays stored";
}

TEST_F(LevelThree, KeysOfThePlayScreen) {
  OpenPlayScreen();
  const uint8_t first = Castle().CurrentChar();
  // None of these types a character, so they must count neither as keys nor as errors and must
  // leave the position alone.
  for (int key :
       {int{kTab}, int{kEnter}, platform::kKeyF1, platform::kKeyUp, platform::kKeyLeft, 256 + 200}) {
    Press(key);
  }
  EXPECT_EQ(level->scoreBoard->keys, 0);
  EXPECT_EQ(level->scoreBoard->errors, 0);
  EXPECT_EQ(Castle().position, 0);

  // The other case is an error; with stopping on errors the character stays.
  const int16_t otherCase = static_cast<int16_t>(first ^ 0x20);
  Press(otherCase);
  EXPECT_EQ(level->scoreBoard->errors, 1);
  EXPECT_EQ(Castle().position, 0);
  ASSERT_FALSE(mem.tones.empty());
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(mem.delays.back(), 25);
  EXPECT_EQ(mem.tones.back().hertz, 0) << "the speaker is off again";

  TypeChars(1);
  EXPECT_EQ(level->scoreBoard->keys, 1);
  EXPECT_EQ(Castle().position, 1);
  Press(platform::kKeyF5);
  EXPECT_EQ(level->stopOnError, 0);
  Press(kWrongKey);
  EXPECT_EQ(level->scoreBoard->errors, 2);
  EXPECT_EQ(Castle().position, 2) << "without stopping, a wrong key moves on";
  EXPECT_EQ(level->leftHand->key, Castle().CurrentChar());

  ExpectPractiseOptionKeys(*level, [this](int key) { Press(key); });
}

// The pair holds the course and whether it is the left hand that should be shown.
class Level3OneHand : public LevelThree,
                      public testing::WithParamInterface<std::pair<const KeyCourse*, bool>> {};

TEST_P(Level3OneHand, ShowsOnlyItsHand) {
  // SetUp chose the two-hand course, so the change has to come before the level is built.
  KeyCourse::Select(*GetParam().first);
  const bool left = GetParam().second;
  OpenPlayScreen();
  EXPECT_EQ(level->leftHand->visible, left ? 1 : 0);
  EXPECT_EQ(level->rightHand->visible, left ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Editions, Level3OneHand,
                         testing::Values(std::pair{&LeftHandCourse, true},
                                         std::pair{&RightHandCourse, false}));

// A stored exercise outside the file (an edited student file) is brought
// into it before the first load.
class Level3StoredExercise : public LevelThree, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(Level3StoredExercise, IsClampedIntoTheFile) {
  Settings().exercise = static_cast<int16_t>(GetParam().first);
  OpenPlayScreen();
  EXPECT_EQ(level->selector->exercise, GetParam().second);
  EXPECT_NE(Castle().CurrentChar(), 0);
}

// A stored n plays exercise n + 1, held between 1 and 3: 1 gives 2, while 3 and 99 both give 3.
// The ends of the 16-bit range are included because adding one to 32767 no longer fits in that
// type.
INSTANTIATE_TEST_SUITE_P(Edited, Level3StoredExercise,
                         testing::Values(std::pair{-5, 1}, std::pair{-32768, 1}, std::pair{1, 2},
                                         std::pair{2, 3}, std::pair{3, 3}, std::pair{99, 3},
                                         std::pair{32767, 3}));

TEST_F(LevelThree, ZeroSpeedTargetAndLessonLengthPlay) {
  Settings().speedTarget = 0;
  Settings().lessonLength = 0;
  OpenPlayScreen();
  TypeChars(1);
  // With a length of 0 the first tick after the key is already past the lesson, one second being
  // more than none. A target of 0 is met by any speed, so the exercise passes.
  ClockTo(kStart + 1);
  EXPECT_EQ(level->timeUp, 1);
  FinishCastle();
  ClockTo(kStart + 2);
  ASSERT_EQ(app->focus, level->summary.get());
  EXPECT_EQ(level->summary->passed, 1);
}

TEST_F(LevelThree, SetNameOutsideLettersAndDigitsNamesNoFile) {
  CopyField(Settings().setName, "A B");
  Settings().lessonLength = 5;
  // Both files exist under the name with the blank, so leaving them unused shows that the name was
  // refused and not that a file was absent.
  std::ofstream("START3A B.SCR") << "not to be shown\n";
  std::ofstream("CERT3A B.CRT") << "<NAME          >\n";
  OpenPlayScreen();
  EXPECT_EQ(Text().find("not to be shown"), std::string::npos);
  Press(platform::kKeyF10);
  PlayExercise();
  Press(kEnter);
  // The first Enter leaves the results and this one confirms the completion page, which opens the
  // message box. The level finishes only after a third Enter closes the box.
  Press(kEnter);
  ASSERT_NE(level->certificateBox, nullptr);
  EXPECT_STREQ(level->certificateBox->lines[2], "CERT3A B.PRN");
  EXPECT_STREQ(level->certificateBox->lines[3], "the exercise set's name cannot be part of a file name");
  Press(kEnter);
  EXPECT_EQ(host->results, std::vector<int>{kEnter});
  EXPECT_FALSE(std::filesystem::exists("CERT3A B.PRN"));
}

// A list that gives nothing to type holds no one on a line no key can type:
// the exercise ends at once, as one in which no key was typed, and its
// results lead out of the level.
TEST_F(LevelThree, AListWithNothingToTypeEndsTheExerciseAtOnce) {
  struct Case {
    const char* name;
    const char* list;  // null: no SENTENCE.LST
    bool pastEnd;      // the file holds no exercise 1
  };
  for (const Case& c :
       {Case{"no file", nullptr, true}, Case{"an empty file", "", true},
        Case{"a section of empty and blank lines", ".Exercise,1,RED,Empty,\n\n\n   \n\t\n", false}}) {
    SCOPED_TRACE(c.name);
    // SetUp or the case before has left a list behind, and the first case needs none at all.
    std::filesystem::remove("SENTENCE.LST");
    if (c.list != nullptr) std::ofstream("SENTENCE.LST") << c.list;
    Open();
    if (c.list == nullptr) {
      EXPECT_NE(Text().find("Could not open [SENTENCE.LST]"), std::string::npos);
    }
    for (int i = 0; i < 4; ++i) Press(kEnter);
    ASSERT_EQ(app->focus, level->summary.get()) << "the results, not a line no key can type";
    EXPECT_EQ(level->summary->keys, 0);
    EXPECT_EQ(level->summary->passed, 0);
    // A section without sentences still counts as an exercise, so the selector is not past the end
    // there, unlike with a missing or empty file.
    EXPECT_EQ(level->selector->IsPastEnd(), c.pastEnd);
    EXPECT_EQ(Settings().exercise, 0) << "nothing passed, nothing stored";
    // The results say so, and promise no other try.
    const std::string results = Text();
    EXPECT_NE(results.find("This exercise has nothing to type"), std::string::npos) << results;
    EXPECT_NE(results.find("Press [ENTER] to go back to the control panel"), std::string::npos) << results;
    EXPECT_EQ(results.find("try the exercise again"), std::string::npos) << results;
    // Nothing was completed: Enter leaves the level as Esc does, with no
    // completion page and no certificate, even where no exercise is left.
    Press(kEnter);
    EXPECT_EQ(host->results, std::vector<int>{kEsc});
    EXPECT_EQ(student->MaxLevel, 2);
    EXPECT_EQ(student->Level, 2);
  }
}

// Blanks before a sentence are not part of it: its first character is one
// a key types, and that key starts the exercise's clock.
TEST_F(LevelThree, ASentenceAfterBlanksStartsWithItsFirstLetter) {
  // The long line gives two sentences: the run of 255 letters comes back cut to 149, and "Rest."
  // stands alone without its blank. The loop accepts any of the four texts, as the order of choice
  // is not tested.
  std::ofstream("SENTENCE.LST") << ".Exercise,1,RED,Lead,\n The gate.\n  \tA bell.\n" +
                                       std::string(255, 'x') + " Rest.\n";
  Settings().lessonLength = 10;
  OpenPlayScreen();
  for (int16_t i = 0; i < CastleArea::kSentences; ++i) {
    const std::string sentence = level->selector->Sentence(i);
    EXPECT_TRUE(sentence == "The gate." || sentence == "A bell." || sentence == std::string(149, 'x') ||
                sentence == "Rest.")
        << sentence;
  }
  const int16_t first = Castle().CurrentChar();
  EXPECT_NE(first, ' ');
  ClockTo(kStart + 30);
  EXPECT_EQ(level->timeUp, 0) << "the clock waits for the first key";
  Press(first);
  EXPECT_EQ(level->scoreBoard->keys, 1);
  EXPECT_EQ(level->scoreBoard->errors, 0);
  // The key above was typed in this same second, so the lesson time that PlayExercise works out
  // from the present still fits.
  PlayExercise();
}

}  // namespace
