// The box that asks for the student's name: one input line, Backspace to
// correct, Enter to store the name in the student record, Esc to leave it.
#pragma once

#include <cstdint>

#include "windows/window.h"

class NameScreen : public Window {
 public:
  // The longest name a name field can hold.
  static constexpr int16_t kLongestName = 79;

  NameScreen(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height);
  ~NameScreen() override;

  void HandleKey(Application* app, int16_t key) override;
  void Draw() override;

  void AddChar(char character);
  void DeleteChar();
  void Accept();

  char name[80] = {};
  int16_t length = 0;
  int16_t maxLength = 0;
};
