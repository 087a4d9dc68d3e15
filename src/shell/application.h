// The top object of the running program: the window manager, the main
// panel, the focus window and the one event loop.
#pragma once

#include <cstdint>

#include "shell/event.h"

class EventManager;
class Integrator;
class Kernel;
class Window;
class WindowManager;

// How long an idle turn that follows an idle turn waits while a visible
// window keeps itself dirty and the screen really changes (the animated
// figures). Keys handled for this long without an idle turn get a redraw
// pass of their own, so that a flood of keys does not freeze the screen.
inline constexpr int kFrameIntervalMs = 50;

class Application {
 public:
  Application();
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  static Application* Instance();

  int Run();
  void HandleEvent(const Event& event);
  void Idle(const Event& event);

  Kernel* kernel = nullptr;
  EventManager* eventManager = nullptr;
  Integrator* mainPanel = nullptr;
  Window* focus = nullptr;
  int16_t quit = 0;
  WindowManager* windowManager = nullptr;

 private:
  // The window manager's redraw pass, noting whether it changed any cell.
  void RedrawPass();

  // Whether the last redraw pass painted other cells than it found: a
  // window that keeps itself dirty but paints the same cells again (the
  // hero of level 2 standing still) is no animation.
  bool lastPassChangedCells_ = false;
};

// Cursor shapes.
void HideCursor();
void RestoreCursor();
void NormalCursor();
void SolidCursor();
