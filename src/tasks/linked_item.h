// A named item of a ring.
#pragma once

class LinkedItem {
 public:
  explicit LinkedItem(const char* name);
  void SetNext(LinkedItem* item) { next = item; }

  char name[20] = {};
  LinkedItem* next;  // a new item is a ring of one
};
