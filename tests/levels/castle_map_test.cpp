#include "levels/castle_map.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/memory_backend.h"
#include "platform/random.h"

namespace {

constexpr int kSeeds = 3000;

std::string Row(const CastleMap& map, int row) { return map.text[static_cast<size_t>(row)].data(); }

std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

class CastleMapTest : public testing::Test {
 protected:
  // A castle as the play area builds it, at clock second t.
  CastleMap BuildAt(int32_t t) {
    mem.SetTime(t);
    CastleMap map;
    map.Build(10, 8, 1, 1, 3, 5);
    return map;
  }

  platform::MemoryBackend mem;
};

// The two characters of slice column col (even) of a row.
std::string Cell(const CastleMap& map, int row, int col) {
  return Row(map, row).substr(static_cast<size_t>(col), 2);
}

// A gate or the last two slices of a section that lead through lane's
// doors: the upper door row is open all through, the lower one shows the
// floor of the wall below it, and no wall stands on the left of either.
void ExpectDoorOpen(const CastleMap& map, int lane, int col, const char* where) {
  const int door = CastleMap::DoorRow(static_cast<int16_t>(lane));
  EXPECT_EQ(Row(map, door).substr(static_cast<size_t>(col), 4), "    ") << where;
  EXPECT_EQ(Row(map, door + 1).substr(static_cast<size_t>(col), 4), " _ _") << where;
}

TEST_F(CastleMapTest, EveryCastleHasItsShape) {
  for (int32_t t = 0; t < kSeeds; ++t) {
    SCOPED_TRACE(t);
    const CastleMap map = BuildAt(t);
    ASSERT_EQ(map.rowCount, 10);
    ASSERT_EQ(map.sectionCount, 8);
    for (int row = 0; row < 10; ++row) {
      ASSERT_EQ(Row(map, row).size(), 76u) << "row " << row;
      EXPECT_EQ(Cell(map, row, 0), "  ") << "the margin is empty";
    }
    EXPECT_EQ(Row(map, 0), "  " + Repeat("|_", 36) + "| ");
    EXPECT_EQ(Row(map, 9), "  " + Repeat("| ", 37));
    for (int k = 0; k < CastleMap::kLaneEntries; ++k) {
      ASSERT_GE(map.lanes[static_cast<size_t>(k)], 0);
      ASSERT_LE(map.lanes[static_cast<size_t>(k)], 2);
      if (k > 0) {
        EXPECT_LE(std::abs(map.lanes[static_cast<size_t>(k)] - map.lanes[static_cast<size_t>(k - 1)]), 1);
      }
    }
  }
}

TEST_F(CastleMapTest, GatesAreWalledExceptTheirDoors) {
  for (int32_t t = 0; t < kSeeds; ++t) {
    SCOPED_TRACE(t);
    const CastleMap map = BuildAt(t);
    const struct {
      int lane;
      int col;
    } gates[] = {{map.lanes[0], 2}, {map.lanes[8], 70}};
    for (const auto& gate : gates) {
      ExpectDoorOpen(map, gate.lane, gate.col, "gate");
      const int door = CastleMap::DoorRow(static_cast<int16_t>(gate.lane));
      for (int row = 1; row < 9; ++row) {
        if (row == door || row == door + 1) continue;
        EXPECT_EQ(Row(map, row).substr(static_cast<size_t>(gate.col), 4), "|_|_") << "row " << row;
      }
    }
  }
}

TEST_F(CastleMapTest, EachSectionEndsOpenInItsLane) {
  for (int32_t t = 0; t < kSeeds; ++t) {
    SCOPED_TRACE(t);
    const CastleMap map = BuildAt(t);
    for (int k = 0; k < 8; ++k) {
      SCOPED_TRACE(k);
      ExpectDoorOpen(map, map.lanes[static_cast<size_t>(k + 1)], 10 + 8 * k, "section end");
    }
  }
}

TEST_F(CastleMapTest, AllLanePairsAndSameLaneSectionsOccur) {
  int seen[3][3] = {};
  for (int32_t t = 0; t < kSeeds; ++t) {
    const CastleMap map = BuildAt(t);
    for (int k = 1; k < CastleMap::kLaneEntries; ++k)
      ++seen[map.lanes[static_cast<size_t>(k - 1)]][map.lanes[static_cast<size_t>(k)]];
  }
  EXPECT_EQ(seen[0][2], 0);
  EXPECT_EQ(seen[2][0], 0);
  for (int a = 0; a < 3; ++a) {
    for (int b = 0; b < 3; ++b) {
      if (a + b != 2 || a == 1) {
        EXPECT_GT(seen[a][b], 0) << a << " -> " << b;
      }
    }
  }
  // A lane is kept about one time in five of its draws, so turns dominate.
  EXPECT_GT(seen[1][0] + seen[1][2], seen[1][1]);
}

TEST_F(CastleMapTest, SameSecondSameCastleAndSameSequenceAfter) {
  const CastleMap first = BuildAt(4242);
  const int16_t afterFirst = platform::Random::Next();
  const CastleMap second = BuildAt(4242);
  const int16_t afterSecond = platform::Random::Next();
  for (int row = 0; row < 10; ++row) EXPECT_EQ(Row(first, row), Row(second, row));
  EXPECT_EQ(first.lanes, second.lanes);
  EXPECT_EQ(afterFirst, afterSecond);

  // Another second gives another castle (for these two seconds).
  const CastleMap other = BuildAt(4243);
  bool differs = other.lanes != first.lanes;
  for (int row = 0; row < 10; ++row) differs = differs || Row(other, row) != Row(first, row);
  EXPECT_TRUE(differs);
}

// Arguments beyond the limits are cut, so no build reads or writes outside
// the grid, the lane path or a text row, and every build ends.
TEST_F(CastleMapTest, ArgumentsOutsideTheLimitsStayInRange) {
  const struct {
    int16_t rows, sections, margin, numerator, denominator, sameLane;
  } cases[] = {
      {20, 20, 1, 1, 3, 5},                             // cut to 10 rows and 8 sections
      {-3, -1, 1, 1, 3, 5},                             // nothing to draw
      {0, 8, 1, 1, 3, 5},                               //
      {10, 8, 9, 1, 3, 5},                              // margin wider than the grid holds
      {10, 8, -4, 1, 3, 5},                             //
      {10, 8, 1, 1, 0, 0},                              // draws of 0: walls everywhere, lanes kept
      {10, 8, 1, 1, -3, -5},                            // negative draws
      {10, 8, 1, 32767, 1, 32767}, {4, 8, 1, 1, 3, 5},  // too few rows for the lanes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << "," << c.sections << "," << c.margin << ","
                                    << c.denominator);
    for (int32_t t = 0; t < 200; ++t) {
      mem.SetTime(t);
      CastleMap map;
      map.Build(c.rows, c.sections, c.margin, c.numerator, c.denominator, c.sameLane);
      ASSERT_GE(map.rowCount, 0);
      ASSERT_LE(map.rowCount, 10);
      ASSERT_GE(map.sectionCount, 0);
      ASSERT_LE(map.sectionCount, 8);
      for (const auto& row : map.text) ASSERT_LT(strnlen(row.data(), row.size()), row.size());
      for (int16_t lane : map.lanes) {
        ASSERT_GE(lane, 0);
        ASSERT_LE(lane, 2);
      }
      for (int row = map.rowCount; row < 10; ++row) EXPECT_EQ(Row(map, row), "");
    }
  }
}

TEST_F(CastleMapTest, WideMarginsStopAtTheEndOfTheRow) {
  mem.SetTime(7);
  CastleMap map;
  map.Build(10, 8, 4, 1, 3, 5);  // 4 + 2 + 32 + 2 + 4 slices: 88 characters wanted
  for (int row = 0; row < 10; ++row) EXPECT_EQ(Row(map, row).size(), 78u);
  EXPECT_EQ(Row(map, 0).substr(0, 8), "        ");
}

TEST_F(CastleMapTest, FewerSectionsGiveAShorterCastle) {
  mem.SetTime(99);
  CastleMap map;
  map.Build(10, 3, 1, 1, 3, 5);
  EXPECT_EQ(Row(map, 0), "  " + Repeat("|_", 16) + "| ");
  // The exit's lane fills the rest of the path.
  for (int k = 4; k < CastleMap::kLaneEntries; ++k)
    EXPECT_EQ(map.lanes[static_cast<size_t>(k)], map.lanes[3]);
  ExpectDoorOpen(map, map.lanes[3], 2 + 4 + 8 * 3, "exit gate");
}

}  // namespace
