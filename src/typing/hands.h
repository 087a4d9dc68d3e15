// Drawings of the two hands: the finger that types the next key is filled
// in its colour, with the key's character above it and a " SHIFT " marker
// when the key needs shift.
#pragma once

#include <cstdint>

#include "typing/keyboard.h"
#include "windows/window.h"

class Selector;

// What both hands share; hand is 0 for the left, 1 for the right.
class HandWindow : public Window {
 public:
  HandWindow(int16_t hand, WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height);

  // Fills the finger that types ch when this hand types it, else none.
  void SetKey(int16_t ch);
  void Draw() override;

  int16_t finger = -1;  // 0 thumb to 4 little; -1 none
  int16_t key = kNoKey;
  const Selector* keySelector = nullptr;  // set by the level
  int16_t shift = 0;

 private:
  int16_t hand_;
};

class LeftHand : public HandWindow {
 public:
  LeftHand(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height)
      : HandWindow(0, owner, x, y, width, height) {}
};

class RightHand : public HandWindow {
 public:
  RightHand(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height)
      : HandWindow(1, owner, x, y, width, height) {}
};
