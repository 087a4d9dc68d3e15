/*
 * Paints one small window in each frame style and compares the three screen rows it covers,
 * corners and edges included, with the expected text. Style 7 gives the same characters as style
 * 3.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/memory_backend.h"
#include "platform/screen.h"
#include "support/screen_text.h"
#include "windows/window.h"
#include "windows/window_manager.h"

namespace {

// The three frames all round, on a window 2 wide and 1 high at (3, 3).
TEST(FramePins, EveryStyleDrawsItsCornersAndEdgesAllRound) {
  const struct {
    int16_t style;
    const char* top;
    const char* middle;
    const char* bottom;
  } kStyles[] = {
      {1, "┌──┐", "│  │", "└──┘"},
      {2, "╔══╗", "║  ║", "╚══╝"},
      {3, "+--+", "|  |", "+--+"},
      {7, "+--+", "|  |", "+--+"},
  };
  for (const auto& expected : kStyles) {
    SCOPED_TRACE(expected.style);
    platform::MemoryBackend mem;
    platform::TheScreen().Reset();
    WindowManager wm(nullptr, "frames");
    Window window(&wm, 3, 3, 2, 1);
    window.frameStyle = expected.style;
    window.Repaint();
    // The frame lies one cell outside the client area: client columns 3..4 and row 3 give frame
    // columns 2..5 and rows 2..4.
    EXPECT_EQ(CellsText(2, 2, 4), expected.top);
    EXPECT_EQ(CellsText(2, 3, 4), expected.middle);
    EXPECT_EQ(CellsText(2, 4, 4), expected.bottom);
  }
}

}  // namespace
