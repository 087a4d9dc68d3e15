/*
 * Checks the conversion of DOS text colours and attributes to terminal colours at several colour
 * depths. The 256-colour choices are not compared with a fixed list but with a search: the palette
 * is rebuilt by formula and the entry nearest to each CGA colour is found by squared distance. The
 * other tests use worked values.
 */
#include "platform/terminal/colour_mapping.h"

#include <gtest/gtest.h>

#include <array>

namespace platform::terminal {
namespace {

// Signed channels, so that the differences taken in Distance can go below zero.
struct Rgb {
  int r, g, b;
};

// The CGA palette the game's screens were drawn for.
constexpr std::array<Rgb, 16> kCga = {{{0, 0, 0},
                                       {0, 0, 0xAA},
                                       {0, 0xAA, 0},
                                       {0, 0xAA, 0xAA},
                                       {0xAA, 0, 0},
                                       {0xAA, 0, 0xAA},
                                       {0xAA, 0x55, 0},
                                       {0xAA, 0xAA, 0xAA},
                                       {0x55, 0x55, 0x55},
                                       {0x55, 0x55, 0xFF},
                                       {0x55, 0xFF, 0x55},
                                       {0x55, 0xFF, 0xFF},
                                       {0xFF, 0x55, 0x55},
                                       {0xFF, 0x55, 0xFF},
                                       {0xFF, 0xFF, 0x55},
                                       {0xFF, 0xFF, 0xFF}}};

// The fixed part of the 256-colour palette: the 6x6x6 cube and the greys.
Rgb Xterm256(int index) {
  // The greys run from 8 at index 232 to 238 at index 255, in steps of 10.
  if (index >= 232) {
    const int v = 8 + 10 * (index - 232);
    return {v, v, v};
  }
  static constexpr std::array<int, 6> kLevels = {0, 95, 135, 175, 215, 255};
  // Needs an index of 16 or more, since a negative offset would read outside kLevels. The offset
  // is a base-6 number with red as the highest digit: 130 gives 114, digits 3, 1, 0, and so the
  // colour (175, 95, 0).
  const int i = index - 16;
  return {kLevels[static_cast<size_t>(i / 36)], kLevels[static_cast<size_t>(i / 6 % 6)],
          kLevels[static_cast<size_t>(i % 6)]};
}

// The root is left out because only the order of distances matters. The largest value, 3 * 255 *
// 255 = 195075, fits an int.
int Distance(Rgb a, Rgb b) {
  return (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b);
}

// DOS keeps blue in bit 0 and red in bit 2, ANSI the other way round; green and brightness stay
// put. So 1 becomes 4, 6 becomes 3 and 12 becomes 9.
TEST(ColourMappingTest, DosColoursSwapRedAndBlueForAnsi) {
  // ANSI: 0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white.
  constexpr std::array<int, 16> kExpected = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int dos = 0; dos < 16; ++dos)
    EXPECT_EQ(DosToAnsiColour(dos), kExpected[static_cast<size_t>(dos)]) << dos;
}

TEST(ColourMappingTest, Palette256IsTheNearestFixedColourToCga) {
  for (int dos = 0; dos < 16; ++dos) {
    const Rgb want = kCga[static_cast<size_t>(dos)];
    int best = 16;
    // Starts at 16 because terminals often let the user change the first 16 colours, so their real
    // values are unknown.
    for (int index = 16; index < 256; ++index) {
      if (Distance(Xterm256(index), want) < Distance(Xterm256(best), want)) best = index;
    }
    // Compares distances, not indices, so an equally near entry would pass too. For brown, (170,
    // 85, 0) against (175, 95, 0) gives 25 + 100 = 125.
    EXPECT_EQ(Distance(Xterm256(DosTo256Colour(dos)), want), Distance(Xterm256(best), want))
        << "colour " << dos << " shown as " << DosTo256Colour(dos) << ", nearest is " << best;
  }
  // Brown stays brown, not the dark yellow of the plain colour order.
  EXPECT_EQ(DosTo256Colour(6), 130);
}

TEST(ColourMappingTest, DepthFollowsTheTerminal) {
  EXPECT_EQ(DepthFor(false, 256), ColourDepth::None);
  EXPECT_EQ(DepthFor(true, 0), ColourDepth::None);
  EXPECT_EQ(DepthFor(true, 8), ColourDepth::Eight);
  EXPECT_EQ(DepthFor(true, 16), ColourDepth::Sixteen);
  // A count between two depths takes the lower one, and a count above 256 stays at the 256-colour
  // palette.
  EXPECT_EQ(DepthFor(true, 88), ColourDepth::Sixteen);
  EXPECT_EQ(DepthFor(true, 256), ColourDepth::Palette256);
  EXPECT_EQ(DepthFor(true, 0x1000000), ColourDepth::Palette256);
}

TEST(ColourMappingTest, AttributeSplitsIntoForegroundBackgroundAndBlink) {
  // Yellow on blue, blinking.
  TerminalStyle cell = StyleForAttribute(0x80 | 0x1E, ColourDepth::Sixteen);
  // 0x1E has foreground 14 and background 1, which become 11 and 4 in ANSI order; the top bit,
  // 0x80, is blink.
  EXPECT_EQ(cell.foreground, 11);
  EXPECT_EQ(cell.background, 4);
  EXPECT_TRUE(cell.blink);
  EXPECT_FALSE(cell.bold);

  cell = StyleForAttribute(0x1E, ColourDepth::Palette256);
  // Here the numbers are palette indices: 227 is (255, 255, 95) and 19 is (0, 0, 175).
  EXPECT_EQ(cell.foreground, 227);
  EXPECT_EQ(cell.background, 19);
  EXPECT_FALSE(cell.blink);

  // Eight colours: the bright foreground becomes bold.
  cell = StyleForAttribute(0x4F, ColourDepth::Eight);
  EXPECT_EQ(cell.foreground, 7);
  EXPECT_EQ(cell.background, 1);
  EXPECT_TRUE(cell.bold);
  // Foregrounds 15 and 7 both come out as 7, so bold alone tells them apart.
  cell = StyleForAttribute(0x47, ColourDepth::Eight);
  EXPECT_EQ(cell.foreground, 7);
  EXPECT_FALSE(cell.bold);

  // No colours: brightness as bold, a background as reverse.
  cell = StyleForAttribute(0x0F, ColourDepth::None);
  EXPECT_TRUE(cell.bold);
  EXPECT_FALSE(cell.reverse);
  cell = StyleForAttribute(0x70, ColourDepth::None);
  EXPECT_TRUE(cell.reverse);
}

}  // namespace
}  // namespace platform::terminal
