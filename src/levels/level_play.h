// What the game levels' play screens share besides level_common: the option
// keys that every level reads during play, and the level's own background
// under its full-size screens.
#pragma once

#include <cstdint>

class Selector;
class Window;

// F2, F3 and F4 set the practise mode (easy, random, hard), F5 toggles
// stopping on errors, F6 the selector's repeats, F10 asks for the
// completion page after the current exercise. F1 does nothing. True when
// the key was one of F1 to F10's options, so it is not a typed character.
bool HandleOptionKey(int16_t key, Selector& selector, int16_t& stopOnError, int16_t& skipToEnd);

// Blue rows, with the last two green; it shows only until a screen is
// painted over it.
void DrawSkyAndGround(const Window& window);
