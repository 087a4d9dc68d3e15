/*
 * Draws the panel's four fixed screens one after another and reads the result back cell by cell.
 * One panel serves all rounds: each clears the screen, restores a path, runs the window manager,
 * then finds the caption on the top row and checks its centring, the frame and the colours from
 * that column.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "panel/integrator.h"
#include "platform/memory_backend.h"
#include "platform/screen.h"
#include "support/screen_text.h"
#include "support/temp_dir.h"
#include "windows/file_screen.h"
#include "windows/window_manager.h"

namespace {

// The column where an ASCII text starts on a row, 0 when it is not there.
int ColumnOf(const std::string& text, int row) {
  // Bytes equal columns only for ASCII; a frame character takes three bytes in UTF-8, so this
  // width would be wrong for it.
  const int width = static_cast<int>(text.size());
  for (int column = 1; column + width - 1 <= 80; ++column) {
    if (CellsText(column, row, width) == text) return column;
  }
  return 0;
}

std::string Repeated(const std::string& text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

// Without the screen files the four fixed screens still show their own
// captions and colours: each drawn on its own, as the student sees it.
TEST(FixedScreensPins, CaptionsAndColoursWithoutScreenFiles) {
  platform::MemoryBackend mem;
  TempDir dir;
  WindowManager wm{nullptr, "panel"};
  Integrator panel(&wm, 2, 2, 78, 22);
  panel.panelScreen->suffix = "Ada";
  const struct {
    int16_t path;
    std::string title;
    uint8_t colour;
    std::string suffix;
  } kScreens[] = {
      {panel.titlePath, "Tavriad", 11, ""},
      {panel.panelPath, "Tavriad - ", 13, "Ada"},
      {panel.creditsPath, "Credits", 13, ""},
      {panel.exitPath, "Thanks for playing", 2, ""},
  };
  const platform::Screen& screen = platform::TheScreen();
  for (const auto& expected : kScreens) {
    SCOPED_TRACE(expected.title);
    // Without this, cells left by the previous round could satisfy the checks.
    platform::TheScreen().Clear();
    panel.RestorePath(expected.path);
    wm.Run();
    const std::string caption = " " + expected.title + expected.suffix + " ";
    const int at = ColumnOf(caption, 1);
    // Stops here when the caption is missing, since the sums below need a real column.
    ASSERT_GT(at, 0) << "caption not on the top row: " << screen.RowText(1);
    // Centred in the double frame of the full-size screen.
    const int leftRun = at - 2;
    // " Credits " takes 9 of the 78 cells between the corners; the other 69 split into 34 and 35,
    // hence the tolerance of one.
    const int rightRun = 79 - (at + static_cast<int>(caption.size()) - 1);
    EXPECT_LE(std::abs(leftRun - rightRun), 1) << screen.RowText(1);
    EXPECT_EQ(CellsText(1, 1, at - 1), "╔" + Repeated("═", leftRun));
    EXPECT_EQ(CellsText(1, 24, 80), "╚" + Repeated("═", 78) + "╝");
    for (const auto& [column, row] : {std::pair{1, 1}, {80, 12}, {40, 24}, {40, 12}})
      EXPECT_EQ(screen.At(column, row).attr, expected.colour) << "cell " << column << "," << row;
    // The extra 1 skips the caption's leading space. With " Tavriad - Ada " at column 33, the
    // suffix covers 44 to 46.
    const int titleEnd = at + 1 + static_cast<int>(expected.title.size());
    for (int column = at; column < at + static_cast<int>(caption.size()); ++column) {
      const bool inSuffix =
          column >= titleEnd && column < titleEnd + static_cast<int>(expected.suffix.size());
      // An empty suffix gives an empty range, so the whole caption must then have the screen's
      // colour.
      EXPECT_EQ(screen.At(column, 1).attr, inSuffix ? 11 : expected.colour) << "caption column " << column;
    }
  }
}

}  // namespace
