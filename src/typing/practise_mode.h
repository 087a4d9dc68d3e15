// The practise mode of a selector and the labels the levels show for it.
#pragma once

#include <cstdint>
#include <string>

using PractiseMode = int16_t;
inline constexpr PractiseMode kModeRandom = 0;
inline constexpr PractiseMode kModeEasy = 1;
inline constexpr PractiseMode kModeHard = 2;

// "Random", "Easy practise", "Hard practise", or "<unknown>".
const char* PractiseModeName(PractiseMode mode);
// "<> " or three blanks for the marker, then "(   repeats) " or
// "(no repeats) ".
std::string OptionsLabelText(int16_t marker, int16_t repeats);
