// Keeps every window in one list in creation order and redraws the dirty
// ones: each window after the first repainted one is repainted in full, so
// later windows always lie on top.
#pragma once

#include <cstdint>

#include "tasks/task.h"

class Kernel;
class Window;

class WindowManager : public Task {
 public:
  WindowManager(Kernel* kernel, const char* name);
  ~WindowManager() override;

  void Add(Window* window);
  void RequestClear() { clearRequest = 1; }
  // The redraw pass.
  void Run() override;
  // Whether a visible window in the walked list is dirty.
  bool AnyVisibleDirty() const;

  Window* head = nullptr;
  int16_t clearRequest = 0;
};
