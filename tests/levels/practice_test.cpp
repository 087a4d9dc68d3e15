/*
 * Tests the practice area twice over: alone under a host, with direct access to its windows, and
 * from the menu of the control panel through the application. Both ways queue keys, set the clock
 * and compare the windows, the student and the saved file. The place in the story comes from the
 * student when the area opens and goes back to the student when the area is deleted, which must
 * happen before the save. The story file is therefore written before an area is opened.
 */
#include "levels/practice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "levels/level_host.h"
#include "panel/integrator.h"
#include "platform/console.h"
#include "platform/memory_backend.h"
#include "platform/screen.h"
#include "shell/application.h"
#include "shell/event.h"
#include "student/student.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "text/cdt.h"
#include "support/golden.h"
#include "typing/results_windows.h"
#include "typing/score_windows.h"
#include "typing/typing_area.h"
#include "typing/word_selector.h"
#include "windows/file_screen.h"
#include "windows/window_manager.h"

namespace {

namespace fs = std::filesystem;

using Host = LevelHost<Practice>;

constexpr int kEnter = 13;
constexpr int kEsc = 27;
constexpr int32_t kStart = 1000;
// Two lines; the second begins with a tab, which is passed over.
constexpr const char* kStory = ".TITLE,By the lake\nThe boat.\n\tIt sank.\n";
// "The boat." takes 9 keys and "It sank." 8; neither the tab nor the line break is counted.
constexpr int kStoryKeys = 9 + 8;

// The files the practice area reads, in the test's folder: the story, a
// word list for the turn counter, and the delivered screens when the play
// folder is staged.
void PrepareFolder() {
  WriteFile("STORY.TXT", kStory);
  WriteFile("WORD.LST", ".EXERCISE,1,Home,keys\nasdf jkl\n");
  const fs::path play = TAVRION_PLAY_DIR;
  for (const char* name :
       {"START4.SCR", "START4.BSC", "DONE4.SCR", "DONE4.BSC", "REWARD4.1A", "REWARD4.B1A"}) {
    std::error_code error;
    // With an error code the copy reports a missing file instead of throwing, and the result is
    // ignored, so the tests can run without these screens.
    fs::copy_file(play / name, name, fs::copy_options::overwrite_existing, error);
  }
}

// Runs the area under the host, without the control panel, and keeps a raw pointer for looking
// into its windows.
class PracticeTest : public testing::Test {
 protected:
  // The temporary folder is a member and exists before this runs, so the story goes there. The
  // story text is reset here and again in TearDown, so that one test's story does not reach the
  // next.
  void SetUp() override {
    PrepareFolder();
    ResetStoryText();
    mem.SetTime(kStart);
    ResetEventSource();
    student = std::make_unique<Student>();
    CopyField(student->StudentName, "Robin");
    student->MaxLevel = 3;
    app = std::make_unique<Application>();
    host = std::make_unique<Host>(&wm);
  }
  // The host goes first, because deleting an open area writes the place in the story to the
  // student.
  void TearDown() override {
    host.reset();
    app.reset();
    student.reset();
    ResetStoryText();
  }

  // Index 3 is the practice area; its exercise field holds the number of turns played.
  LevelSettings& Settings() { return student->levelSettings[3][student->Difficulty]; }

  // Builds and runs the area as the control panel does.
  void Open() {
    practice = host->Launch(&wm, Integrator::kLevelTitle);
    Pump();
  }
  void OpenTyping() {
    Open();
    Press(kEnter);
    // A single Enter is enough here, since the area has no intro pages before its get-ready page.
    ASSERT_EQ(app->focus, practice);
  }
  bool AreaOpen() const { return host->level != nullptr; }

  void Pump() { PumpEvents(*app, wm, mem, 10000); }
  void Press(int key) {
    mem.QueueKey(key);
    Pump();
  }
  // Asks the area for the next character before each key, so tabs and skipped lines need no care
  // here. It stops when the focus leaves the typing screen, so a count beyond the end of the story
  // is harmless.
  void TypeCorrect(int n) {
    for (int i = 0; i < n && AreaOpen() && app->focus == practice; ++i)
      Press(practice->typingArea->ExpectedChar());
  }
  void At(int32_t seconds) {
    mem.SetTime(seconds);
    Pump();
  }
  std::string Text() const { return platform::TheScreen().Text(); }
  bool Shows(const std::string& text) const { return Text().find(text) != std::string::npos; }
  // Counts the start of a beep; the 0 Hz entry that ends it is left out.
  int Beeps() const {
    int n = 0;
    for (const auto& tone : mem.tones) n += tone.hertz == 400 ? 1 : 0;
    return n;
  }

  platform::MemoryBackend mem;
  TempDir dir_;
  std::unique_ptr<Student> student;
  std::unique_ptr<Application> app;
  WindowManager wm{nullptr, "practice test"};
  std::unique_ptr<Host> host;
  // Keeps its old value after the host has deleted the area, so AreaOpen must be asked before it
  // is followed.
  Practice* practice = nullptr;
};

TEST_F(PracticeTest, BuildsItsFourScreensAsPaths) {
  // Set to another level first, so that the 3 below must come from opening the area.
  student->Level = 0;
  Open();
  EXPECT_EQ(student->Level, 3);
  Practice& p = *practice;
  EXPECT_EQ(p.target, 20);
  // Stays set until the typing screen is entered, where it is back at 0.
  EXPECT_EQ(p.restartPending, 1);
  EXPECT_EQ(p.getReadyPath, 0);
  EXPECT_EQ(p.typingPath, 1);
  EXPECT_EQ(p.summaryPath, 2);
  EXPECT_EQ(p.donePath, 3);
  EXPECT_EQ(p.paths[0], p.getReady.get());
  EXPECT_EQ(p.paths[1], p.typingFrame.get());
  EXPECT_EQ(p.paths[2], p.summary.get());
  EXPECT_EQ(p.paths[3], p.done.get());
  // The typing screen's chain: frame, story window, score panel.
  EXPECT_EQ(p.typingFrame->next, p.typingArea.get());
  EXPECT_EQ(p.typingArea->next, p.scorePanel.get());

  // The expected place, size and colours of one window. The title also labels the messages, to
  // tell which window failed.
  struct Look {
    const Window* window;
    int16_t x, y, width, height, colour;
    const char* title;
  };
  for (const Look& l : {Look{p.getReady.get(), 2, 2, 78, 22, 0x20, "Get ready"},
                        Look{p.typingFrame.get(), 2, 2, 78, 22, 7, ""},
                        Look{p.typingArea.get(), 3, 3, 76, 15, 0x20, "By the lake"},
                        Look{p.scorePanel.get(), 17, 19, 48, 4, 15, "Your score"},
                        Look{p.summary.get(), 2, 2, 78, 22, 15, "Here's how well you did"},
                        Look{p.done.get(), 2, 2, 78, 22, 12, "You have completed the practice area"}}) {
    EXPECT_EQ(l.window->x1, l.x) << l.title;
    EXPECT_EQ(l.window->y1, l.y) << l.title;
    EXPECT_EQ(l.window->Width(), l.width) << l.title;
    EXPECT_EQ(l.window->Height(), l.height) << l.title;
    EXPECT_EQ(l.window->colour, l.colour) << l.title;
    EXPECT_EQ(l.window->titleColour, l.colour) << l.title;
    EXPECT_EQ(l.window->frameStyle, 2) << l.title;
    EXPECT_STREQ(l.window->title, l.title);
    EXPECT_EQ(l.window->visible, 1) << l.title;
  }
  EXPECT_STREQ(p.summary->stem, "REWARD4");
  EXPECT_STREQ(p.summary->prompt, "to continue");
  EXPECT_EQ(p.summary->showTarget, 0);
  EXPECT_EQ(p.scorePanel->percent, 0);
  // The get-ready page runs first.
  EXPECT_EQ(app->focus, p.getReady.get());
  EXPECT_EQ(p.getReadyRunning, 1);
  EXPECT_EQ(p.next, p.getReady.get());
}

TEST_F(PracticeTest, TheScorePanelStartsWithTheShareTypedBefore) {
  student->storyTop = 0;
  student->storyCursor = 101;  // line 1 past its tab: ten of its characters are behind
  Open();
  // The tab counts in this share, though it is not typed: 9 characters of the first line and the
  // tab are 10 of 18, which gives 55.
  EXPECT_EQ(practice->scorePanel->percent, 10 * 100 / 18);
}

TEST_F(PracticeTest, EnterOnGetReadyShowsTheTypingScreen) {
  OpenTyping();
  Practice& p = *practice;
  EXPECT_EQ(p.getReadyRunning, 0);
  EXPECT_EQ(p.next, p.typingFrame.get());
  EXPECT_STREQ(p.typingFrame->title, "");
  EXPECT_STREQ(p.typingFrame->suffix, "");
  EXPECT_EQ(p.typingFrame->suffixColour, 3);
  EXPECT_STREQ(p.scorePanel->modeName, "Random");
  EXPECT_EQ(p.storyDone, 0);
  EXPECT_EQ(p.restartPending, 0);
  ExpectGolden("practice_typing", Text());
}

TEST_F(PracticeTest, EscOnGetReadyLeavesWith27) {
  Open();
  Press(kEsc);
  EXPECT_EQ(host->results, std::vector<int>{kEsc});
  EXPECT_FALSE(AreaOpen());
  // Leaving before the typing screen must not use up a turn.
  EXPECT_EQ(Settings().exercise, 0) << "no turn was played";
}

TEST_F(PracticeTest, CorrectWrongAndFreeKeys) {
  OpenTyping();
  Practice& p = *practice;
  TypeCorrect(3);
  EXPECT_EQ(p.scorePanel->keys, 3);
  // The third key shows the share after two: 200 / 17 is 11 in whole numbers.
  EXPECT_EQ(p.typingArea->column, 3);
  // The percent shown is the share typed before the key.
  EXPECT_EQ(p.scorePanel->percent, 2 * 100 / kStoryKeys);

  Press('#');
  EXPECT_EQ(p.scorePanel->errors, 1);
  EXPECT_EQ(p.scorePanel->lastKeyGood, 0);
  EXPECT_EQ(p.typingArea->column, 3) << "a wrong key never moves the story on";
  // Two entries are needed before the last but one is read; with fewer the index would wrap round.
  ASSERT_GE(mem.tones.size(), 2u);
  EXPECT_EQ(mem.tones[mem.tones.size() - 2].hertz, 400);
  EXPECT_EQ(mem.tones.back().hertz, 0);
  // The 400 Hz tone is ended by a 0 Hz entry 25 milliseconds later.
  EXPECT_EQ(mem.tones.back().atMs - mem.tones[mem.tones.size() - 2].atMs, 25);

  // The rest of the first line, then blanks at the line break.
  TypeCorrect(6);
  ASSERT_EQ(p.typingArea->line, 1);
  const int beeps = Beeps();
  // After a line end two blanks are let through, for a typist who puts a space there out of habit.
  // The third one is a mistake like any other wrong key.
  Press(' ');
  Press(' ');
  EXPECT_EQ(p.scorePanel->keys, 9);
  EXPECT_EQ(p.scorePanel->errors, 1);
  EXPECT_EQ(Beeps(), beeps) << "free blanks count neither way";
  Press(' ');
  EXPECT_EQ(p.scorePanel->errors, 2);
  EXPECT_EQ(Beeps(), beeps + 1);
}

TEST_F(PracticeTest, KeysWithoutAMeaningDoNothing) {
  OpenTyping();
  Practice& p = *practice;
  TypeCorrect(2);
  for (int key : {8, 13, platform::kKeyF1, platform::kKeyF10, platform::kKeyDel, platform::kKeyF2,
                  platform::kKeyUp, platform::kKeyPgDn}) {
    Press(key);
    EXPECT_EQ(app->focus, practice) << key;
    EXPECT_EQ(p.scorePanel->keys, 2) << key;
    EXPECT_EQ(p.scorePanel->errors, 0) << key;
    EXPECT_EQ(p.typingArea->column, 2) << key;
  }
  EXPECT_EQ(Beeps(), 0);
  // Handed straight to the area, past the key queue, to show that a negative code is ignored as
  // well.
  p.HandleKey(app.get(), -5);
  EXPECT_EQ(p.scorePanel->errors, 0);
}

TEST_F(PracticeTest, TheTurnHasNoTimeLimit) {
  OpenTyping();
  TypeCorrect(1);
  // Moves on in steps of 499 seconds, so the clock is handled at several points and not just after
  // one great leap.
  for (int32_t t = kStart + 1; t < kStart + 5000; t += 499) At(t);
  At(kStart + 100000);
  EXPECT_EQ(app->focus, practice);
  // 100000 seconds are 1666 minutes and 40 seconds; the minutes run on without hours.
  EXPECT_TRUE(Shows("Time: 1666:40"));
}

TEST_F(PracticeTest, EscWhileTypingShowsTheResultsThenLeaves) {
  OpenTyping();
  Practice& p = *practice;
  // Five seconds pass before the first key. The results show 1:00 for a turn left at + 65, so the
  // time runs from the first key and not from the opening.
  At(kStart + 5);
  TypeCorrect(4);
  Press('#');
  At(kStart + 65);
  Press(kEsc);
  EXPECT_EQ(app->focus, p.summary.get());
  EXPECT_EQ(p.summaryRunning, 1);
  EXPECT_EQ(p.storyDone, 0);
  EXPECT_EQ(p.next, p.summary.get());
  const WordSummary& s = *p.summary;
  EXPECT_EQ(s.target, 20);
  EXPECT_EQ(s.keys, 4);
  EXPECT_EQ(s.errors, 1);
  EXPECT_EQ(s.minutes, 1);
  EXPECT_EQ(s.seconds, 0);
  // Four keys in a minute are far below the target of 20, yet the turn counts as passed; the speed
  // does not decide here, and the page leaves the target out.
  EXPECT_EQ(s.passed, 1);
  EXPECT_STREQ(s.title, "");
  EXPECT_TRUE(Shows("--- Press [ENTER] to continue ---"));
  EXPECT_FALSE(Shows("Target"));
  // Even a turn left with Esc counts.
  EXPECT_EQ(Settings().exercise, 1);
  EXPECT_EQ(p.selector->Exercise(), 1);

  Press(kEnter);
  EXPECT_EQ(host->results, std::vector<int>{kEnter}) << "no completion page: story unfinished";
  EXPECT_EQ(student->MaxLevel, 3);
  // The place is written when the area is deleted, before the save.
  EXPECT_NE(host->savedFile.find(".SetStory,STORY.TXT,0,4,"), std::string::npos);
  EXPECT_EQ(student->storyCursor, 4);
}

TEST_F(PracticeTest, EscOnTheResultsLeavesWith27) {
  OpenTyping();
  // The first Esc ends the turn and shows the results, the second one leaves them.
  Press(kEsc);
  Press(kEsc);
  EXPECT_EQ(host->results, std::vector<int>{kEsc});
}

TEST_F(PracticeTest, TheNextVisitGoesOnWhereTheLastStopped) {
  OpenTyping();
  TypeCorrect(11);
  Press(kEsc);
  Press(kEnter);
  ASSERT_FALSE(AreaOpen());
  EXPECT_EQ(student->storyTop, 0);
  EXPECT_EQ(student->storyCursor, 103);  // line 1, past its tab and two letters

  // A second area is built for the same student, so the place must come from there and not from
  // the old window.
  OpenTyping();
  EXPECT_EQ(practice->typingArea->line, 1);
  EXPECT_EQ(practice->typingArea->column, 3);
  EXPECT_EQ(practice->typingArea->ExpectedChar(), ' ');
  // Opening the area again does not count; a turn is added when it ends.
  EXPECT_EQ(Settings().exercise, 1);
}

TEST_F(PracticeTest, TypingTheLastCharacterEndsTheTurnAndShowsTheCompletionPage) {
  OpenTyping();
  Practice& p = *practice;
  // Stops one key short, to show that the last character itself ends the turn, with no further key
  // needed.
  TypeCorrect(kStoryKeys - 1);
  EXPECT_EQ(app->focus, practice);
  TypeCorrect(1);
  EXPECT_EQ(app->focus, p.summary.get());
  EXPECT_EQ(p.storyDone, 1);
  EXPECT_EQ(p.summary->keys, kStoryKeys);
  // The story place went back to the top.
  EXPECT_EQ(p.typingArea->line, 0);
  EXPECT_EQ(p.typingArea->column, 0);
  Press(kEnter);
  EXPECT_EQ(app->focus, p.done.get());
  EXPECT_EQ(p.next, p.done.get());
  EXPECT_TRUE(Shows("You have completed the practice area"));
  EXPECT_EQ(student->MaxLevel, 3) << "only from the sixth turn on";
  Press(kEnter);
  EXPECT_EQ(host->results, std::vector<int>{kEnter});
  // A finished story starts from the top on the next visit.
  EXPECT_EQ(student->storyCursor, 0);
}

TEST_F(PracticeTest, TheStoredTurnCountAndTheCompletion) {
  // One turn: the stored count and highest level before it, whether the story is finished or left
  // with Esc, and what must follow.
  struct Case {
    int16_t storedBefore;
    int16_t maxLevelBefore;
    bool finishStory;
    int16_t storedAfter;
    int16_t maxLevelAfter;
    bool completionPage;
  };
  // The count rises by one up to 5 and is then left alone, even at 9. The highest level goes from
  // 3 to 4 when the story is finished with 5 or more turns stored before. The completion page
  // comes after a finished story, or after any turn once the highest level is 4.
  const std::vector<Case> cases = {
      {0, 3, false, 1, 3, false}, {4, 3, false, 5, 3, false}, {4, 3, true, 5, 3, true},
      {5, 3, false, 5, 3, false}, {5, 3, true, 5, 4, true},   {9, 3, true, 9, 4, true},
      {5, 4, false, 5, 4, true},  {5, 4, true, 5, 4, true},   {0, 4, false, 1, 4, true},
      {5, 6, true, 5, 6, true},
  };
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.storedBefore) + "/" + std::to_string(c.maxLevelBefore) +
                             (c.finishStory ? " finished" : " esc");
    // The rounds share one student, so count, level and place are set anew. With the cursor at 0,
    // kStoryKeys keys are exactly the whole story.
    Settings().exercise = c.storedBefore;
    student->MaxLevel = c.maxLevelBefore;
    student->storyCursor = 0;
    OpenTyping();
    if (c.finishStory) {
      TypeCorrect(kStoryKeys);
    } else {
      Press(kEsc);
    }
    EXPECT_EQ(Settings().exercise, c.storedAfter) << what;
    EXPECT_EQ(student->MaxLevel, c.maxLevelAfter) << what;
    Press(kEnter);
    // AreaOpen comes first, because without a completion page the area is already deleted and its
    // windows must not be touched.
    EXPECT_EQ(AreaOpen() && app->focus == practice->done.get(), c.completionPage) << what;
    if (AreaOpen()) Press(kEnter);
    EXPECT_EQ(host->results, std::vector<int>{kEnter}) << what;
  }
}

TEST_F(PracticeTest, EscOnTheCompletionPageLeavesWith27) {
  // With the highest level at 4 the completion page follows even a turn left with Esc, so the
  // story need not be typed.
  student->MaxLevel = 4;
  OpenTyping();
  Press(kEsc);
  Press(kEnter);
  ASSERT_EQ(app->focus, practice->done.get());
  Press(kEsc);
  EXPECT_EQ(host->results, std::vector<int>{kEsc});
}

TEST_F(PracticeTest, WithoutAStoryFileTheSampleIsTyped) {
  fs::remove("STORY.TXT");
  OpenTyping();
  EXPECT_STREQ(practice->typingArea->title, "Typing the story");
  EXPECT_EQ(practice->typingArea->ExpectedChar(), 'W');
  // Typing stops by itself when the results take the focus, so this shows that 199 keys are enough
  // for the sample, not that it has exactly that many.
  TypeCorrect(199);
  EXPECT_EQ(practice->storyDone, 1);
}

// A story that gives nothing to type holds no one: the turn ends at once,
// as one left with Esc before any key, and its results lead back.
TEST_F(PracticeTest, AStoryWithNothingToTypeEndsTheTurnAtOnce) {
  // The three stories hold a title and a comment, empty lines, and lines of blanks and tabs.
  for (const char* story : {".TITLE,Nothing\n! only a comment\n", "\n\n\n", "   \n\t\t\n \t \n"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(story)));
    WriteFile("STORY.TXT", story);
    // Cleared for each story, so that the 1 checked at the end belongs to this round's turn.
    Settings().exercise = 0;
    Open();
    Press(kEnter);
    ASSERT_EQ(app->focus, practice->summary.get()) << "the results, not a story no key can type";
    EXPECT_EQ(practice->summary->keys, 0);
    EXPECT_EQ(practice->storyDone, 0);
    Press(kEnter);
    EXPECT_EQ(host->results, std::vector<int>{kEnter});
    EXPECT_EQ(student->MaxLevel, 3);
    EXPECT_EQ(Settings().exercise, 1) << "a turn like any left with Esc";
  }
}

// Lines of blanks and tabs alone are passed over like empty ones: typing
// starts at the first character to see.
TEST_F(PracticeTest, LinesOfBlanksAreSkipped) {
  WriteFile("STORY.TXT", "   \n\t \t\n  Go on.\n \nEnd.\n");
  OpenTyping();
  EXPECT_EQ(practice->typingArea->line, 2);
  EXPECT_EQ(practice->typingArea->ExpectedChar(), ' ') << "a line's own indent is typed";
  // The two blanks of the indent and the six characters of "Go on." make 8 keys.
  TypeCorrect(8);
  EXPECT_EQ(practice->typingArea->line, 4) << "the blank line between is passed over";
  EXPECT_EQ(practice->typingArea->ExpectedChar(), 'E');
  TypeCorrect(4);
  EXPECT_EQ(app->focus, practice->summary.get());
  EXPECT_EQ(practice->storyDone, 1);
}

TEST_F(PracticeTest, DrawFillsBlueAboveAndGreenBelow) {
  Open();
  // Called directly, it paints over the get-ready page, so the cells below show the area's own
  // background.
  practice->Draw();
  const platform::Screen& screen = platform::TheScreen();
  // The high digit of the attribute is the background, 1 for blue and 2 for green. The corners
  // show that blue ends at row 21 and green begins at row 22.
  EXPECT_EQ(screen.At(2, 2).attr, 0x10);
  EXPECT_EQ(screen.At(79, 21).attr, 0x10);
  EXPECT_EQ(screen.At(2, 22).attr, 0x20);
  EXPECT_EQ(screen.At(79, 23).attr, 0x20);
  EXPECT_EQ(screen.At(40, 23).ch, ' ');
}

// The practice item of the control panel, played through the Application:
// the gate, the turn, the save on return and the place at the end.
class PracticeSession : public testing::Test {
 protected:
  // The shell needs its own screens too, so the remaining .SCR and .BSC files of the play folder
  // are added. Files already there are kept, and the folder itself must exist for these tests.
  void SetUp() override {
    PrepareFolder();
    ResetStoryText();
    const fs::path play = TAVRION_PLAY_DIR;
    for (const auto& entry : fs::directory_iterator(play)) {
      const std::string ext = entry.path().extension().string();
      if (ext == ".SCR" || ext == ".BSC") {
        std::error_code error;
        fs::copy_file(entry.path(), entry.path().filename(), fs::copy_options::skip_existing, error);
      }
    }
    mem.SetTime(kStart);
    ResetEventSource();
  }
  // A test may have ended the application and the student itself; resetting an empty pointer does
  // nothing.
  void TearDown() override {
    app.reset();
    student.reset();
    ResetStoryText();
  }
  // The student has to be complete before the application is built, as its panel works from the
  // student's levels.
  void Start(int16_t maxLevel) {
    student = std::make_unique<Student>();
    CopyField(student->StudentName, "Robin");
    student->Level = 3;
    student->MaxLevel = maxLevel;
    app = std::make_unique<Application>();
    Pump();
  }
  // Plays the waiting keys through the application alone, then hands it one event that carries no
  // key. No window manager is run from here, unlike in the tests above.
  void Pump() {
    for (int turn = 0; turn < 10000 && mem.PendingKeyBytes() > 0; ++turn) {
      Event event;
      ReadEvent(event);
      app->HandleEvent(event);
    }
    Event idle;
    app->HandleEvent(idle);
  }
  void Press(int key) {
    mem.QueueKey(key);
    Pump();
  }
  Integrator& Panel() { return *app->mainPanel; }
  // Asked anew at each use, because the panel deletes the area on its return; the pointer is null
  // while no area is open.
  Practice* Area() { return static_cast<Practice*>(Panel().practice); }
  bool Shows(const std::string& text) const {
    return platform::TheScreen().Text().find(text) != std::string::npos;
  }

  platform::MemoryBackend mem;
  TempDir dir_;
  std::unique_ptr<Student> student;
  std::unique_ptr<Application> app;
};

TEST_F(PracticeSession, ATurnFromTheMenuAndBack) {
  Start(3);
  Press(kEnter);  // the title
  ASSERT_EQ(Panel().selected, Integrator::kPracticeItem);
  Press(kEnter);
  ASSERT_NE(Area(), nullptr);
  EXPECT_EQ(Panel().practiceRunning, 1);
  EXPECT_EQ(Panel().practiceExists, 1);
  EXPECT_EQ(app->focus, Area()->getReady.get());
  EXPECT_STREQ(Area()->title, Integrator::kLevelTitle);
  EXPECT_TRUE(Shows("Get ready"));

  Press(kEnter);
  EXPECT_EQ(app->focus, Area());
  EXPECT_TRUE(Shows(" By the lake "));
  EXPECT_TRUE(Shows("The boat."));
  EXPECT_TRUE(Shows("Percent done:  0"));
  mem.QueueText("The b");
  Pump();
  mem.SetTime(kStart + 30);
  mem.QueueText("oat.  It");
  Pump();
  // The two pieces hold 13 characters, but the two blanks after "boat." are free at the line
  // break, so 11 keys count.
  EXPECT_EQ(Area()->scorePanel->keys, 11);
  // The tab is drawn as blanks in front of "It", and the mark stands right behind it, where the
  // next key is due.
  EXPECT_TRUE(Shows("      It\u2302"));
  Press(kEsc);
  EXPECT_EQ(app->focus, Area()->summary.get());
  EXPECT_TRUE(Shows("--- Press [ENTER] to continue ---"));

  Press(kEnter);
  // The area was deleted within the key press, and the panel has the focus again with the same
  // item selected.
  EXPECT_EQ(Area(), nullptr);
  EXPECT_EQ(Panel().practiceRunning, 0);
  EXPECT_EQ(Panel().practiceExists, 0);
  EXPECT_EQ(app->focus, &Panel());
  EXPECT_EQ(Panel().panelActive, 1);
  EXPECT_EQ(Panel().selected, Integrator::kPracticeItem);
  EXPECT_EQ(Panel().pathCount, 4);
  // Saved on the return: the turn and the place in the story.
  const std::string saved = ReadFile("STUDENT.DAT");
  EXPECT_NE(saved.find(".SetLevel,4,1,A,0,0,2\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find(".SetStory,STORY.TXT,0,103,"), std::string::npos) << saved;
  EXPECT_EQ(student->storyCursor, 103);

  // Exit, farewell, credits: the program ends and the place is in the file.
  Press('x');
  Press(kEnter);
  Press(kEnter);
  Press(kEnter);
  EXPECT_EQ(app->quit, 1);
  // The file is read once more after both are gone, to show that ending the program does not lose
  // the place.
  app.reset();
  student.reset();
  EXPECT_NE(ReadFile("STUDENT.DAT").find(".SetStory,STORY.TXT,0,103,"), std::string::npos);
}

TEST_F(PracticeSession, TheGateHoldsUntilLevelThreeIsDone) {
  // One level short of what the gate asks for: the practice item then opens an error box and
  // builds no area.
  Start(2);
  Press(kEnter);
  Press(kEnter);
  EXPECT_EQ(Area(), nullptr);
  EXPECT_EQ(Panel().errorBoxRunning, 1);
  EXPECT_TRUE(Shows("before doing your practice"));
}

}  // namespace
