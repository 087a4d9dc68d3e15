/*
 * Holds the windows in a linked list and, on each run of its task, redraws those both visible and
 * dirty from the oldest to the newest.
 */
#include "windows/window_manager.h"

#include "platform/screen.h"
#include "tasks/kernel.h"
#include "windows/window.h"

WindowManager::WindowManager(Kernel* kernel, const char* name) : Task(name) {
  if (kernel != nullptr) kernel->AddTask(this);
}

WindowManager::~WindowManager() = default;

void WindowManager::Add(Window* window) {
  // Add a window only once: resetting next on one already listed would cut off those after it.
  window->next = nullptr;
  if (head == nullptr) {
    head = window;
    return;
  }
  Window* last = head;
  while (last->next != nullptr) last = last->next;
  last->next = window;
}

void WindowManager::Run() {
  bool repaintRest = false;
  if (clearRequest) {
    auto& screen = platform::TheScreen();
    screen.SetAttribute(7);
    screen.Clear();
    clearRequest = 0;
    repaintRest = true;
  }
  for (Window* w = head; w != nullptr; w = w->next) {
    if (repaintRest) w->MarkDirty();
    if (w->dirty && w->visible) {
      // Cleared before drawing, so a MarkDirty made while drawing holds for the next pass. A
      // hidden window keeps its mark until shown.
      w->dirty = 0;
      if (repaintRest || w->fullRedraw) {
        w->Repaint();
      } else {
        w->Draw();
      }
      repaintRest = true;
    }
  }
}

bool WindowManager::AnyVisibleDirty() const {
  for (const Window* w = head; w != nullptr; w = w->next) {
    if (w->dirty && w->visible) return true;
  }
  return false;
}
