/*
 * Runs tasks in turn from a linked list, one task per step, with current marking the next to run.
 */
#include "tasks/kernel.h"

#include "platform/console.h"
#include "platform/screen.h"

Kernel::Kernel(const char* name) : Task(name) {}

Kernel::~Kernel() = default;

void Kernel::AddTask(Task* task) {
  if (current == nullptr) {
    current = task;
    return;
  }
  // Inserts right after current: with A current and B next, adding C gives A, C, B.
  task->SetNext(current->next);
  current->SetNext(task);
}

void Kernel::Run() {
  if (!IsRunning()) return;
  if (steps > 0) --steps;
  current->Run();
  // Read after the task has run, so tasks added meanwhile are seen.
  current = current->NextTask();
  if (current == nullptr) {
    platform::TheScreen().Print("Ran out of tasks (NULL)\n");
    steps = 0;
  }
}

void Kernel::RunAll() {
  while (IsRunning()) Run();
}

void Kernel::ListTasks() {
  auto& screen = platform::TheScreen();
  screen.Printf("List of tasks controlled by kernel %s\n", name);
  Task* task = current;
  if (task != nullptr) {
    // The list is expected to lead back to current, which ends the loop.
    do {
      screen.Printf("Task: %s\n", task->name);
      task = task->NextTask();
      if (task == nullptr) {
        screen.Print("--- WARNING - NULL task in list\n");
        break;
      }
    } while (task != current);
  }
  screen.Print("--- Press any key to continue ---");
  platform::WaitAnyKey();
  screen.Print("\n");
}
