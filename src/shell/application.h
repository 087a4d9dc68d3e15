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
// window keeps itself dirty (the animated figures).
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
};

// Cursor shapes.
void HideCursor();
void RestoreCursor();
void NormalCursor();
void SolidCursor();
