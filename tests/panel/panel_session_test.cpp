// Whole sessions through the Application: the title, the name box, the
// menu's keys, the gates, the set-up dialog, the returns of the windows the
// panel opens and the saves that follow them, the farewell and the credits.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "panel/integrator.h"
#include "platform/console.h"
#include "platform/memory_backend.h"
#include "platform/screen.h"
#include "shell/application.h"
#include "shell/event.h"
#include "student/name_screen.h"
#include "student/restart_screen.h"
#include "student/student.h"
#include "support/files.h"
#include "support/golden.h"
#include "support/temp_dir.h"
#include "text/cdt.h"
#include "windows/file_screen.h"
#include "windows/message_box.h"
#include "windows/window_manager.h"

namespace {

namespace fs = std::filesystem;

constexpr int kUp = platform::kKeyUp, kDown = platform::kKeyDown;
constexpr int kLeft = platform::kKeyLeft, kRight = platform::kKeyRight;

// A phrase of each item's help line, to see which menu screen is shown.
const char* const kHelpOf[] = {
    "",
    "Cross the lake with the fish",
    "Find the path through the forest",
    "Get into the castle",
    "Type a story at your own pace",
    "Print a certificate for each level",
    "Change your difficulty",
    "Leave the game",
};

// Stands in for a window the panel opens (a level, the practice area, the
// certificate chooser): any key finishes it with that key.
class StandIn : public Window {
 public:
  StandIn(WindowManager* wm, std::function<void()> onDelete)
      : Window(wm, 2, 2, 78, 22), onDelete_(std::move(onDelete)) {}
  ~StandIn() override {
    if (onDelete_) onDelete_();
  }
  void HandleKey(Application*, int16_t key) override { Finish(key); }

 private:
  std::function<void()> onDelete_;
};

class PanelSession : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir.Path().empty());
    // The staged screens, as the game finds them in its play folder.
    const fs::path play = TAVRION_PLAY_DIR;
    ASSERT_TRUE(fs::exists(play / "CONTROLR.BSC")) << "the play folder is not staged: build stage_data";
    for (const auto& entry : fs::directory_iterator(play)) {
      const std::string ext = entry.path().extension().string();
      if (ext == ".SCR" || ext == ".BSC") fs::copy_file(entry.path(), dir.Path() / entry.path().filename());
    }
    mem.SetTime(1000);
  }
  // The session ends, saving the student, while still in its folder.
  void TearDown() override { Stop(); }

  // The program's start: the student record, changed by the test as the
  // switches would, then the Application with its panel on the title.
  void Start(const std::function<void(Student&)>& setUp = {}) {
    Stop();
    ResetEventSource();
    student = std::make_unique<Student>();
    if (setUp) setUp(*student);
    app = std::make_unique<Application>();
    Redraw();
  }
  void Stop() {
    app.reset();
    student.reset();
  }
  // Starts on the menu of a student who has a name.
  void StartOnMenu(const std::function<void(Student&)>& setUp = {}) {
    Start([&](Student& s) {
      CopyField(s.StudentName, "Robin");
      if (setUp) setUp(s);
    });
    Press(13);
    ASSERT_EQ(app->focus, &Panel());
  }

  Integrator& Panel() { return *app->mainPanel; }
  void Redraw() {
    Event idle;
    app->HandleEvent(idle);
  }
  // Hands every queued key to the loop, as its own events, then redraws.
  void Pump(bool redraw = true) {
    for (int turn = 0; turn < 1000 && mem.PendingKeyBytes() > 0; ++turn) {
      Event event;
      ReadEvent(event);
      app->HandleEvent(event);
    }
    if (redraw) Redraw();
  }
  void Press(int key) {
    mem.QueueKey(key);
    Pump();
  }
  void Type(const std::string& text) {
    mem.QueueText(text);
    Pump();
  }
  std::string Screen() const { return platform::TheScreen().Text(); }
  bool Shows(const std::string& text) const { return Screen().find(text) != std::string::npos; }
  bool OnMenu() {
    return app->focus == &Panel() && Panel().panelActive == 1 && Panel().next == Panel().panelScreen;
  }
  // Only the four fixed screens hold a path while the menu is in use.
  void ExpectOnlyFixedPaths() {
    EXPECT_EQ(Panel().pathCount, 4);
    for (size_t slot = 4; slot < 10; ++slot) EXPECT_EQ(Panel().paths[slot], nullptr) << slot;
  }

  TempDir dir;
  platform::MemoryBackend mem;
  std::unique_ptr<Student> student;
  std::unique_ptr<Application> app;
};

TEST_F(PanelSession, BuildsFourFixedScreensAndStartsOnTheTitle) {
  Start();
  Integrator& panel = Panel();
  ExpectOnlyFixedPaths();
  EXPECT_EQ(panel.titlePath, 0);
  EXPECT_EQ(panel.panelPath, 1);
  EXPECT_EQ(panel.creditsPath, 2);
  EXPECT_EQ(panel.exitPath, 3);
  for (FileScreen* screen : {panel.titleScreen, panel.panelScreen, panel.creditsScreen, panel.exitScreen}) {
    EXPECT_EQ(screen->x1, 2);
    EXPECT_EQ(screen->y1, 2);
    EXPECT_EQ(screen->Width(), 78);
    EXPECT_EQ(screen->Height(), 22);
    EXPECT_EQ(screen->frameStyle, 2);
    EXPECT_GT(screen->lineCount, 0);
  }
  EXPECT_STREQ(panel.titleScreen->title, "Tavriad");
  EXPECT_EQ(panel.titleScreen->colour, 11);
  EXPECT_STREQ(panel.panelScreen->title, "Tavriad - ");
  EXPECT_EQ(panel.panelScreen->colour, 13);
  EXPECT_EQ(panel.panelScreen->suffixColour, 11);
  EXPECT_STREQ(panel.creditsScreen->title, "Credits");
  EXPECT_STREQ(panel.exitScreen->title, "Thanks for playing");
  EXPECT_EQ(panel.exitScreen->colour, 2);
  // The title screen runs; the panel itself was never run.
  EXPECT_EQ(app->focus, panel.titleScreen);
  EXPECT_EQ(panel.titleRunning, 1);
  EXPECT_EQ(panel.panelActive, 0);
  EXPECT_EQ(panel.caller, nullptr);
  EXPECT_EQ(panel.next, panel.titleScreen);
  EXPECT_TRUE(Shows("Press ENTER to begin"));
  EXPECT_TRUE(Shows(" Tavriad "));
}

TEST_F(PanelSession, WithoutANameTheTitleLeadsToTheNameBox) {
  Start();
  Press(13);
  Integrator& panel = Panel();
  ASSERT_NE(panel.nameScreen, nullptr);
  NameScreen& box = *panel.nameScreen;
  EXPECT_EQ(app->focus, &box);
  EXPECT_EQ(panel.nameRunning, 1);
  EXPECT_EQ(panel.panelActive, 0);
  EXPECT_EQ(box.x1, 18);
  EXPECT_EQ(box.y1, 9);
  EXPECT_EQ(box.Width(), 43);
  EXPECT_EQ(box.Height(), 8);
  EXPECT_EQ(box.colour, 0x74);
  EXPECT_EQ(box.titleColour, 0x74);
  EXPECT_EQ(box.frameStyle, 2);
  EXPECT_EQ(panel.next, &box);
  EXPECT_EQ(panel.pathCount, 5);
  EXPECT_TRUE(Shows("Enter your name"));
  EXPECT_TRUE(Shows("   Name: _"));

  Type("Robin");
  EXPECT_TRUE(Shows("   Name: Robin_"));
  Press(13);
  EXPECT_STREQ(student->StudentName, "Robin");
  EXPECT_EQ(panel.nameScreen, nullptr);
  EXPECT_TRUE(OnMenu());
  ExpectOnlyFixedPaths();
  EXPECT_TRUE(Shows("Tavriad - Robin"));
  EXPECT_TRUE(Shows(kHelpOf[1]));
  // The caption shows the record's own field.
  EXPECT_EQ(panel.panelScreen->suffix, student->StudentName);
  // The name box's return saves nothing.
  EXPECT_FALSE(fs::exists("STUDENT.DAT"));
}

TEST_F(PanelSession, ANameBoxLeftWithEscOpensTheMenuWithoutAName) {
  Start();
  Press(27);  // Esc on the title screen goes on as Enter does
  ASSERT_NE(Panel().nameScreen, nullptr);
  Type("Rob");
  Press(27);
  EXPECT_TRUE(OnMenu());
  EXPECT_STREQ(student->StudentName, "");
  EXPECT_STREQ(Panel().panelScreen->suffix, "");
  EXPECT_FALSE(fs::exists("STUDENT.DAT"));
}

TEST_F(PanelSession, WithANameTheTitleLeadsToTheMenuAtTheStudentsLevel) {
  struct Case {
    int16_t level;
    int16_t item;
  };
  for (Case c : {Case{0, 1}, Case{1, 2}, Case{2, 3}, Case{3, 4}, Case{4, 1}, Case{-1, 1}, Case{300, 1}}) {
    StartOnMenu([&](Student& s) { s.Level = c.level; });
    EXPECT_EQ(Panel().selected, c.item) << c.level;
    EXPECT_TRUE(OnMenu());
    EXPECT_TRUE(Shows(kHelpOf[c.item])) << c.level;
    EXPECT_TRUE(Shows("Tavriad - Robin"));
    EXPECT_EQ(Panel().nameScreen, nullptr);
  }
}

TEST_F(PanelSession, TheTitleShowsTheDifficultyOfTheStudentsSettings) {
  struct Case {
    int16_t level, difficulty;
    const char* shown;
  };
  for (Case c : {Case{0, 0, "Difficulty:  BEGINNER"}, Case{1, 1, "Difficulty:  ADVANCED"},
                 Case{3, 2, "Difficulty:  EXPERT"},
                 // outside the settings table: the title of the start stays
                 Case{4, 0, "Learn to touch-type"}, Case{-1, 1, "Learn to touch-type"},
                 Case{0, 3, "Learn to touch-type"}, Case{2, -2, "Learn to touch-type"}}) {
    Start([&](Student& s) {
      s.Level = c.level;
      s.Difficulty = c.difficulty;
    });
    EXPECT_TRUE(Shows(c.shown)) << c.level << " " << c.difficulty;
    Press(13);
    EXPECT_GE(Panel().selected, 1);
    EXPECT_LE(Panel().selected, 7);
  }
}

TEST_F(PanelSession, TheTitleReadsOnlyTheSetsOwnTitleWhenThereIsOne) {
  // Were the plain title read first, its caption would stay on the set's.
  for (const char* image : {"TAVRADE.BSC", "TAVRADEA.BSC"}) fs::remove(image);
  std::ofstream("TAVRADE.SCR") << ".TITLE,Plain caption\nPlain title\n";
  std::ofstream("TAVRADEA.SCR") << "Set A title\n";
  Start();
  EXPECT_TRUE(Shows("Set A title"));
  EXPECT_STREQ(Panel().titleScreen->title, "Tavriad");
  // Without a title of the set's own, the plain one is read.
  fs::remove("TAVRADEA.SCR");
  Start();
  EXPECT_TRUE(Shows("Plain title"));
  EXPECT_STREQ(Panel().titleScreen->title, "Plain caption");
}

TEST_F(PanelSession, TheTitleNameComesFromTheSetNameOnlyWhenItIsAPlainName) {
  std::ofstream("TAVRADEZ9.SCR") << "Plain set name\n";
  ASSERT_EQ(mkdir("TAVRADE..", 0700), 0);
  std::ofstream("TAVRADE../.SCR") << "Somewhere else\n";
  Start([](Student& s) { CopyField(s.levelSettings[0][0].setName, "Z9"); });
  EXPECT_TRUE(Shows("Plain set name"));
  Start([](Student& s) { CopyField(s.levelSettings[0][0].setName, "../"); });
  EXPECT_FALSE(Shows("Somewhere else"));
  EXPECT_TRUE(Shows("Learn to touch-type"));
}

TEST_F(PanelSession, MenuKeys) {
  StartOnMenu();
  struct Case {
    int16_t from;
    int key;
    int16_t to;
  };
  const Case cases[] = {
      {1, '2', 2},
      {1, '3', 3},
      {5, '1', 1},
      {1, '4', 4},
      {1, 'P', 4},
      {1, 'p', 4},
      {1, 'C', 5},
      {1, 'c', 5},
      {1, 'S', 6},
      {1, 's', 6},
      {1, 'X', 7},
      {1, 'x', 7},
      {1, 27, 7},
      // nothing else selects
      {2, '5', 2},
      {2, '6', 2},
      {2, '7', 2},
      {2, '8', 2},
      {2, '9', 2},
      {2, '0', 2},
      {2, platform::kKeyF1, 2},
      {2, platform::kKeyF10, 2},
      {2, platform::kKeyHome, 2},
      {2, 'A', 2},
      {2, 'q', 2},
      {2, 8, 2},
      {2, ' ', 2},
  };
  for (const Case& c : cases) {
    Panel().Select(c.from);
    Redraw();
    Press(c.key);
    EXPECT_EQ(Panel().selected, c.to) << "from " << c.from << " key " << c.key;
    EXPECT_TRUE(Shows(kHelpOf[c.to])) << "from " << c.from << " key " << c.key;
    EXPECT_TRUE(OnMenu());
  }
}

TEST_F(PanelSession, ArrowMoves) {
  StartOnMenu();
  // For each item: where Up, Down, Left and Right lead (0: nowhere).
  const int16_t moves[8][4] = {
      {}, {0, 2, 0, 5}, {1, 3, 0, 6}, {2, 4, 0, 7}, {3, 0, 0, 0}, {0, 6, 1, 0}, {5, 7, 2, 0}, {6, 0, 3, 0},
  };
  const int keys[4] = {kUp, kDown, kLeft, kRight};
  for (int16_t from = 1; from <= 7; ++from) {
    for (int k = 0; k < 4; ++k) {
      Panel().Select(from);
      Redraw();
      Panel().panelScreen->dirty = 0;
      Press(keys[k]);
      const int16_t to = moves[from][k] != 0 ? moves[from][k] : from;
      EXPECT_EQ(Panel().selected, to) << "from " << from << " key " << keys[k];
      EXPECT_TRUE(Shows(kHelpOf[to]));
    }
  }
}

TEST_F(PanelSession, TheMenuFilesAreTheDeliveredNames) {
  // With the images only, and with the text screens only, every item shows
  // its own screen: both names of each pair are right.
  for (const char* gone : {".SCR", ".BSC"}) {
    for (const auto& entry : fs::directory_iterator(".")) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("CONTROL", 0) == 0 && entry.path().extension() == gone) fs::remove(entry.path());
    }
    StartOnMenu();
    for (int16_t item = 7; item >= 1; --item) {
      Panel().Select(item);
      Redraw();
      EXPECT_TRUE(Shows(kHelpOf[item])) << item << " without " << gone;
    }
    Stop();
    // Put the files back for the second round.
    for (const auto& entry : fs::directory_iterator(TAVRION_PLAY_DIR)) {
      if (entry.path().extension() == gone) {
        fs::copy_file(entry.path(), entry.path().filename(), fs::copy_options::overwrite_existing);
      }
    }
  }
}

TEST_F(PanelSession, GatesFollowTheHighestLevel) {
  struct Gate {
    int16_t item, needs;
    const char *line1, *line2;
  };
  const Gate gates[] = {{1, -32768, "", ""},
                        {2, 1, "You must complete level 1", "before starting level 2"},
                        {3, 2, "You must complete level 2", "before starting level 3"},
                        {4, 3, "You must complete level 3", "before doing your practice"}};
  for (int16_t maxLevel = -1; maxLevel <= 3; ++maxLevel) {
    for (const Gate& gate : gates) {
      StartOnMenu([&](Student& s) { s.MaxLevel = maxLevel; });
      std::remove("STUDENT.DAT");  // written by the end of the last session
      Panel().Select(gate.item);
      Redraw();
      Press(13);
      if (maxLevel >= gate.needs) {
        // Open: the item's own window runs on the next path.
        const int16_t Integrator::*running[] = {nullptr, &Integrator::level1Running,
                                                &Integrator::level2Running, &Integrator::level3Running,
                                                &Integrator::practiceRunning};
        EXPECT_EQ(Panel().*running[gate.item], 1) << maxLevel << " item " << gate.item;
        EXPECT_EQ(Panel().panelActive, 0);
        EXPECT_EQ(Panel().subScreenPath, 4);
        EXPECT_NE(app->focus, &Panel());
        EXPECT_EQ(Panel().errorBox, nullptr);
        EXPECT_FALSE(Shows(" Hold on "));
        continue;
      }
      ASSERT_NE(Panel().errorBox, nullptr) << maxLevel << " item " << gate.item;
      ErrorBox& box = *Panel().errorBox;
      EXPECT_EQ(app->focus, &box);
      EXPECT_EQ(Panel().errorBoxRunning, 1);
      EXPECT_EQ(Panel().panelActive, 0);
      EXPECT_EQ(Panel().level2, nullptr);
      EXPECT_EQ(Panel().level3, nullptr);
      EXPECT_EQ(Panel().practice, nullptr);
      EXPECT_EQ(box.x1, 25);
      EXPECT_EQ(box.y1, 9);
      EXPECT_EQ(box.Width(), 30);
      EXPECT_EQ(box.Height(), 4);
      EXPECT_EQ(box.colour, 0x4F);
      EXPECT_EQ(box.titleColour, 0x4F);
      EXPECT_STREQ(box.title, "Hold on");
      EXPECT_STREQ(box.lines[0], "");
      EXPECT_STREQ(box.lines[1], gate.line1);
      EXPECT_STREQ(box.lines[2], gate.line2);
      EXPECT_TRUE(Shows(gate.line1));
      EXPECT_TRUE(Shows(gate.line2));
      EXPECT_TRUE(Shows(" Hold on "));
      Press('x');  // only Enter and Esc close it
      EXPECT_EQ(app->focus, &box);
      Press(gate.item % 2 == 0 ? 13 : 27);
      EXPECT_EQ(Panel().errorBox, nullptr);
      EXPECT_TRUE(OnMenu());
      EXPECT_EQ(Panel().selected, gate.item);
      EXPECT_TRUE(Shows(kHelpOf[gate.item]));
      EXPECT_FALSE(Shows(gate.line1));
      ExpectOnlyFixedPaths();
      EXPECT_FALSE(fs::exists("STUDENT.DAT")) << "the box saves nothing";
    }
  }
}

TEST_F(PanelSession, SetUpAcceptedSavesAndHighlightsTheNewLevel) {
  StartOnMenu([](Student& s) { s.MaxLevel = 2; });
  Press('S');
  Press(13);
  ASSERT_NE(Panel().restartScreen, nullptr);
  RestartScreen& dialog = *Panel().restartScreen;
  EXPECT_EQ(app->focus, &dialog);
  EXPECT_EQ(Panel().restartRunning, 1);
  EXPECT_EQ(dialog.x1, 13);
  EXPECT_EQ(dialog.y1, 9);
  EXPECT_EQ(dialog.Width(), 54);
  EXPECT_EQ(dialog.Height(), 9);
  EXPECT_EQ(dialog.colour, 0x74);
  EXPECT_STREQ(dialog.title, "Set Up");
  EXPECT_EQ(Panel().subScreenPath, 4);
  EXPECT_TRUE(Shows(" Set Up "));

  for (int key : {kDown, 13, kRight, kRight, 13}) Press(key);
  EXPECT_TRUE(Shows("Do you really want to change"));
  EXPECT_TRUE(Shows(" BEGINNER   Sentences   1"));
  Press('Y');
  EXPECT_EQ(Panel().restartScreen, nullptr);
  EXPECT_TRUE(OnMenu());
  ExpectOnlyFixedPaths();
  EXPECT_EQ(student->Level, 2);
  EXPECT_EQ(Panel().selected, 3);
  EXPECT_TRUE(Shows(kHelpOf[3]));
  EXPECT_FALSE(Shows("Do you really"));
  EXPECT_EQ(ReadFile("STUDENT.DAT"), student->FileText());
  EXPECT_NE(ReadFile("STUDENT.DAT").find(".Level,3\n"), std::string::npos);
}

TEST_F(PanelSession, SetUpDeclinedOrCancelledStillSavesAndKeepsTheHighlight) {
  for (const std::vector<int>& keys :
       {std::vector<int>{13, kRight, 13, 'N'}, std::vector<int>{13, kRight, 27}, std::vector<int>{27}}) {
    StartOnMenu([](Student& s) { s.Difficulty = 1; });
    std::remove("STUDENT.DAT");
    Press('S');
    Press(13);
    ASSERT_NE(Panel().restartScreen, nullptr);
    for (int key : keys) Press(key);
    EXPECT_EQ(Panel().restartScreen, nullptr);
    EXPECT_TRUE(OnMenu());
    EXPECT_EQ(Panel().selected, 6);
    EXPECT_EQ(student->Difficulty, 1);
    // Saved all the same, unchanged.
    EXPECT_NE(ReadFile("STUDENT.DAT").find(".Difficulty,2\n"), std::string::npos);
    ExpectOnlyFixedPaths();
  }
}

TEST_F(PanelSession, ADialogWhosePathCannotBeStoredStillWorks) {
  StartOnMenu();
  // Slot 4 taken behind the panel's back: storing the dialog's path fails.
  Panel().paths[4] = Panel().titleScreen;
  mem.tones.clear();
  Panel().Select(6);
  platform::TheScreen().GotoXY(1, 25);  // the messages are written at the cursor
  mem.QueueKey(13);
  mem.QueueKey('a');  // the path store's key wait
  mem.QueueKey('b');  // the panel's own
  Pump(false);
  EXPECT_EQ(platform::TheScreen().RowText(25).substr(0, 70),
            "!!! Attempt to re-store already active pathFailed to set the GamePath ");
  std::vector<int> hertz;
  for (const auto& tone : mem.tones) hertz.push_back(tone.hertz);
  EXPECT_EQ(hertz, (std::vector<int>{100, 0, 200, 0, 100, 0, 200, 0}));
  EXPECT_EQ(mem.PendingKeyBytes(), 0u);
  EXPECT_EQ(mem.starvedReads, 0);
  ASSERT_NE(Panel().restartScreen, nullptr);
  EXPECT_EQ(Panel().subScreenPath, -1);
  EXPECT_EQ(Panel().restartRunning, 1);
  Press(27);
  EXPECT_TRUE(OnMenu());
  EXPECT_EQ(Panel().pathCount, 4);
  Panel().paths[4] = nullptr;
}

// The returns of the windows built elsewhere (the levels, the practice area,
// the certificate chooser), opened the way their show operations will.
TEST_F(PanelSession, EveryLevelReturnSavesDeletesAndHighlightsTheLevel) {
  struct Slot {
    Window* Integrator::*window;
    int16_t Integrator::*exists;
    int16_t Integrator::*running;
  };
  const Slot slots[] = {
      {&Integrator::level1, &Integrator::level1Exists, &Integrator::level1Running},
      {&Integrator::level2, &Integrator::level2Exists, &Integrator::level2Running},
      {&Integrator::level3, &Integrator::level3Exists, &Integrator::level3Running},
      {&Integrator::practice, &Integrator::practiceExists, &Integrator::practiceRunning},
  };
  StartOnMenu();
  Integrator& panel = Panel();
  int round = 0;
  for (const Slot& slot : slots) {
    for (int result : {13, 27}) {
      ++round;
      std::remove("STUDENT.DAT");
      bool deleted = false;
      panel.panelActive = 0;
      panel.ClearPath();
      auto* window = new StandIn(app->windowManager, [&] { deleted = true; });
      panel.*slot.window = window;
      panel.*slot.exists = 1;
      window->Show();
      window->Run(&panel);
      panel.subScreenPath = panel.StorePath();
      panel.*slot.running = 1;
      // The level moves the student on before it finishes.
      student->Level = static_cast<int16_t>(round % 4);
      student->MaxLevel = static_cast<int16_t>(round);
      Press(result);
      EXPECT_TRUE(deleted);
      EXPECT_EQ(panel.*slot.window, nullptr);
      EXPECT_EQ(panel.*slot.exists, 0);
      EXPECT_EQ(panel.*slot.running, 0);
      EXPECT_TRUE(OnMenu());
      ExpectOnlyFixedPaths();
      EXPECT_EQ(panel.selected, round % 4 + 1);
      EXPECT_TRUE(Shows(kHelpOf[round % 4 + 1]));
      const std::string saved = ReadFile("STUDENT.DAT");
      EXPECT_NE(saved.find(".MaxLevel," + std::to_string(round + 1) + "\n"), std::string::npos) << round;
    }
  }
}

TEST_F(PanelSession, ThePracticePlaceIsInTheSaveThatFollowsTheVisit) {
  StartOnMenu([](Student& s) { s.MaxLevel = 4; });
  Integrator& panel = Panel();
  panel.panelActive = 0;
  panel.ClearPath();
  // The practice window writes its place into the record when it is deleted.
  panel.practice = new StandIn(app->windowManager, [&] { student->storyTop = 4200; });
  panel.practiceExists = 1;
  panel.practice->Show();
  panel.practice->Run(&panel);
  panel.subScreenPath = panel.StorePath();
  panel.practiceRunning = 1;
  Press(27);
  EXPECT_TRUE(OnMenu());
  EXPECT_EQ(student->storyTop, 4200);
  // On disk at once: a crash before the next save loses nothing.
  EXPECT_NE(ReadFile("STUDENT.DAT").find(".SetStory,STORY.TXT,4200,0,"), std::string::npos);
}

// A save that fails is told, with the file and the system's reason, in a
// box over the menu; closing it goes on with the menu.
TEST_F(PanelSession, AFailedSaveIsToldInABoxAndTheMenuGoesOn) {
  const auto expectBox = [&] {
    ASSERT_NE(Panel().errorBox, nullptr);
    const ErrorBox& box = *Panel().errorBox;
    EXPECT_EQ(app->focus, &box);
    EXPECT_STREQ(box.title, "Not saved");
    EXPECT_STREQ(box.lines[1], "Your progress could not be saved in");
    EXPECT_STREQ(box.lines[2], "gone/STUDENT.DAT");
    EXPECT_STREQ(box.lines[3], "No such file or directory");
    EXPECT_TRUE(Shows(" Not saved "));
    EXPECT_TRUE(Shows("gone/STUDENT.DAT"));
    EXPECT_TRUE(Shows("No such file or directory"));
    // The menu stands behind the box, not what the closed window left.
    EXPECT_TRUE(Shows(" Main menu "));
    EXPECT_TRUE(Shows("ENTER: start"));
    EXPECT_FALSE(Shows(" Stand-in "));
  };
  StartOnMenu([](Student& s) { CopyField(s.fileName, "gone/STUDENT.DAT"); });
  Integrator& panel = Panel();
  // A level's return.
  panel.panelActive = 0;
  panel.ClearPath();
  panel.level2 = new StandIn(app->windowManager, {});
  panel.level2->title = "Stand-in";
  panel.level2->frameStyle = 2;
  panel.level2Exists = 1;
  panel.level2->Show();
  panel.level2->Run(&panel);
  panel.subScreenPath = panel.StorePath();
  panel.level2Running = 1;
  student->Level = 1;
  Press(27);
  EXPECT_EQ(panel.level2, nullptr);
  expectBox();
  Press(13);
  EXPECT_EQ(panel.errorBox, nullptr);
  EXPECT_TRUE(OnMenu());
  EXPECT_EQ(panel.selected, 2);
  ExpectOnlyFixedPaths();
  // The set-up dialog's return.
  Press('S');
  Press(13);
  ASSERT_NE(panel.restartScreen, nullptr);
  Press(27);
  EXPECT_EQ(panel.restartScreen, nullptr);
  expectBox();
  EXPECT_FALSE(Shows(" Set Up "));
  Press(27);
  EXPECT_TRUE(OnMenu());
  ExpectOnlyFixedPaths();
}

// The farewell says the progress is saved: it shows only after a save that
// worked, and the file holds the progress by then.
TEST_F(PanelSession, TheFarewellFollowsOnlyASaveThatWorked) {
  StartOnMenu([](Student& s) { s.MaxLevel = 2; });
  Press('x');
  Press(13);
  EXPECT_EQ(app->focus, Panel().exitScreen);
  EXPECT_TRUE(Shows("Your progress has been saved in the student file."));
  EXPECT_EQ(ReadFile("STUDENT.DAT"), student->FileText());

  StartOnMenu([](Student& s) { CopyField(s.fileName, "gone/STUDENT.DAT"); });
  Press('x');
  Press(13);
  ASSERT_NE(Panel().errorBox, nullptr);
  EXPECT_TRUE(Shows(" Not saved "));
  EXPECT_FALSE(Shows("has been saved"));
  Press(13);
  EXPECT_EQ(Panel().errorBox, nullptr);
  EXPECT_EQ(app->focus, Panel().creditsScreen);
  EXPECT_FALSE(Shows("has been saved"));
  Press(13);
  EXPECT_EQ(app->quit, 1);
}

// A student file that gives no record is told after the title, in a box
// that names it, and its bytes are kept before the first save.
TEST_F(PanelSession, AStudentFileNotUnderstoodIsToldAfterTheTitleAndKept) {
  const std::string foreign("\xFF\xFE.\0S\0t\0u\0", 10);  // UTF-16
  for (const bool named : {false, true}) {
    Stop();  // its save comes before the file is set up
    fs::remove("STUDENT.BAK");
    WriteFile("STUDENT.DAT", foreign);
    // A name from the command line skips the name box.
    Start([&](Student& s) { CopyField(s.StudentName, named ? "Robin" : ""); });
    Press(13);
    Integrator& panel = Panel();
    ASSERT_NE(panel.errorBox, nullptr);
    const ErrorBox& box = *panel.errorBox;
    EXPECT_EQ(app->focus, &box);
    EXPECT_STREQ(box.title, "Not read");
    EXPECT_EQ(box.colour, 0x4F);
    EXPECT_STREQ(box.lines[1], "Your progress could not be read from");
    EXPECT_STREQ(box.lines[2], "STUDENT.DAT");
    EXPECT_STREQ(box.lines[3], "it holds nothing that this game can read");
    EXPECT_STREQ(box.lines[5], "Its content is kept in STUDENT.BAK before your progress is saved.");
    EXPECT_TRUE(Shows(" Not read "));
    EXPECT_TRUE(Shows("Its content is kept in STUDENT.BAK before your progress is saved."));
    EXPECT_EQ(ReadFile("STUDENT.DAT"), foreign);

    Press(13);
    EXPECT_EQ(panel.errorBox, nullptr);
    if (!named) {
      ASSERT_NE(panel.nameScreen, nullptr);
      EXPECT_TRUE(Shows("Enter your name"));
      Type("Robin");
      Press(13);
    }
    EXPECT_TRUE(OnMenu());
    EXPECT_TRUE(Shows("Tavriad - Robin"));
    ExpectOnlyFixedPaths();
    EXPECT_FALSE(fs::exists("STUDENT.BAK"));
    Press('x');
    Press(13);
    EXPECT_TRUE(Shows("Your progress has been saved in the student file."));
    EXPECT_EQ(ReadFile("STUDENT.BAK"), foreign);
    EXPECT_EQ(ReadFile("STUDENT.DAT"), student->FileText());
  }
  // The game's own file gives no box.
  Start();
  Press(13);
  EXPECT_EQ(Panel().errorBox, nullptr);
  EXPECT_TRUE(OnMenu());
}

// A file already named like the copy is never written over: the box says
// that no save can work, and both files stay as they were.
TEST_F(PanelSession, AStudentFileNotUnderstoodBesideATakenCopyNameIsToldSo) {
  const std::string foreign("\xFF\xFE.\0S\0t\0u\0", 10);  // UTF-16
  const std::string ownCopy = "the student's own notes\n";
  WriteFile("STUDENT.DAT", foreign);
  WriteFile("STUDENT.BAK", ownCopy);
  Start([](Student& s) { CopyField(s.StudentName, "Robin"); });
  Press(13);
  ASSERT_NE(Panel().errorBox, nullptr);
  EXPECT_STREQ(Panel().errorBox->lines[5],
               "STUDENT.BAK already exists: move it away, or no progress is saved.");
  EXPECT_FALSE(Shows("Its content is kept in"));
  Press(13);
  EXPECT_TRUE(OnMenu());
  Press('x');
  Press(13);
  EXPECT_TRUE(Shows(" Not saved "));
  EXPECT_EQ(ReadFile("STUDENT.DAT"), foreign);
  EXPECT_EQ(ReadFile("STUDENT.BAK"), ownCopy);
}

TEST_F(PanelSession, TheChoosersReturnSavesNothingAndKeepsTheHighlight) {
  StartOnMenu([](Student& s) { s.Level = 2; });
  Integrator& panel = Panel();
  panel.Select(5);
  bool deleted = false;
  panel.panelActive = 0;
  panel.ClearPath();
  panel.scoreScreen = new StandIn(app->windowManager, [&] { deleted = true; });
  panel.scoreScreen->Show();
  panel.scoreScreen->Run(&panel);
  panel.subScreenPath = panel.StorePath();
  panel.scoreRunning = 1;
  Press(13);
  EXPECT_TRUE(deleted);
  EXPECT_EQ(panel.scoreScreen, nullptr);
  EXPECT_TRUE(OnMenu());
  EXPECT_EQ(panel.selected, 5);
  ExpectOnlyFixedPaths();
  EXPECT_FALSE(fs::exists("STUDENT.DAT"));
}

TEST_F(PanelSession, PathsComeBackAfterManyOpensAndCloses) {
  StartOnMenu();
  for (int i = 0; i < 25; ++i) {
    Press('2');
    Press(13);  // "Hold on"
    ASSERT_NE(Panel().errorBox, nullptr);
    EXPECT_EQ(Panel().pathCount, 5);
    Press(i % 2 == 0 ? 13 : 27);
    Press('S');
    Press(13);  // set up
    ASSERT_NE(Panel().restartScreen, nullptr);
    EXPECT_EQ(Panel().subScreenPath, 4);
    Press(27);
    ExpectOnlyFixedPaths();
    EXPECT_TRUE(OnMenu());
  }
  // Only the panel and its current screen are walked by the redraw pass.
  EXPECT_EQ(app->windowManager->head, &Panel());
  EXPECT_EQ(Panel().panelScreen->next, nullptr);
}

TEST_F(PanelSession, TicksReachTheMenuOnlyWhileItIsInUse) {
  StartOnMenu();
  FileScreen& menu = *Panel().panelScreen;
  ASSERT_GT(menu.frameCount, 0) << "the menu screens are animated";
  menu.dirty = 0;
  Panel().HandleTime(app.get(), 2000);
  EXPECT_EQ(menu.dirty, 1);
  const int16_t frame = menu.currentFrame;
  Redraw();
  EXPECT_NE(menu.currentFrame, frame);

  Press('2');
  Press(13);  // "Hold on": the panel is not in use
  menu.dirty = 0;
  Panel().HandleTime(app.get(), 2001);
  EXPECT_EQ(menu.dirty, 0);
}

TEST_F(PanelSession, ExitLeadsToTheCreditsAndTheCreditsEndTheProgram) {
  StartOnMenu();
  Press(27);
  EXPECT_EQ(Panel().selected, 7);
  EXPECT_TRUE(OnMenu());  // Esc only moves the highlight
  Press(13);
  EXPECT_EQ(app->focus, Panel().exitScreen);
  EXPECT_EQ(Panel().exitRunning, 1);
  EXPECT_EQ(Panel().panelActive, 0);
  EXPECT_TRUE(Shows("Thank you for playing Tavriad!"));
  EXPECT_TRUE(Shows(" Thanks for playing "));
  Press(27);  // no way back: Esc goes on to the credits too
  EXPECT_EQ(app->focus, Panel().creditsScreen);
  EXPECT_EQ(Panel().creditsRunning, 1);
  EXPECT_EQ(app->quit, 0);
  EXPECT_TRUE(Shows("the Tavrion team"));

  mem.QueueKey(13);
  mem.onStarved = [&] { app->quit = 2; };  // never reached
  EXPECT_EQ(app->Run(), 0);
  EXPECT_EQ(app->quit, 1);
  EXPECT_EQ(Panel().creditsRunning, 0);
  EXPECT_TRUE(Shows("the Tavrion team"));  // the credits stay on the screen
}

TEST_F(PanelSession, GoldenScreens) {
  Start();
  ExpectGolden("panel_title", Screen());
  Press(13);
  Type("Robin");
  Press(13);
  ExpectGoldenScreen("panel_menu");
  // The highlighted item stands in a blue bar.
  EXPECT_EQ(platform::TheScreen().At(10, 10).attr, 0x1E);
  EXPECT_EQ(platform::TheScreen().At(13, 10).attr, 0x1F);
  Press(kRight);
  Press(kDown);
  Press(13);
  ExpectGolden("panel_setup", Screen());
}

}  // namespace
