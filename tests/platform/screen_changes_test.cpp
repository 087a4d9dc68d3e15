#include <gtest/gtest.h>

#include <functional>
#include <string>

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

// The glyph codes of count cells of a row from column on.
std::string Glyphs(const Screen& screen, int row, int column, int count) {
  std::string glyphs;
  for (int at = column; at < column + count; ++at) glyphs += static_cast<char>(screen.At(at, row).ch);
  return glyphs;
}

// Runs of text and repeats, over a row that holds "abcdefghijkl" from
// column 3: the cells that change are counted one by one wherever they lie,
// the row ends where the screen does, and the text lands as written.
TEST(ScreenChanges, RunsCountEachCellThatChanges) {
  struct Case {
    const char* what;
    std::function<void(Screen&)> act;
    uint32_t changed;
    const char* row;  // columns 1 to 16 afterwards
  };
  const Case cases[] = {
      {"the same text again",
       [](Screen& s) {
         s.GotoXY(3, 2);
         s.PutText("abcdefghijkl");
       },
       0, "  abcdefghijkl  "},
      {"one cell in each run of four",
       [](Screen& s) {
         s.GotoXY(3, 2);
         s.PutText("Abcdefghijkl");
       },
       1, "  Abcdefghijkl  "},
      {"cells across a word and in the tail",
       [](Screen& s) {
         s.GotoXY(4, 2);
         s.PutText("BCDEFghijkLm");
       },
       7, "  aBCDEFghijkLm "},
      {"a new attribute on every cell",
       [](Screen& s) {
         s.SetAttribute(0x1E);
         s.GotoXY(3, 2);
         s.PutText("abcdefghijkl");
       },
       12, "  abcdefghijkl  "},
      {"only the blink bit of every attribute",
       [](Screen& s) {
         s.SetAttribute(0x87);
         s.GotoXY(3, 2);
         s.PutText("abcdefghijkl");
       },
       12, "  abcdefghijkl  "},
      {"glyphs that differ only in their top bit",
       [](Screen& s) {
         s.GotoXY(3, 2);
         s.PutText(
             "ab\xE3"
             "defgh\xE9"
             "jkl");
       },
       2,
       "  ab\xE3"
       "defgh\xE9"
       "jkl  "},
      {"a repeat over text and blanks",
       [](Screen& s) {
         s.GotoXY(1, 2);
         s.PutRepeated('c', 9);
       },
       8, "ccccccccchijkl  "},
      {"a repeat of blanks in place",
       [](Screen& s) {
         s.GotoXY(15, 2);
         s.PutRepeated(' ', 60);
       },
       0, "  abcdefghijkl  "},
      {"a text that starts left of the screen",
       [](Screen& s) {
         s.GotoXY(-2, 2);
         s.PutText("xyzw-abcd");
       },
       2, "w-abcdefghijkl  "},
      {"nothing for no count",
       [](Screen& s) {
         s.GotoXY(3, 2);
         s.PutRepeated('x', 0);
         s.PutRepeated('x', -4);
       },
       0, "  abcdefghijkl  "},
  };
  for (const Case& c : cases) {
    Screen screen;
    screen.GotoXY(3, 2);
    screen.PutText("abcdefghijkl");
    screen.GotoXY(75, 2);
    screen.PutText("uvwxyz");
    const uint64_t before = screen.CellChanges();
    const uint32_t rowBefore = screen.RowChanges(2);
    c.act(screen);
    EXPECT_EQ(screen.CellChanges() - before, c.changed) << c.what;
    EXPECT_EQ(screen.RowChanges(2) - rowBefore, c.changed) << c.what;
    EXPECT_EQ(Glyphs(screen, 2, 1, 16), c.row) << c.what;
    EXPECT_EQ(Glyphs(screen, 2, 75, 6), "uvwxyz") << c.what;
    EXPECT_EQ(screen.RowText(3), std::string(kColumns, ' ')) << c.what;
  }
  Screen screen;
  screen.GotoXY(77, 2);
  screen.PutRepeated('=', 9);
  EXPECT_EQ(screen.CellChanges(), 4u) << "the run stops at the last column";
  EXPECT_EQ(screen.RowText(2).substr(76), "====");
  EXPECT_EQ(screen.RowText(3), std::string(kColumns, ' '));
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
