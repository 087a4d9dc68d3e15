// From the PC text attribute to the colours a terminal can show.
// Pure functions, so they can be checked without a terminal.
#pragma once

#include <cstdint>

namespace platform::terminal {

// How many colours the terminal offers.
enum class ColourDepth : uint8_t { None, Eight, Sixteen, Palette256 };

ColourDepth DepthFor(bool hasColours, int colours);

// PC colour number (0-15: black, blue, green, cyan, red, magenta, brown, light
// grey, then the bright ones) to the terminal's (ANSI) colour number: the red and blue
// bits swap places, brightness stays bit 3.
int DosToAnsiColour(int dos);

// PC colour number to the 256-colour index nearest to the CGA palette
// (0xAA and 0x55 steps); indices 16-255 are fixed, unlike 0-15, which users
// often re-theme.
int DosTo256Colour(int dos);

// How one attribute shows on the terminal.
struct TerminalStyle {
  int16_t foreground = -1;  // ANSI colour number; -1 with no colours
  int16_t background = -1;
  bool bold = false;     // bright foreground on an 8-colour terminal
  bool blink = false;    // attribute bit 7
  bool reverse = false;  // a coloured background on a terminal without colours
};

// Attribute byte: background (bits 4-6) x 16 + foreground (bits 0-3), bit 7
// blinks.
TerminalStyle StyleForAttribute(uint8_t attribute, ColourDepth depth);

}  // namespace platform::terminal
