/*
 * Runs the control panel as a chain of screens: title, name, menu, then whatever the menu opens,
 * and at the end the farewell and the credits. A Show function builds or picks a screen, runs it
 * and sets its running flag; when the screen finishes, Resume finds that flag, deletes what was
 * made for the visit and goes on to the menu or the next screen. Paths decide which windows are in
 * front: ClearPath empties the current one, StorePath keeps it under a slot and RestorePath brings
 * it back. The student record is saved after a level, after the set-up dialog and before the
 * farewell.
 */
#include "panel/integrator.h"

#include <cstdio>
#include <initializer_list>
#include <string>

#include "certificates/score_screen.h"
#include "levels/level2.h"
#include "levels/level3.h"
#include "levels/play_window.h"
#include "levels/practice.h"
#include "platform/console.h"
#include "platform/screen.h"
#include "shell/application.h"
#include "student/name_screen.h"
#include "student/restart_screen.h"
#include "student/student.h"
#include "text/ascii.h"
#include "windows/file_screen.h"
#include "windows/message_box.h"
#include "windows/window_manager.h"

namespace {

// The fixed screens cover the panel's client area.
constexpr int16_t kScreenX = 2, kScreenY = 2, kScreenWidth = 78, kScreenHeight = 22;
constexpr int16_t kDialogColour = 0x74;  // red on light grey
constexpr int16_t kHoldOnColour = 0x4F;  // white on red
// Tells OpenSubScreen to leave the colours alone that the window already has.
constexpr int16_t kOwnColours = -1;

struct MenuFiles {
  const char* text;
  const char* image;
};
// Item 1 to 7; the names are the delivered files' own, irregular ones
// included.
constexpr std::array<MenuFiles, Integrator::kItems + 1> kMenuFiles = {{
    {"", ""},
    {"CONTROL1.SCR", "CONTROL1.BSC"},
    {"CONTROL2.SCR", "CONTROL2.BSC"},
    {"CONTROL3.SCR", "CONTROL3.BSC"},
    {"CONTROLP.SCR", "CONTROLP.BSC"},
    {"CONTROLS.SCR", "CONTROLS.BSC"},
    {"CONTROLR1.SCR", "CONTROLR.BSC"},
    {"CONTROLX.SCR", "CONTROLX1.BSC"},
}};

// The arrow keys' moves: items 1 to 4 form the left column, 5 to 7 the right
// one beside 1 to 3. 0 = no move.
struct Moves {
  int16_t up, down, left, right;
};
// The item number is the index, so row 0 is a filler. From item 2 the keys lead up to 1, down to 3
// and right to 6; its left is 0, which Select ignores.
constexpr std::array<Moves, Integrator::kItems + 1> kMoves = {{
    {0, 0, 0, 0},
    {0, 2, 0, 5},
    {1, 3, 0, 6},
    {2, 4, 0, 7},
    {3, 0, 0, 0},
    {0, 6, 1, 0},
    {5, 7, 2, 0},
    {6, 0, 3, 0},
}};

bool ValidItem(int16_t item) { return item >= 1 && item <= Integrator::kItems; }

// The set's title screen is "TAVRADE" + set name: no set name gives the
// plain title, and any other must be safe in a file name.
bool IsTitleSetName(const char* name) { return name[0] == '\0' || IsSafeSetName(name); }

}  // namespace

Integrator::Integrator(WindowManager* windowManager, int16_t x, int16_t y, int16_t width, int16_t height)
    : ControlWindow(windowManager, x, y, width, height), windowManager(windowManager) {
  // The title's files are read in ShowTitle, which knows whether the
  // student's set has a title of its own: each is read once.
  titleScreen = BuildFixedScreen("Tavriad", 11, nullptr, nullptr, titlePath);
  // The caption ends in a dash because the student's name follows it as the suffix.
  panelScreen = BuildFixedScreen("Tavriad - ", 13, "CONTROL.SCR", "CONTROL.BSC", panelPath);
  creditsScreen = BuildFixedScreen("Credits", 13, "CREDITS.SCR", "CREDITS.BSC", creditsPath);
  exitScreen = BuildFixedScreen("Thanks for playing", 2, "EXIT.SCR", "EXIT.BSC", exitPath);
}

// The path is emptied before the window is made, so the slot put in `path` later brings up this
// screen without the ones built earlier. The panel owns the returned window until its destructor
// deletes it.
FileScreen* Integrator::BuildFixedScreen(const char* screenTitle, int16_t screenColour, const char* textName,
                                         const char* imageName, int16_t& path) {
  ClearPath();
  auto* screen = new FileScreen(windowManager, kScreenX, kScreenY, kScreenWidth, kScreenHeight);
  screen->frameStyle = 2;
  screen->fullRedraw = 1;
  screen->SetOwnTitle(screenTitle);
  screen->colour = screenColour;
  screen->titleColour = screenColour;
  if (screenColour == 13) screen->suffixColour = 11;
  screen->Load(textName, imageName);
  screen->Show();
  path = StorePath();
  return screen;
}

Integrator::~Integrator() {
  // Nothing may walk the chains while their windows go.
  ClearPath();
  // Resume sets a pointer to null after deleting its window, so a sub-screen already closed is not
  // deleted twice here.
  delete errorBox;
  delete practice;
  delete level3;
  delete level2;
  delete level1;
  delete scoreScreen;
  delete restartScreen;
  delete nameScreen;
  delete exitScreen;
  delete creditsScreen;
  delete panelScreen;
  delete titleScreen;
}

void Integrator::ShowTitle() {
  // The plain title stands where the set has none of its own, or where a
  // student file holds a level or difficulty outside the settings table.
  bool loaded = false;
  if (Student* student = Student::Current()) {
    if (const LevelSettings* settings = student->CurrentSettings();
        settings != nullptr && IsTitleSetName(settings->setName)) {
      char textName[80], imageName[80];
      std::snprintf(textName, sizeof textName, "TAVRADE%s.SCR", settings->setName);
      std::snprintf(imageName, sizeof imageName, "TAVRADE%s.BSC", settings->setName);
      // A set named A gives TAVRADEA.SCR and TAVRADEA.BSC. When Load reports failure, `loaded`
      // stays false and the plain title is read below.
      loaded = titleScreen->Load(textName, imageName);
    }
  }
  if (!loaded) titleScreen->Load("TAVRADE.SCR", "TAVRADE.BSC");
  titleRunning = 1;
  titleScreen->Run(this);
  RestorePath(titlePath);
}

// Ignores numbers outside 1 to 7, among them the 0 that stands for no move. This keeps `selected`
// a valid index for kMoves, which the Move functions read without a check.
void Integrator::Select(int16_t item) {
  if (!ValidItem(item)) return;
  selected = item;
  panelScreen->Load(kMenuFiles[static_cast<size_t>(item)].text, kMenuFiles[static_cast<size_t>(item)].image);
  panelScreen->MarkDirty();
}

// Levels count from 0 and items from 1: level 2 highlights item 3, and 3, the practice area,
// highlights item 4. No student, or a level outside 0 to 3, gives the first item.
void Integrator::HighlightByLevel() {
  const Student* student = Student::Current();
  const int16_t level = student != nullptr ? student->Level : 0;
  Select(level >= 0 && level <= 3 ? static_cast<int16_t>(level + 1) : int16_t{kLevel1Item});
}

void Integrator::MoveUp() { Select(kMoves[static_cast<size_t>(selected)].up); }
void Integrator::MoveDown() { Select(kMoves[static_cast<size_t>(selected)].down); }
void Integrator::MoveLeft() { Select(kMoves[static_cast<size_t>(selected)].left); }
void Integrator::MoveRight() { Select(kMoves[static_cast<size_t>(selected)].right); }

void Integrator::HandleKey(Application*, int16_t key) {
  key = AsciiUpper(key);
  switch (key) {
    // The window results double as key codes: 13 is Enter and 27 is Esc.
    case kResultDone:
      Activate();
      break;
    // Esc and X only move the highlight to the exit item; Enter must follow before ShowExit runs.
    case kResultCancelled:
    case 'X':
      Select(kExitItem);
      break;
    case '1':
      Select(kLevel1Item);
      break;
    case '2':
      Select(kLevel2Item);
      break;
    case '3':
      Select(kLevel3Item);
      break;
    case '4':
    case 'P':
      Select(kPracticeItem);
      break;
    case 'C':
      Select(kScoreItem);
      break;
    case 'S':
      Select(kRestartItem);
      break;
    case platform::kKeyUp:
      MoveUp();
      break;
    case platform::kKeyDown:
      MoveDown();
      break;
    case platform::kKeyLeft:
      MoveLeft();
      break;
    case platform::kKeyRight:
      MoveRight();
      break;
    default:
      break;  // F1 and every other key: nothing
  }
}

void Integrator::HandleTime(Application* app, int32_t time) {
  // While another screen covers the menu, panelActive is 0 and the clock does not reach the panel
  // screen.
  if (panelActive) panelScreen->HandleTime(app, time);
}

void Integrator::Activate() {
  switch (selected) {
    case kLevel1Item:
      ShowLevel1();
      break;
    case kLevel2Item:
      ShowLevel2();
      break;
    case kLevel3Item:
      ShowLevel3();
      break;
    case kPracticeItem:
      ShowPractice();
      break;
    case kScoreItem:
      ShowScore();
      break;
    case kRestartItem:
      ShowRestart();
      break;
    case kExitItem:
      ShowExit();
      break;
    default:
      break;
  }
}

// Comes before the new window is built: it stops the menu's clock and takes the menu's windows off
// the current path, so that they do not mix with those of the window to come.
void Integrator::BeginSubScreen() {
  panelActive = 0;
  ClearPath();
}

// All sub-screens share the one slot subScreenPath, so a second may open only after Resume has
// released the first. Callers set their running flag after this returns; a window that finished
// inside Run would find no branch in Resume.
int16_t Integrator::OpenSubScreen(Window* window, int16_t windowColour, const char* windowTitle) {
  window->frameStyle = 2;
  window->fullRedraw = 1;
  if (windowColour != kOwnColours) {
    window->colour = windowColour;
    window->titleColour = windowColour;
  }
  window->title = windowTitle;
  window->Show();
  window->Run(this);
  subScreenPath = StorePath();
  return subScreenPath;
}

void Integrator::CheckDialogPath(int16_t slot) {
  if (slot < 0) ReportFault("Failed to set the GamePath");
}

// Returns while the box is still open. What follows belongs in Resume, which deletes the box when
// it closes. The box has a slot of its own, errorBoxPath, apart from that of the sub-screens.
void Integrator::OpenErrorBox(int16_t x, int16_t y, int16_t width, int16_t height, const char* boxTitle,
                              std::initializer_list<const char*> lines) {
  BeginSubScreen();
  errorBox = new ErrorBox(windowManager, x, y, width, height);
  errorBox->Open(this, kHoldOnColour, boxTitle, lines);
  errorBoxPath = StorePath();
  errorBoxRunning = 1;
}

// MaxLevel counts from 0, so a student at 1 may enter level 2, which needs 1, but not level 3,
// which needs 2. On false the box is already open and the caller must return without opening
// anything; having no student also gives false.
bool Integrator::GateOpen(int16_t neededMaxLevel, const char* line1, const char* line2) {
  const Student* student = Student::Current();
  if (student != nullptr && student->MaxLevel >= neededMaxLevel) return true;
  OpenErrorBox(25, 9, 30, 4, "Hold on", {line1, line2});
  return false;
}

// Without a student there is nothing to save, and that counts as success.
bool Integrator::SaveStudent() {
  Student* student = Student::Current();
  return student == nullptr || student->Save();
}

void Integrator::ShowSaveFailure() {
  const Student* student = Student::Current();
  if (student == nullptr) return;
  // The box leaves only itself on the path: the menu it opens over is
  // painted first, or the closed window would stay behind it.
  windowManager->Run();
  BeginSubScreen();
  errorBox = OpenNotSavedBox(windowManager, this, "Your progress could not be saved in", student->fileName,
                             student->SaveError().c_str());
  errorBoxPath = StorePath();
  errorBoxRunning = 1;
}

// True means that a box is open and the caller must not go on itself: startAfterBox has Resume
// call StartAfterTitle once the box closes.
bool Integrator::ShowLoadTrouble() {
  const Student* student = Student::Current();
  if (student == nullptr || student->LoadTrouble() == Student::FileTrouble::kNone) return false;
  std::string fate;
  if (student->LoadTrouble() == Student::FileTrouble::kUnreadable) {
    fate = "It is left as it is, and your progress is not saved in it.";
  } else if (student->BackupNameTaken()) {
    // The copy would go over a file of its own: the saves fail until it goes.
    fate = student->BackupName() + " already exists: move it away, or no progress is saved.";
  } else {
    fate = "Its content is kept in " + student->BackupName() + " before your progress is saved.";
  }
  OpenErrorBox(6, 9, 70, 7, "Not read",
               {"Your progress could not be read from", student->fileName, student->LoadError().c_str(), "",
                fate.c_str()});
  startAfterBox = 1;
  return true;
}

void Integrator::StartAfterTitle() {
  Student* student = Student::Current();
  // A student without a name is asked for it first; the menu then comes from the name branch of
  // Resume.
  if (student != nullptr && student->StudentName[0] != '\0') {
    // The field itself, so that the caption follows a later change.
    panelScreen->suffix = student->StudentName;
    panelScreen->fullRedraw = 1;
    panelActive = 1;
    RestorePath(panelPath);
  } else {
    ShowName();
  }
}

void Integrator::ShowName() {
  BeginSubScreen();
  nameScreen = new NameScreen(windowManager, 18, 9, 43, 8);
  OpenSubScreen(nameScreen, kDialogColour, "Enter your name");
  nameRunning = 1;
}

// Level 1 is always open.
void Integrator::ShowLevel1() {
  BeginSubScreen();
  level1 = new PlayWindow(windowManager, kScreenX, kScreenY, kScreenWidth, kScreenHeight);
  level1Exists = 1;
  OpenSubScreen(level1, kOwnColours, "Tavrion/DOS - Typing tutor");
  level1Running = 1;
}

// Levels 2 and 3 and the practice area open behind their gates.
void Integrator::ShowLevel2() {
  if (!GateOpen(1, "You must complete level 1", "before starting level 2")) return;
  BeginSubScreen();
  level2 = new Level2(windowManager, kScreenX, kScreenY, kScreenWidth, kScreenHeight);
  level2Exists = 1;
  OpenSubScreen(level2, kOwnColours, kLevelTitle);
  level2Running = 1;
}

void Integrator::ShowLevel3() {
  if (!GateOpen(2, "You must complete level 2", "before starting level 3")) return;
  BeginSubScreen();
  level3 = new Level3(windowManager, kScreenX, kScreenY, kScreenWidth, kScreenHeight);
  level3Exists = 1;
  OpenSubScreen(level3, kOwnColours, kLevelTitle);
  level3Running = 1;
}

void Integrator::ShowPractice() {
  if (!GateOpen(3, "You must complete level 3", "before doing your practice")) return;
  BeginSubScreen();
  practice = new Practice(windowManager, kScreenX, kScreenY, kScreenWidth, kScreenHeight);
  practiceExists = 1;
  OpenSubScreen(practice, kOwnColours, kLevelTitle);
  practiceRunning = 1;
}

void Integrator::ShowScore() {
  BeginSubScreen();
  scoreScreen = new ScoreScreen(windowManager, 18, 8, 43, 12);
  CheckDialogPath(OpenSubScreen(scoreScreen, kDialogColour, "Print Certificates"));
  scoreRunning = 1;
}

void Integrator::ShowRestart() {
  BeginSubScreen();
  restartScreen = new RestartScreen(windowManager, 13, 9, 54, 9);
  CheckDialogPath(OpenSubScreen(restartScreen, kDialogColour, "Set Up"));
  restartRunning = 1;
}

void Integrator::ShowExit() {
  // The farewell says that the progress is saved: it shows only after a
  // save that worked. Otherwise the box tells why, and the credits follow.
  if (!SaveStudent()) {
    ShowSaveFailure();
    creditsAfterBox = 1;
    return;
  }
  panelActive = 0;
  // This screen was built in the constructor, so it is only run and its path restored; Resume has
  // nothing to delete afterwards.
  exitRunning = 1;
  exitScreen->Run(this);
  RestorePath(exitPath);
}

void Integrator::ShowCredits() {
  // Resume tests exitRunning before creditsRunning: left set, it would bring the credits up again
  // instead of ending the program. After a failed save the farewell never ran and the flag is
  // already 0.
  exitRunning = 0;
  creditsRunning = 1;
  creditsScreen->Run(this);
  RestorePath(creditsPath);
}

void Integrator::BackToMenu() {
  panelActive = 1;
  RestorePath(panelPath);
  panelScreen->Show();
}

// Runs inside the level's own Finish, so the level must not touch its members once that call
// returns. The path is released and cleared before the deletion so that no chain still leads to
// the window. The pointer and both flags are references, which lets one function reset the fields
// of whichever level ended.
void Integrator::ReturnFromLevel(Window*& window, int16_t& exists, int16_t& running) {
  running = 0;
  ReleasePath(subScreenPath);
  if (exists) {
    ClearPath();
    delete window;
    window = nullptr;
    exists = 0;
  }
  // Saved after the deletion: the practice area writes its story place
  // into the record as it goes.
  const bool saved = SaveStudent();
  HighlightByLevel();
  BackToMenu();
  // Comes last, because BackToMenu would put the menu's path in place of the box's.
  if (!saved) ShowSaveFailure();
}

// At most one running flag is set at a time, and its branch clears it before the next screen sets
// another. The result matters only to the set-up dialog; the other screens lead to the same place
// after Enter and Esc.
void Integrator::Resume(WindowResult result) {
  Student* student = Student::Current();
  if (titleRunning) {
    titleRunning = 0;
    HighlightByLevel();
    if (!ShowLoadTrouble()) StartAfterTitle();
  } else if (nameRunning) {
    nameRunning = 0;
    ReleasePath(subScreenPath);
    ClearPath();
    delete nameScreen;
    nameScreen = nullptr;
    if (student != nullptr) panelScreen->suffix = student->StudentName;
    panelScreen->fullRedraw = 1;
    BackToMenu();
  } else if (errorBoxRunning) {
    errorBoxRunning = 0;
    ReleasePath(errorBoxPath);
    ClearPath();
    delete errorBox;
    errorBox = nullptr;
    // Two flags remember what the box interrupted: a failed save on the way out leads to the
    // credits, and a student file that was not read leads on to the start. With neither set, as
    // after a closed gate, the menu returns. Each is cleared here so that a later box does not
    // follow it again.
    if (creditsAfterBox) {
      creditsAfterBox = 0;
      panelActive = 0;
      ShowCredits();
    } else if (startAfterBox) {
      startAfterBox = 0;
      StartAfterTitle();
    } else {
      BackToMenu();
    }
  } else if (level1Running) {
    ReturnFromLevel(level1, level1Exists, level1Running);
  } else if (level2Running) {
    ReturnFromLevel(level2, level2Exists, level2Running);
  } else if (level3Running) {
    ReturnFromLevel(level3, level3Exists, level3Running);
  } else if (practiceRunning) {
    ReturnFromLevel(practice, practiceExists, practiceRunning);
  } else if (restartRunning) {
    // Saves whether the settings were accepted or not, but a failure is shown only when the dialog
    // is gone and the menu is back.
    const bool saved = SaveStudent();
    restartRunning = 0;
    ReleasePath(subScreenPath);
    ClearPath();
    delete restartScreen;
    restartScreen = nullptr;
    // Only accepted settings move the highlight to the new level.
    if (result == kResultDone) HighlightByLevel();
    BackToMenu();
    if (!saved) ShowSaveFailure();
  } else if (scoreRunning) {
    scoreRunning = 0;
    ReleasePath(subScreenPath);
    ClearPath();
    delete scoreScreen;
    scoreScreen = nullptr;
    BackToMenu();
  } else if (exitRunning) {
    ShowCredits();
  } else if (creditsRunning) {
    creditsRunning = 0;
    // The credits are the last screen, so no path is restored and only the quit flag is raised.
    if (Application* app = Application::Instance()) app->quit = 1;
  }
}
