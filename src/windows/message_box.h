// Small modal windows with a few centred lines: a yes/no question and an
// error message.
#pragma once

#include <array>
#include <cstdint>

#include "windows/window.h"

class YesNoBox : public Window {
 public:
  static constexpr int16_t kMaxLines = 10;

  YesNoBox(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height);
  ~YesNoBox() override;

  // Line index (0..9) in the window's current colour; others are ignored.
  void SetLine(int16_t index, const char* text);

  void HandleKey(Application* app, int16_t key) override;
  void Draw() override;

  char lines[kMaxLines][80] = {};
  std::array<int16_t, kMaxLines> lineColours{};
  int16_t lineCount = 0;
  int16_t escResult = kResultCancelled;
  int16_t enterResult = kResultDone;
};

class ErrorBox : public Window {
 public:
  static constexpr int16_t kMaxLines = 10;

  ErrorBox(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height);
  ~ErrorBox() override;

  void SetLine(int16_t index, const char* text);

  void HandleKey(Application* app, int16_t key) override;
  void Draw() override;

  char lines[kMaxLines][80] = {};
  int16_t lineCount = 0;
};
