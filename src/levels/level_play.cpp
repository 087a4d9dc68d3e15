#include "levels/level_play.h"

#include "platform/console.h"
#include "platform/screen.h"
#include "typing/selector.h"
#include "windows/window.h"

namespace {
constexpr uint8_t kSky = 0x10;
constexpr uint8_t kGround = 0x20;
constexpr int16_t kGroundRows = 2;
}  // namespace

bool HandleOptionKey(int16_t key, Selector& selector, int16_t& stopOnError, int16_t& skipToEnd) {
  switch (key) {
    case platform::kKeyF1:
      return true;
    case platform::kKeyF2:
      selector.mode = kModeEasy;
      return true;
    case platform::kKeyF3:
      selector.mode = kModeRandom;
      return true;
    case platform::kKeyF4:
      selector.mode = kModeHard;
      return true;
    case platform::kKeyF5:
      stopOnError = stopOnError ? 0 : 1;
      return true;
    case platform::kKeyF6:
      selector.repeats = selector.repeats ? 0 : 1;
      return true;
    case platform::kKeyF10:
      skipToEnd = 1;
      return true;
    default:
      return false;
  }
}

void DrawSkyAndGround(const Window& window) {
  auto& screen = platform::TheScreen();
  const int16_t height = window.Height();
  for (int16_t row = 0; row < height; ++row) {
    screen.SetAttribute(row < height - kGroundRows ? kSky : kGround);
    window.GotoXY(0, row);
    for (int16_t col = 0; col < window.Width(); ++col) screen.PutChar(' ');
  }
}
