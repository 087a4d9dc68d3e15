/*
 * Plays level one from its intro pages to its return by queuing keys and setting a clock by hand,
 * then checks the level's state, the drawn screen, the student and the files written. Pressing a
 * key or moving the clock pumps the events until no key is left, so the checks see a settled
 * state. The tests change the stored settings before they open the level. Once the host has
 * received a result the level is deleted, and the raw pointer to it must not be followed.
 */
#include "levels/play_window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "certificates/certificate.h"
#include "editions/key_course.h"
#include "levels/lake_area.h"
#include "levels/level_host.h"
#include "platform/console.h"
#include "platform/memory_backend.h"
#include "platform/screen.h"
#include "shell/application.h"
#include "shell/event.h"
#include "student/student.h"
#include "support/golden.h"
#include "support/temp_dir.h"
#include "typing/hands.h"
#include "typing/results_windows.h"
#include "typing/score_windows.h"
#include "typing/selector.h"
#include "windows/file_screen.h"
#include "windows/message_box.h"
#include "windows/window_manager.h"

namespace {

using Host = LevelHost<PlayWindow>;

constexpr int16_t kEnter = 13;
constexpr int16_t kEsc = 27;
constexpr int16_t kWrongKey = '#';  // in no key course
// The clock's second at the start of a test; the times below are written as offsets from it.
constexpr int32_t kStart = 1000;

// The window manager is declared before the host, so it is still there when the host and its level
// are destroyed, even without TearDown.
class LevelOne : public testing::Test {
 protected:
  // The tests write their files under bare names, so without a temporary folder they would land
  // elsewhere; the failed assertion keeps the test body from running. The student is made before
  // the application and the host, which work with it.
  void SetUp() override {
    ASSERT_FALSE(dir_.Path().empty());
    KeyCourse::Select(TwoHandCourse);
    mem.SetTime(kStart);
    ResetEventSource();
    student = std::make_unique<Student>();
    student->SetDefaults();
    std::strcpy(student->StudentName, "Robin Reed");
    app = std::make_unique<Application>();
    host = std::make_unique<Host>(&wm);
  }
  // Takes things down in the reverse order of SetUp. The course is selected globally, so the
  // two-hand one is put back for the tests that follow a one-hand edition.
  void TearDown() override {
    host.reset();
    app.reset();
    student.reset();
    KeyCourse::Select(TwoHandCourse);
  }

  // Index 0 is level one. The difficulty is looked up at the call, so the reference belongs to the
  // difficulty set at that moment.
  LevelSettings& Settings() { return student->levelSettings[0][student->Difficulty]; }

  // Builds and runs the level as the control panel does.
  void Open() {
    // The host owns the level; this pointer is not cleared when the host deletes it.
    level = host->Launch(&wm, "Tavrion/DOS - Typing tutor");
    Pump();
  }
  // Through the four intro pages and the get-ready page.
  void OpenPlayScreen() {
    Open();
    // Four Enters pass the intro pages and the fifth passes the get-ready page. The assertion
    // below leaves just this helper, not the test that called it.
    for (int i = 0; i < 5; ++i) Press(kEnter);
    ASSERT_EQ(app->focus, level);
  }
  // Asks the host, because the raw pointer keeps its old value after the level is deleted.
  bool LevelExists() const { return host->level != nullptr; }

  void Pump() { PumpEvents(*app, wm, mem); }
  void Press(int key) {
    mem.QueueKey(key);
    Pump();
  }
  // Reads the first letter anew for each key, since a correct key changes the line. It stops when
  // the level is gone or another page takes the focus, so a count that is too large does no harm.
  void TypeCorrect(int n, bool upperCase = false) {
    for (int i = 0; i < n && LevelExists() && app->focus == level; ++i) {
      int16_t letter = level->letters[0];
      if (upperCase && letter >= 'a' && letter <= 'z') letter = static_cast<int16_t>(letter - 'a' + 'A');
      Press(letter);
    }
  }
  // Takes a time on the clock, not a span to add to it.
  void At(int32_t seconds) {
    mem.SetTime(seconds);
    Pump();
  }
  // Ten correct keys complete lesson 0; the time then runs out and the line
  // is typed empty.
  void PlayExercise(int32_t endSecond, int wrongKeys = 0) {
    // Expects a freshly opened lesson 0. The wrong keys come after the ten correct ones, so they
    // do not break the run that completes the lesson.
    TypeCorrect(10);
    for (int i = 0; i < wrongKeys; ++i) Press(kWrongKey);
    At(endSecond);
    // The count is read once, before the first key shortens the line, so a line of ten gets ten
    // keys.
    TypeCorrect(level->letterCount);
  }
  std::string Text() const { return platform::TheScreen().Text(); }

  TempDir dir_;
  platform::MemoryBackend mem;
  std::unique_ptr<Student> student;
  std::unique_ptr<Application> app;
  WindowManager wm{nullptr, "level 1 test"};
  std::unique_ptr<Host> host;
  PlayWindow* level = nullptr;
};

TEST_F(LevelOne, IntroPagesThenGetReadyThenThePlayScreen) {
  std::ofstream("INTRO1-2.SCR") << "The colours of your hands\n";
  std::ofstream("START1A.SCR") << ".TITLE,\"Get ready, beginner\"\nready?\n";
  Open();
  EXPECT_EQ(student->Level, 0);
  EXPECT_EQ(app->focus, level->intro.get());
  EXPECT_STREQ(level->intro->title, "Welcome to the first level");
  Press(kEnter);
  Press(kEnter);
  // Pages count from 0: two Enters lead to page 2, which shows the text of INTRO1-2.SCR.
  EXPECT_EQ(level->introPage, 2);
  EXPECT_NE(Text().find("The colours of your hands"), std::string::npos);
  Press(kEnter);
  Press(kEnter);
  EXPECT_EQ(app->focus, level->getReady.get());
  EXPECT_NE(Text().find("Get ready, beginner"), std::string::npos);
  EXPECT_NE(Text().find("ready?"), std::string::npos);
  Press(kEnter);
  EXPECT_EQ(app->focus, level);
  EXPECT_EQ(level->letterCount, 10);
  EXPECT_STREQ(level->playFrame->title, TwoHandCourse.LessonTitles[0]);
  EXPECT_STREQ(level->scoreBoard->exerciseInfo, "s d f a");
  EXPECT_STREQ(level->scoreBoard->difficultyText, "BEGINNER");
  // The left hand is given the first waiting letter before any key is typed.
  EXPECT_EQ(level->leftHand->key, level->letters[0]);
  EXPECT_EQ(level->keyBoard->visible, 0);
}

TEST_F(LevelOne, PlayScreen) {
  OpenPlayScreen();
  ExpectGoldenScreen("level1_play");
}

TEST_F(LevelOne, PassedExerciseIsStoredAndTheNextLessonFollows) {
  Settings().lessonLength = 10;
  std::ofstream("REWARD1.1A") << "first reward\n";
  OpenPlayScreen();
  TypeCorrect(10);
  EXPECT_EQ(level->selector->IsLessonComplete(), 1);
  // The first correct key came at kStart, so 11 seconds have passed, one more than the lesson
  // length. At exactly 10 the time would not be up yet.
  At(kStart + 11);
  EXPECT_EQ(level->timeUp, 1);
  // Time is up: each correct key shortens the line.
  TypeCorrect(1);
  EXPECT_EQ(level->letterCount, 9);
  TypeCorrect(9);

  EXPECT_EQ(app->focus, level->summary.get());
  EXPECT_EQ(level->summary->passed, 1);
  EXPECT_EQ(level->summary->keys, 20);
  EXPECT_EQ(level->summary->adjusted, 22);  // (20 x 12 + 5) / 11
  // The results still name the lesson just played, although the stored exercise has already moved
  // on to 1.
  EXPECT_STREQ(level->summary->title, TwoHandCourse.LessonTitles[0]);
  EXPECT_STREQ(level->summary->picture->lines[0].text, "first reward");
  EXPECT_EQ(Settings().exercise, 1);
  EXPECT_EQ(student->MaxLevel, 0);

  Press(kEnter);
  EXPECT_EQ(app->focus, level);
  EXPECT_STREQ(level->playFrame->title, TwoHandCourse.LessonTitles[1]);
  EXPECT_EQ(level->selector->keysInPlay, 5);
  EXPECT_EQ(level->letterCount, 10);
  EXPECT_EQ(level->timeUp, 0);
}

TEST_F(LevelOne, SlowExerciseFailsAndTheLessonStartsAgain) {
  OpenPlayScreen();
  // By the sum shown in the test above, 20 keys in 200 seconds give (240 + 100) / 200, so 1 word
  // per minute. The lesson is complete but far too slow.
  PlayExercise(kStart + 200);
  EXPECT_EQ(level->summary->passed, 0);
  EXPECT_STREQ(level->summary->message, "Let's see if you can do it faster");
  EXPECT_EQ(level->selector->keysInPlay, 2);
  EXPECT_EQ(Settings().exercise, 0);
  EXPECT_NE(Text().find("Let's see if you can do it faster"), std::string::npos);
  Press(kEnter);
  EXPECT_EQ(app->focus, level);
  EXPECT_STREQ(level->playFrame->title, TwoHandCourse.LessonTitles[0]);
}

TEST_F(LevelOne, LessonTimeWaitsForTheFirstCorrectKey) {
  Settings().lessonLength = 10;
  OpenPlayScreen();
  // The clock runs on second by second, a tick and a redraw each.
  auto clockTo = [&](int32_t t) {
    // Starts one second after the present time and does nothing when t has already been reached.
    for (int32_t now = platform::Seconds() + 1; now <= t; ++now) At(now);
  };
  for (int i = 0; i < 5; ++i) Press(kWrongKey);
  clockTo(kStart + 30);
  EXPECT_EQ(level->timeUp, 0) << "wrong keys alone do not start the lesson time";
  TypeCorrect(1);
  // The first correct key falls at kStart + 30. At + 40 exactly the ten seconds have passed and
  // play goes on; at + 41 the time is up.
  clockTo(kStart + 40);
  EXPECT_EQ(level->timeUp, 0);
  clockTo(kStart + 41);
  EXPECT_EQ(level->timeUp, 1);
}

TEST_F(LevelOne, MistakesCostTheAdjustedSpeed) {
  Settings().lessonLength = 10;
  OpenPlayScreen();
  PlayExercise(kStart + 11, 4);
  EXPECT_EQ(level->summary->wpm, 22);
  // 20 keys in 11 seconds are 22 words per minute. The result fits a cost of five keys, one word,
  // for a mistake: 4 mistakes take away all 20 keys.
  EXPECT_EQ(level->summary->adjusted, 0);
  EXPECT_STREQ(level->summary->message, "Good speed, but too many mistakes");
  EXPECT_EQ(level->selector->keysInPlay, 2);
  // Every wrong key sounded 400 Hz.
  int beeps = 0;
  // Adds one for a 400 Hz entry and zero for another, so other tones on record do not disturb the
  // count.
  for (const auto& tone : mem.tones) beeps += tone.hertz == 400;
  EXPECT_EQ(beeps, 4);
}

TEST_F(LevelOne, FastButIncompleteLessonAddsLetters) {
  // With a length of 0 the time is up one second after the first correct key.
  Settings().lessonLength = 0;
  OpenPlayScreen();
  TypeCorrect(1);
  At(kStart + 1);
  // The time is up by now, so these 3 keys and the 7 after the mistake empty the line of ten. The
  // last clean run is 7, short of the ten that complete lesson 0, so the exercise fails in spite
  // of its speed.
  TypeCorrect(3);
  Press(kWrongKey);  // the clean run starts again
  TypeCorrect(7);
  EXPECT_EQ(app->focus, level->summary.get());
  EXPECT_EQ(level->summary->passed, 0);
  EXPECT_STREQ(level->summary->message, "Let's add some more letters");
  EXPECT_EQ(level->selector->keysInPlay, 3);  // no step back
}

TEST_F(LevelOne, EscOnThePlayScreenLeavesAtOnceKeepingProgress) {
  Settings().exercise = 2;
  OpenPlayScreen();
  TypeCorrect(3);
  // No results page comes between: the level returns within this key press, so from here on the
  // checks use the host and the student.
  Press(kEsc);
  EXPECT_EQ(host->results, std::vector<int>{kEsc});
  EXPECT_FALSE(LevelExists());
  EXPECT_EQ(student->levelSettings[0][0].exercise, 2);
  EXPECT_EQ(student->Level, 0);
}

TEST_F(LevelOne, EscOnAnyPageFinishes) {
  // Pages 0 to 3 are the intro, 4 is the get-ready page and 5 the play screen. Launch clears the
  // results, so a single kEsc must stand there in each round.
  for (int page = 0; page < 6; ++page) {
    Open();
    for (int i = 0; i < page; ++i) Press(kEnter);
    Press(kEsc);
    EXPECT_EQ(host->results, std::vector<int>{kEsc}) << page;
    EXPECT_FALSE(LevelExists());
  }
}

TEST_F(LevelOne, EscOnTheResultsFinishes) {
  OpenPlayScreen();
  PlayExercise(kStart + 200);
  ASSERT_EQ(app->focus, level->summary.get());
  Press(kEsc);
  EXPECT_EQ(host->results, std::vector<int>{kEsc});
  EXPECT_FALSE(LevelExists());
}

// The fish keeps the play screen dirty, so the event loop paces it at the
// frame interval; the pages around it leave the loop resting until a key or
// the next second.
TEST_F(LevelOne, OnlyThePlayScreenAnimates) {
  Open();
  EXPECT_FALSE(wm.AnyVisibleDirty());
  for (int i = 0; i < 5; ++i) Press(kEnter);
  // Kept before the extra redraw, because that redraw is what moves the sprite on.
  const int16_t frame = level->lake->sprite->frame;
  wm.Run();
  EXPECT_TRUE(wm.AnyVisibleDirty());
  EXPECT_NE(level->lake->sprite->frame, frame);
  PlayExercise(kStart + 200);
  ASSERT_EQ(app->focus, level->summary.get());
  wm.Run();
  EXPECT_FALSE(wm.AnyVisibleDirty());
}

TEST_F(LevelOne, F10LeadsToTheCompletionPageAndTheCertificate) {
  std::ofstream("CERT1A.CRT") << "Level 1\n[<NAME          >]\n";
  OpenPlayScreen();
  // The key does not leave the play screen: the exercise is still played out, and although it
  // fails, Enter on the results leads to the completion page.
  Press(platform::kKeyF10);
  PlayExercise(kStart + 200);
  EXPECT_EQ(level->summary->passed, 0);
  Press(kEnter);
  EXPECT_EQ(app->focus, level->done.get());
  EXPECT_FALSE(std::filesystem::exists("CERT1A.PRN"));
  Press(kEnter);
  EXPECT_EQ(host->results, std::vector<int>{kEnter});
  // The student moves on to the next level, but the highest level stays at 0 because no exercise
  // was passed.
  EXPECT_EQ(student->Level, 1);
  EXPECT_EQ(student->MaxLevel, 0);
  std::stringstream certificate;
  certificate << std::ifstream("CERT1A.PRN").rdbuf();
  // The name is centred in the width of its field, marks included: the field has 16 characters and
  // the name 10, which leaves 3 blanks on either side.
  EXPECT_EQ(certificate.str(), "Level 1\n[   Robin Reed   ]\n");
}

// The completion page promises the certificate on Enter: when it cannot be
// made, a box over the page says so, naming the file and the system's
// reason, as a failed save is told. Enter or Esc there ends the level as
// completed, and the chooser offers no file left under that name.
TEST_F(LevelOne, ACertificateThatCannotBeMadeIsToldOverTheCompletionPage) {
  // One way for the certificate to fail, with the lines the box must show for it and the key that
  // closes the box.
  struct Case {
    const char* name;
    std::function<void()> setUp;
    const char* lostLine;
    const char* fileName;
    int error;
    int closingKey;
  };
  for (const Case& c : {
           Case{"a folder in the certificate's place",
                [] {
                  std::ofstream("CERT1A.CRT") << "<NAME          >\n";
                  std::filesystem::create_directory("CERT1A.PRN");
                },
                "Your certificate could not be saved in", "CERT1A.PRN", EISDIR, kEnter},
           Case{"a missing template beside an old certificate",
                [] { std::ofstream("CERT1A.PRN") << "Awarded to someone else\n"; },
                "Your certificate could not be made from", "CERT1A.CRT", ENOENT, kEsc},
           Case{"a template that is a folder", [] { std::filesystem::create_directory("CERT1A.CRT"); },
                "Your certificate could not be made from", "CERT1A.CRT", EISDIR, kEnter},
       }) {
    SCOPED_TRACE(c.name);
    // Works for a file, a folder or nothing at all, so a round may leave any of them behind.
    for (const char* name : {"CERT1A.CRT", "CERT1A.PRN"}) std::filesystem::remove_all(name);
    c.setUp();
    // The old host goes before the manager's chain is emptied and a new host is built, so a round
    // does not start with windows of the last one.
    host.reset();
    wm.head = nullptr;
    host = std::make_unique<Host>(&wm);
    // The round before left the level at 1 and the clock at kStart + 200. Without this reset the
    // check for level 1 at the end would prove nothing.
    student->Level = 0;
    mem.SetTime(kStart);
    OpenPlayScreen();
    Press(platform::kKeyF10);
    PlayExercise(kStart + 200);
    Press(kEnter);
    ASSERT_EQ(app->focus, level->done.get());
    Press(kEnter);

    ASSERT_NE(level->certificateBox, nullptr);
    // The box belongs to the level, so this reference ends with the closing key below.
    const ErrorBox& box = *level->certificateBox;
    EXPECT_EQ(app->focus, &box);
    EXPECT_STREQ(box.title, "Not saved");
    EXPECT_STREQ(box.lines[1], c.lostLine);
    EXPECT_STREQ(box.lines[2], c.fileName);
    EXPECT_STREQ(box.lines[3], std::strerror(c.error));
    EXPECT_NE(Text().find(" Not saved "), std::string::npos);
    EXPECT_NE(Text().find(std::strerror(c.error)), std::string::npos);
    EXPECT_NE(Text().find("You have completed level 1"), std::string::npos) << "over the completion page";
    // The level has not returned yet; it waits for the box to be closed.
    EXPECT_TRUE(host->results.empty());

    Press(c.closingKey);
    // Enter is reported even when Esc closed the box, unlike Esc on the completion page itself.
    EXPECT_EQ(host->results, std::vector<int>{kEnter});
    EXPECT_EQ(student->Level, 1);
    EXPECT_FALSE(IsCertificateOffered("CERT1A.PRN"));
  }
}

TEST_F(LevelOne, EscOnTheCompletionPageMakesNoCertificate) {
  // The template is in place, so a missing certificate below is due to Esc and not to a failed
  // attempt.
  std::ofstream("CERT1A.CRT") << "<NAME          >\n";
  OpenPlayScreen();
  Press(platform::kKeyF10);
  PlayExercise(kStart + 200);
  Press(kEnter);
  Press(kEsc);
  EXPECT_EQ(host->results, std::vector<int>{kEsc});
  EXPECT_EQ(student->Level, 0);
  EXPECT_FALSE(std::filesystem::exists("CERT1A.PRN"));
}

// A stored exercise beyond the course (an edited student file) is taken as
// the last lesson: the titles and the reward picture stay within the six.
class LastLesson : public LevelOne, public testing::WithParamInterface<int16_t> {};

TEST_P(LastLesson, PassingItFinishesTheCourseAndOpensLevel2) {
  Settings().exercise = GetParam();
  Settings().lessonLength = 100;
  std::ofstream("REWARD1.6A") << "sixth reward\n";
  std::ofstream("CERT1A.CRT") << "<NAME          >\n";
  OpenPlayScreen();
  EXPECT_STREQ(level->playFrame->title, TwoHandCourse.LessonTitles[5]);
  // Enough correct keys to complete the sixth lesson, all typed at kStart, well before the time of
  // 100 seconds is up.
  TypeCorrect(75);
  EXPECT_EQ(level->selector->IsLessonComplete(), 1);
  At(kStart + 101);
  TypeCorrect(level->letterCount);

  EXPECT_EQ(level->summary->passed, 1);
  EXPECT_EQ(level->selector->IsFinished(), 1);
  EXPECT_STREQ(level->summary->title, TwoHandCourse.LessonTitles[5]);
  EXPECT_STREQ(level->summary->picture->lines[0].text, "sixth reward");
  EXPECT_EQ(student->MaxLevel, 1);
  EXPECT_EQ(Settings().exercise, GetParam());  // not stored once finished
  Press(kEnter);
  EXPECT_EQ(app->focus, level->done.get());
  Press(kEnter);
  EXPECT_EQ(host->results, std::vector<int>{kEnter});
  EXPECT_EQ(student->Level, 1);
}

// 5 is the last lesson itself, 6 the first number beyond it, and 32000 lies close to the top of
// int16_t.
INSTANTIATE_TEST_SUITE_P(StoredExercise, LastLesson, testing::Values(5, 6, 9, 32000));

TEST_F(LevelOne, NegativeStoredExerciseStartsAtTheFirstLesson) {
  Settings().exercise = -4;
  OpenPlayScreen();
  EXPECT_STREQ(level->playFrame->title, TwoHandCourse.LessonTitles[0]);
  EXPECT_EQ(level->selector->keysInPlay, 2);
}

TEST_F(LevelOne, SpeedTargetOfZeroPlaysAndPasses) {
  Settings().speedTarget = 0;
  OpenPlayScreen();
  // A target of zero must still place the head of the line within these columns.
  EXPECT_GE(level->lake->Head(), 10);
  EXPECT_LE(level->lake->Head(), 51);
  // 20 keys in 500 seconds give (240 + 250) / 500, which is 0 in whole numbers, and 0 still
  // reaches a target of 0.
  PlayExercise(kStart + 500);
  EXPECT_EQ(level->summary->passed, 1);
}

TEST_F(LevelOne, KeysOfThePlayScreen) {
  OpenPlayScreen();
  const int16_t first = level->letters[0];
  // Either case matches.
  TypeCorrect(1, true);
  EXPECT_EQ(level->scoreBoard->keys, 1);
  // A wrong key only counts while stopping on errors; with F5 it drops the letter.
  const int16_t waiting = level->letters[0];
  Press(kWrongKey);
  EXPECT_EQ(level->letters[0], waiting);
  EXPECT_EQ(level->scoreBoard->errors, 1);
  Press(platform::kKeyF5);
  EXPECT_EQ(level->stopOnError, 0);
  // The second letter is noted first, because it must become the first one when the wrong key
  // drops the letter before it.
  const int16_t behind = level->letters[1];
  Press(kWrongKey);
  EXPECT_EQ(level->letters[0], behind);
  EXPECT_EQ(level->scoreBoard->errors, 2);
  (void)first;

  ExpectPractiseOptionKeys(*level, [this](int key) { Press(key); });
  const auto line = level->letters;
  // Function, arrow and unknown extended keys must neither move the line nor count as mistakes,
  // unlike the wrong key above.
  for (int key : {platform::kKeyF1, platform::kKeyUp, 256 + 200}) Press(key);
  EXPECT_EQ(level->letters, line);
  EXPECT_EQ(level->scoreBoard->errors, 2);
}

TEST_F(LevelOne, TheLineDriftsLeftEverySecondAndTypingPushesItRight) {
  Settings().speedTarget = 10;  // a new first letter moves the head one column
  OpenPlayScreen();
  level->lake->ShiftLetters(-20);
  const int16_t head = level->lake->Head();
  At(kStart + 1);
  EXPECT_EQ(level->lake->Head(), head - 1);
  At(kStart + 2);
  EXPECT_EQ(level->lake->Head(), head - 2);
  const int16_t fish = level->lake->fishX;
  TypeCorrect(1);
  // One key brings back both columns lost in two seconds: one because the next letter is now the
  // first, one from the push that also moves the fish.
  EXPECT_EQ(level->lake->Head(), head);
  EXPECT_EQ(level->lake->fishX, fish + 1);
}

class OneHandEdition : public LevelOne,
                       public testing::WithParamInterface<std::pair<const KeyCourse*, bool>> {};

TEST_P(OneHandEdition, ShowsOnlyItsHand) {
  // The course has to be selected before the level is built, as the hands are chosen from it.
  KeyCourse::Select(*GetParam().first);
  const bool left = GetParam().second;
  OpenPlayScreen();
  EXPECT_EQ(level->leftHand->visible, left ? 1 : 0);
  EXPECT_EQ(level->rightHand->visible, left ? 0 : 1);
  // Rows 13 to 22: the hand's outline on its side only.
  const auto& screen = platform::TheScreen();
  // Counts the cells that are not blank on both sides, so the test proves what was drawn and not
  // just the visible flags.
  int leftInk = 0, rightInk = 0;
  for (int row = 13; row <= 22; ++row) {
    for (int col = 3; col <= 14; ++col) leftInk += screen.At(col, row).ch != ' ';
    for (int col = 67; col <= 78; ++col) rightInk += screen.At(col, row).ch != ' ';
  }
  EXPECT_EQ(leftInk > 0, left);
  EXPECT_EQ(rightInk > 0, !left);
}

// The flag tells whether the course is for the left hand.
INSTANTIATE_TEST_SUITE_P(Editions, OneHandEdition,
                         testing::Values(std::make_pair(&LeftHandCourse, true),
                                         std::make_pair(&RightHandCourse, false)));

TEST_F(LevelOne, UnsafeSetNameLoadsNoGetReadyPageAndMakesNoCertificate) {
  std::strcpy(Settings().setName, "../");
  std::ofstream("START1.SCR") << "wrong page\n";
  OpenPlayScreen();
  // The plain START1.SCR must not be taken in place of the page the set name asks for.
  EXPECT_EQ(level->getReady->lineCount, 0);
  Press(platform::kKeyF10);
  PlayExercise(kStart + 200);
  Press(kEnter);
  Press(kEnter);
  ASSERT_NE(level->certificateBox, nullptr) << "the certificate that was promised is not claimed";
  // The file name is built as CERT1, the set name and .PRN, and the box shows it whole.
  EXPECT_STREQ(level->certificateBox->lines[2], "CERT1../.PRN");
  Press(kEnter);
  EXPECT_EQ(host->results, std::vector<int>{kEnter});
  // Lists the whole folder: apart from the page written above, just the saved student may be
  // there.
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "START1.SCR" || name == "STUDENT.DAT") << name;
  }
}

}  // namespace
