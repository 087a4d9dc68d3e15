// Small modal windows with a few centred lines: a yes/no question and an
// error message.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "windows/window.h"

// Dresses a dialog box and shows it: a double frame, window and title in one
// colour, and the title (none when empty).
void ShowDialogBox(Window& box, int16_t colour, const char* title);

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
  // Shows the box with its message from line 1 on and runs it for caller.
  void Open(Window* caller, int16_t boxColour, const char* boxTitle,
            std::initializer_list<const char*> message);

  void HandleKey(Application* app, int16_t key) override;
  void Draw() override;

  char lines[kMaxLines][80] = {};
  int16_t lineCount = 0;
};

// The box that tells of a file the game could not write: what was lost, the
// file's name and the system's reason, under the title "Not saved". Made on
// owner, shown and run for caller, which owns it.
ErrorBox* OpenNotSavedBox(WindowManager* owner, Window* caller, const char* whatWasLost, const char* fileName,
                          const char* reason);
