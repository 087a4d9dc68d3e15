// Steps around a ring of tasks.
#pragma once

#include <cstdint>

#include "tasks/task.h"

class Kernel : public Task {
 public:
  explicit Kernel(const char* name);
  ~Kernel() override;

  void AddTask(Task* task);
  bool IsRunning() const { return steps != 0 && current != nullptr; }
  void Run() override;
  void RunAll();
  void Stop() { steps = 0; }
  void ListTasks();

  int16_t steps = -1;  // -1 without limit, n steps left, 0 stopped
  Task* current = nullptr;
};
