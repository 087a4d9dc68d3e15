#include <gtest/gtest.h>

#include "platform/screen.h"

namespace {

// Nothing scrolls: a line end on the last row stays on it, so the next
// line is written over it there instead of vanishing below the screen.
TEST(ScreenPrintPins, ALineEndOnTheLastRowStaysOnIt) {
  platform::Screen screen;
  screen.GotoXY(1, 25);
  screen.Print("abcd\nxy");
  EXPECT_EQ(screen.CursorRow(), 25);
  EXPECT_EQ(screen.RowText(25).substr(0, 5), "xycd ");
}

// A tab moves on to the next column after a multiple of eight.
TEST(ScreenPrintPins, TabsStopEveryEightColumns) {
  platform::Screen screen;
  screen.GotoXY(1, 1);
  screen.Print("ab\tc\td");
  EXPECT_EQ(screen.RowText(1).substr(0, 18), "ab      c       d ");
}

}  // namespace
