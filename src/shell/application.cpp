/*
 * Builds the kernel, the managers and the main panel, then runs the loop that takes one event at a
 * time until quit is set. Keys and ticks go to the focus window, if there is one, while painting
 * is left to idle turns. Each redraw pass notes whether cells changed, and that decides how long
 * the loop may rest.
 */
#include "shell/application.h"

#include "panel/integrator.h"
#include "platform/console.h"
#include "platform/screen.h"
#include "tasks/event_manager.h"
#include "tasks/kernel.h"
#include "windows/window.h"
#include "windows/window_manager.h"

namespace {
Application* instance = nullptr;
}

void HideCursor() { platform::TheScreen().SetCursorShape(platform::CursorShape::Hidden); }
void RestoreCursor() { platform::TheScreen().SetCursorShape(platform::CursorShape::Underline); }
void NormalCursor() { platform::TheScreen().SetCursorShape(platform::CursorShape::Underline); }
void SolidCursor() { platform::TheScreen().SetCursorShape(platform::CursorShape::Block); }

Application* Application::Instance() { return instance; }

Application::Application() {
  // Instance() already gives this object while the parts below are being built, but their pointers
  // are still null until each is assigned.
  instance = this;
  HideCursor();
  quit = 0;
  focus = nullptr;
  kernel = new Kernel("Main");
  eventManager = new EventManager(kernel, "Event manager");
  windowManager = new WindowManager(kernel, "Window manager");
  windowManager->RequestClear();
  mainPanel = new Integrator(windowManager, 2, 2, 78, 22);
  mainPanel->Start();
  mainPanel->frameStyle = 2;
  mainPanel->fullRedraw = 1;
  mainPanel->title = "Tavrion/DOS Typing tutor - Control panel";
  mainPanel->Show();
}

Application::~Application() {
  // The reverse of the order of creation: the panel was given the window manager, and both
  // managers were given the kernel.
  delete mainPanel;
  delete windowManager;
  delete eventManager;
  delete kernel;
  RestoreCursor();
  if (instance == this) instance = nullptr;
}

int Application::Run() {
  // Events keep their order: a waiting key, then a new second, else an idle
  // turn for the redraw pass. An idle turn right after an idle turn waits
  // first, so that the loop rests instead of spinning.
  bool lastWasIdle = false;
  int64_t lastPassMs = platform::Milliseconds();
  while (quit == 0) {
    Event event;
    ReadEvent(event);
    if (event.type == Event::kIdle && lastWasIdle) {
      // Both must hold for the short wait. Otherwise the loop rests until the next second, when a
      // tick is due.
      const bool animating = lastPassChangedCells_ && windowManager->AnyVisibleDirty();
      platform::WaitForKey(animating ? kFrameIntervalMs : platform::MillisecondsToNextSecond());
      // Reads again so that a key or tick that came during the wait is handled in this turn.
      ReadEvent(event);
    }
    lastWasIdle = event.type == Event::kIdle;
    HandleEvent(event);
    const int64_t now = platform::Milliseconds();
    // An idle turn has just painted. If the clock went backwards, measuring restarts here;
    // otherwise the difference would stay negative and hold back the forced pass. With a pass at
    // 1000, a key handled at 1030 paints nothing, but one at 1050 does.
    if (event.type == Event::kIdle || now < lastPassMs) {
      lastPassMs = now;
    } else if (quit == 0 && now - lastPassMs >= kFrameIntervalMs) {
      // Keys keep coming: show what they did without waiting for the end.
      RedrawPass();
      platform::Present();
      lastPassMs = now;
    }
  }
  return 0;
}

void Application::RedrawPass() {
  const uint64_t before = platform::TheScreen().CellChanges();
  windowManager->Run();
  lastPassChangedCells_ = platform::TheScreen().CellChanges() != before;
}

void Application::HandleEvent(const Event& event) {
  switch (event.type) {
    case Event::kIdle:
      Idle(event);
      break;
    case Event::kKey:
      if (focus != nullptr) focus->HandleKey(this, event.key);
      break;
    case Event::kTick:
      if (focus != nullptr) focus->HandleTime(this, event.time);
      break;
    default:
      platform::TheScreen().Printf("%d ---", event.type);
      quit = 1;
  }
}

void Application::Idle(const Event&) { RedrawPass(); }
