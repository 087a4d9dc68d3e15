// The main panel: the title screen, the name box, the menu of seven items
// and the windows they open, the farewell and credits screens. Every window
// it opens runs with the panel as caller, and each return arrives in Resume,
// which tidies up, saves the student file where it must and brings the menu
// back.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "windows/control_window.h"

class ErrorBox;
class FileScreen;
class NameScreen;
class RestartScreen;

class Integrator : public ControlWindow {
 public:
  // The menu items.
  enum Item : int16_t {
    kLevel1Item = 1,
    kLevel2Item,
    kLevel3Item,
    kPracticeItem,
    kScoreItem,
    kRestartItem,
    kExitItem,
  };
  static constexpr int16_t kItems = 7;
  // The title of the levels' and the practice area's windows.
  static constexpr const char* kLevelTitle = "Tavrion/DOS - Typing tutor";

  Integrator(WindowManager* windowManager, int16_t x, int16_t y, int16_t width, int16_t height);
  ~Integrator() override;

  void Start() override { ShowTitle(); }
  void Resume(WindowResult result) override;
  void HandleKey(Application* app, int16_t key) override;
  void HandleTime(Application* app, int32_t time) override;

  void ShowTitle();
  void ShowName();
  void ShowLevel1();
  void ShowLevel2();
  void ShowLevel3();
  void ShowPractice();
  void ShowScore();
  void ShowRestart();
  void ShowExit();
  void ShowCredits();

  // Runs the show operation of the highlighted item.
  void Activate();
  void Select(int16_t item);
  void SelectLevel1() { Select(kLevel1Item); }
  void SelectLevel2() { Select(kLevel2Item); }
  void SelectLevel3() { Select(kLevel3Item); }
  void SelectPractice() { Select(kPracticeItem); }
  void SelectScore() { Select(kScoreItem); }
  void SelectRestart() { Select(kRestartItem); }
  void SelectExit() { Select(kExitItem); }
  void MoveUp();
  void MoveDown();
  void MoveLeft();
  void MoveRight();
  // Highlights the item of the student's current level.
  void HighlightByLevel();

  WindowManager* windowManager;
  FileScreen* titleScreen = nullptr;
  int16_t titlePath = -1;
  int16_t titleRunning = 0;
  FileScreen* panelScreen = nullptr;
  int16_t panelPath = -1;
  int16_t panelActive = 0;
  // The level windows (PlayWindow, Level2, Level3, Practice) while they exist.
  Window* level1 = nullptr;
  int16_t level1Exists = 0;
  int16_t subScreenPath = -1;
  int16_t level1Running = 0;
  Window* level2 = nullptr;
  int16_t level2Exists = 0;
  int16_t level2Running = 0;
  Window* level3 = nullptr;
  int16_t level3Exists = 0;
  int16_t level3Running = 0;
  Window* practice = nullptr;
  int16_t practiceExists = 0;
  int16_t practiceRunning = 0;
  NameScreen* nameScreen = nullptr;
  int16_t nameRunning = 0;
  RestartScreen* restartScreen = nullptr;
  int16_t restartRunning = 0;
  // The certificate chooser (ScoreScreen) while it exists.
  Window* scoreScreen = nullptr;
  int16_t scoreRunning = 0;
  int16_t selected = kLevel1Item;
  FileScreen* creditsScreen = nullptr;
  int16_t creditsPath = -1;
  int16_t creditsRunning = 0;
  FileScreen* exitScreen = nullptr;
  int16_t exitPath = -1;
  int16_t exitRunning = 0;
  ErrorBox* errorBox = nullptr;
  int16_t errorBoxPath = -1;
  int16_t errorBoxRunning = 0;
  // The box of a failed save on the way out: the credits follow it.
  int16_t creditsAfterBox = 0;
  // The box of a student file that gave no record: the name box or the
  // menu follows it, as after the title.
  int16_t startAfterBox = 0;

 private:
  FileScreen* BuildFixedScreen(const char* title, int16_t screenColour, const char* textName,
                               const char* imageName, int16_t& path);
  // A sub-screen hangs alone after the panel: the path is cleared before its
  // window is created. OpenSubScreen dresses the window, shows it, runs it
  // and stores its path in subScreenPath, which it returns. A colour below 0
  // leaves the window's own colours.
  void BeginSubScreen();
  int16_t OpenSubScreen(Window* window, int16_t windowColour, const char* windowTitle);
  // Whether the student may open an item that needs the given MaxLevel;
  // otherwise the "Hold on" box explains why.
  bool GateOpen(int16_t neededMaxLevel, const char* line1, const char* line2);
  // An error box with the lines from its second row on.
  void OpenErrorBox(int16_t x, int16_t y, int16_t width, int16_t height, const char* boxTitle,
                    std::initializer_list<const char*> lines);
  // Saves the student record; false when that failed (ShowSaveFailure then
  // tells why, in a box over the menu).
  bool SaveStudent();
  void ShowSaveFailure();
  // After the title: a box when the student file could not be read or made
  // sense of (true then; the start goes on when it closes).
  bool ShowLoadTrouble();
  // The name box when the record holds no name, else the menu.
  void StartAfterTitle();
  void CheckDialogPath(int16_t slot);
  // The common end of every return to the menu.
  void BackToMenu();
  void ReturnFromLevel(Window*& window, int16_t& exists, int16_t& running);
};
