#include <gtest/gtest.h>

#include <functional>

#include "platform/screen.h"

namespace platform {
namespace {

// Only a cell that takes a new glyph or attribute counts as a change, on the
// whole screen and in its own row: the redraw pass and the terminal's
// painter rely on it to rest and to skip rows.
TEST(ScreenChanges, CountOnlyCellsThatTakeANewValue) {
  struct Case {
    const char* what;
    std::function<void(Screen&)> act;
    int changedRow;  // 0: none
  };
  const Case cases[] = {
      {"the same glyph again", [](Screen& s) { s.PutCharAt(5, 3, 'a'); }, 0},
      {"a new glyph", [](Screen& s) { s.PutCharAt(5, 3, 'b'); }, 3},
      {"a new attribute", [](Screen& s) { s.SetAttribute(0x1E); s.PutCharAt(5, 3, 'a'); }, 3},
      {"outside the screen", [](Screen& s) { s.PutCharAt(81, 3, 'x'); s.PutCharAt(1, 26, 'x'); }, 0},
      {"cursor and shape only", [](Screen& s) { s.GotoXY(9, 9); s.SetCursorShape(CursorShape::Block); }, 0},
      {"a clear blanks the one written row", [](Screen& s) { s.Clear(); }, 3},
  };
  for (const Case& c : cases) {
    Screen screen;
    screen.PutCharAt(5, 3, 'a');
    const uint64_t before = screen.CellChanges();
    std::array<uint32_t, kRows> rows{};
    for (int row = 1; row <= kRows; ++row) rows[static_cast<size_t>(row - 1)] = screen.RowChanges(row);
    c.act(screen);
    EXPECT_EQ(screen.CellChanges() != before, c.changedRow != 0) << c.what;
    for (int row = 1; row <= kRows; ++row) {
      EXPECT_EQ(screen.RowChanges(row) != rows[static_cast<size_t>(row - 1)], row == c.changedRow)
          << c.what << ", row " << row;
    }
  }
}

TEST(ScreenChanges, AClearOfABlankScreenChangesNothing) {
  Screen screen;
  const uint64_t before = screen.CellChanges();
  screen.Clear();
  screen.Reset();
  EXPECT_EQ(screen.CellChanges(), before);
}

}  // namespace
}  // namespace platform
