#include "platform/terminal/colour_mapping.h"

#include <array>
#include <cstddef>

namespace platform::terminal {

ColourDepth DepthFor(bool hasColours, int colours) {
  if (!hasColours || colours < 8) return ColourDepth::None;
  if (colours >= 256) return ColourDepth::Palette256;
  if (colours >= 16) return ColourDepth::Sixteen;
  return ColourDepth::Eight;
}

int DosToAnsiColour(int dos) {
  dos &= 15;
  return (dos & 0b1010) | ((dos & 1) << 2) | ((dos & 4) >> 2);
}

int DosTo256Colour(int dos) {
  // The 6x6x6 cube (levels 0, 95, 135, 175, 215, 255) holds 0xAA as 175 and
  // 0x55 as 95; the greys come closer from the grey ramp (8 + 10 n).
  static constexpr std::array<int, 16> kNearest = {
      16,   // black      000000
      19,   // blue       0000AA
      34,   // green      00AA00
      37,   // cyan       00AAAA
      124,  // red        AA0000
      127,  // magenta    AA00AA
      130,  // brown      AA5500
      248,  // light grey AAAAAA (168)
      240,  // dark grey  555555 (88)
      63,   // light blue 5555FF
      83,   // light green
      87,   // light cyan
      203,  // light red
      207,  // light magenta
      227,  // yellow     FFFF55
      231,  // white
  };
  return kNearest[static_cast<std::size_t>(dos & 15)];
}

TerminalStyle StyleForAttribute(uint8_t attribute, ColourDepth depth) {
  const int fg = attribute & 0x0F;
  const int bg = (attribute >> 4) & 0x07;
  TerminalStyle cell;
  cell.blink = (attribute & 0x80) != 0;
  switch (depth) {
    case ColourDepth::Palette256:
      cell.foreground = static_cast<int16_t>(DosTo256Colour(fg));
      cell.background = static_cast<int16_t>(DosTo256Colour(bg));
      break;
    case ColourDepth::Sixteen:
      cell.foreground = static_cast<int16_t>(DosToAnsiColour(fg));
      cell.background = static_cast<int16_t>(DosToAnsiColour(bg));
      break;
    case ColourDepth::Eight:
      cell.foreground = static_cast<int16_t>(DosToAnsiColour(fg & 7));
      cell.background = static_cast<int16_t>(DosToAnsiColour(bg));
      cell.bold = (fg & 8) != 0;
      break;
    case ColourDepth::None:
      cell.bold = (fg & 8) != 0;
      cell.reverse = bg != 0;
      break;
  }
  return cell;
}

}  // namespace platform::terminal
