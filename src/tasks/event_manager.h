// Reads events and hands them to the handlers of a stack of contexts.
#pragma once

#include <array>

#include "shell/event.h"
#include "tasks/task.h"

class Kernel;

using EventHandler = void (*)(const Event&);

class EventContext {
 public:
  explicit EventContext(EventContext* parent) : parent(parent) {}
  void ClearHandlers() { handlers.fill(nullptr); }
  // Types outside 0 to 2 are ignored.
  void SetHandler(int type, EventHandler handler);
  // The context's own handler for the type, else its parent's, else none.
  EventHandler FindHandler(int type) const;

  EventContext* parent;
  std::array<EventHandler, 3> handlers{};
};

class EventManager : public Task {
 public:
  EventManager(Kernel* kernel, const char* name);
  ~EventManager() override;

  void PushContext();
  void PopContext();
  void SetHandler(int type, EventHandler handler);
  void Dispatch(const Event& event);
  void Run() override;

  Kernel* kernel;
  EventContext* top = nullptr;
};
