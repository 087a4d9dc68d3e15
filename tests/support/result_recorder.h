// A caller window that records the results its modal children hand back.
#pragma once

#include <vector>

#include "windows/window.h"

class ResultRecorder : public Window {
 public:
  explicit ResultRecorder(WindowManager* manager) : Window(manager, 1, 1, 1, 1) {}
  void Resume(WindowResult result) override { results.push_back(result); }
  std::vector<WindowResult> results;
};
