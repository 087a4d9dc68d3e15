// A named task of a kernel's ring.
#pragma once

#include "tasks/linked_item.h"

class Task : public LinkedItem {
 public:
  explicit Task(const char* name) : LinkedItem(name) {}
  virtual ~Task() = default;
  virtual void Run() {}
  Task* NextTask() const { return static_cast<Task*>(next); }
};
