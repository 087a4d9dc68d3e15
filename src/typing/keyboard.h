// The drawn keyboard: the keyboard's rows with the next key's cap
// overprinted in the colour of the finger that types it. The levels keep it
// current but never show it.
#pragma once

#include <cstdint>

#include "windows/window.h"

class Selector;

// The value of key that stands for no key: it matches no cell and no row.
inline constexpr int16_t kNoKey = 0x7645;

// FingerColour of the hand and finger that type ch in the selector's course.
int16_t KeyColour(const Selector& selector, int16_t ch);

class KeyBoard : public Window {
 public:
  KeyBoard(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height);

  void SetKey(int16_t ch);
  void Draw() override;

  int16_t highlight = 1;
  int16_t key = kNoKey;
  const Selector* keySelector = nullptr;  // set by the level
};
