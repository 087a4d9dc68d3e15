/*
 * Fills a window with blanks row by row, so only the attribute's background colour shows.
 */
#include "levels/level_play.h"

#include "platform/screen.h"
#include "windows/window.h"

namespace {
constexpr uint8_t kSky = 0x10;
constexpr uint8_t kGround = 0x20;
constexpr int16_t kGroundRows = 2;
}  // namespace

void DrawSkyAndGround(const Window& window) {
  auto& screen = platform::TheScreen();
  const int16_t height = window.Height();
  for (int16_t row = 0; row < height; ++row) {
    // Of 25 rows, 0 to 22 are sky, 23 and 24 ground.
    screen.SetAttribute(row < height - kGroundRows ? kSky : kGround);
    window.GotoXY(0, row);
    screen.PutRepeated(' ', window.Width());
  }
}
