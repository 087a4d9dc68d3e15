#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "levels/castle_area.h"
#include "platform/memory_backend.h"
#include "platform/screen.h"
#include "support/screen_text.h"
#include "windows/window_manager.h"

namespace {

// Level 3's castle as the student sees it: ten rows from the battlements to
// the bottom wall, an empty slice at each end, an entry gate on the left and
// an exit gate on the right with one door each, the figure in the entry
// door, and walls scattered inside.
class CastleShapePins : public testing::Test {
 protected:
  // The castle of the given second, drawn; its rows as text.
  std::vector<std::string> DrawnCastle(int32_t second) {
    mem.SetTime(second);
    castle.NewCastle();
    castle.Draw();
    std::vector<std::string> rows;
    for (int row = 0; row < kCastleRows; ++row) rows.push_back(CellsText(castle.x1, castle.y1 + row, kWidth));
    return rows;
  }

  static constexpr int kCastleRows = 10;
  static constexpr int kWidth = 76;
  platform::MemoryBackend mem;
  WindowManager wm{nullptr, "castle"};
  // One row more than the castle, so the typing line lies below it.
  CastleArea castle{&wm, 2, 2, kWidth, kCastleRows + 1};
};

std::string Repeated(const std::string& text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

bool HasWall(const std::string& row, int from, int to) {
  return row.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)).find('|') != std::string::npos;
}

TEST_F(CastleShapePins, EveryCastleHasItsWallsGatesAndFigure) {
  std::set<int> entryRows;
  std::set<int> exitRows;
  std::set<std::string> castles;
  int innerCells = 0;
  int innerWalls = 0;
  for (int32_t second = 1; second <= 60; ++second) {
    SCOPED_TRACE(second);
    const std::vector<std::string> rows = DrawnCastle(second);
    castles.insert(rows[1] + rows[2] + rows[5]);
    EXPECT_EQ(rows[0].substr(2, 72), Repeated("|_", 36)) << "battlements";
    EXPECT_EQ(rows[kCastleRows - 1].substr(2, 72), Repeated("| ", 36)) << "bottom wall";
    int entry = -1;
    int exit = -1;
    for (int row = 0; row < kCastleRows; ++row) {
      const std::string& text = rows[static_cast<size_t>(row)];
      if (text.rfind(CastleArea::kWalker, 0) == 0) {
        EXPECT_EQ(entry, -1) << "a second figure";
        entry = row;
      } else {
        EXPECT_EQ(text.substr(0, 2), "  ") << "left margin, row " << row;
      }
      EXPECT_EQ(text.substr(75), " ") << "right margin, row " << row;
      if (row > 0 && row < kCastleRows - 1 && !HasWall(text, 70, 75) && exit == -1) exit = row;
    }
    // The figure stands in the entry door, on a lane's upper door row; the
    // door is two rows high and the rest of the gate is wall.
    ASSERT_TRUE(entry == 1 || entry == 4 || entry == 7) << "figure on row " << entry;
    ASSERT_TRUE(exit == 1 || exit == 4 || exit == 7) << "exit door on row " << exit;
    for (int row = 1; row < kCastleRows - 1; ++row) {
      const std::string& text = rows[static_cast<size_t>(row)];
      if (row != entry) {
        EXPECT_EQ(HasWall(text, 2, 6), row != entry + 1) << "entry gate, row " << row;
      }
      EXPECT_EQ(HasWall(text, 70, 75), row != exit && row != exit + 1) << "exit gate, row " << row;
    }
    // Inside the sections, away from the fixed walls between the lanes.
    for (int row : {1, 2, 4, 5, 7, 8}) {
      for (int column = 6; column < 70; column += 2) {
        if (row == entry && column < 8) continue;
        ++innerCells;
        if (rows[static_cast<size_t>(row)][static_cast<size_t>(column)] == '|') ++innerWalls;
      }
    }
    entryRows.insert(entry);
    exitRows.insert(exit);
  }
  // The lanes vary from castle to castle, and so does the inside.
  EXPECT_EQ(entryRows.size(), 3u);
  EXPECT_EQ(exitRows.size(), 3u);
  EXPECT_GT(castles.size(), 40u);
  // A wall in about one cell of three: a cell shows a wall when it or the
  // cell before it is one, so about three in ten show one (one in two would
  // show four in ten, one in five two in ten).
  const double shown = static_cast<double>(innerWalls) / innerCells;
  EXPECT_GT(shown, 0.26);
  EXPECT_LT(shown, 0.36);
}

// Built in the same second, a castle is the same again.
TEST_F(CastleShapePins, TheSameSecondGivesTheSameCastle) {
  EXPECT_EQ(DrawnCastle(4242), DrawnCastle(4242));
  EXPECT_NE(DrawnCastle(4242), DrawnCastle(4243));
}

}  // namespace
