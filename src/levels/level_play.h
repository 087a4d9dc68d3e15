// What the game levels' play screens share besides level_common: the option
// keys that every level reads during play, and the level's own background
// under its full-size screens.
#pragma once

#include <cstdint>

#include "platform/console.h"
#include "typing/practise_mode.h"

class Window;

// F2, F3 and F4 set the practise mode (easy, random, hard), F5 toggles
// stopping on errors, F6 the selector's repeats, F10 asks for the
// completion page after the current exercise. F1 does nothing. True when
// the key was one of F1 to F10's options, so it is not a typed character.
// A template because the word selector keeps a mode and repeats of its own.
template <typename SelectorType>
bool HandleOptionKey(int16_t key, SelectorType& selector, int16_t& stopOnError, int16_t& skipToEnd) {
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

// Blue rows, with the last two green; it shows only until a screen is
// painted over it.
void DrawSkyAndGround(const Window& window);
