// Where the walk through the castle changes lane, the wall between the two
// lanes is left open in the first two slices of the section.
#include <gtest/gtest.h>

#include <string>

#include "levels/castle_map.h"
#include "platform/memory_backend.h"

namespace {

constexpr int kSeeds = 3000;

TEST(CastleTurns, SeparatorIsOpenWhereThePathChangesLane) {
  platform::MemoryBackend mem;
  int turns[2] = {};
  for (int32_t t = 0; t < kSeeds; ++t) {
    SCOPED_TRACE(t);
    mem.SetTime(t);
    CastleMap map;
    map.Build(10, 8, 1, 1, 3, 5);
    for (int k = 0; k < 8; ++k) {
      const int a = map.lanes[static_cast<size_t>(k)];
      const int b = map.lanes[static_cast<size_t>(k + 1)];
      if (a == b) continue;
      // Between lanes 0 and 1 the separator is row 3, between 1 and 2 row
      // 6. The row above it belongs to a free lane, so its cells show a
      // floor ("_") exactly where the separator cell is walled.
      const int separator = a + b == 1 ? 3 : 6;
      const std::string above = map.text[static_cast<size_t>(separator - 1)].data();
      for (int slice = 0; slice < 2; ++slice) {
        const size_t column = static_cast<size_t>(6 + 8 * k + 2 * slice);
        ASSERT_LT(column + 1, above.size());
        EXPECT_EQ(above[column + 1], ' ') << "section " << k << " from lane " << a << " to " << b
                                          << ", slice " << slice + 1 << ": the separator is walled";
      }
      ++turns[a + b == 1 ? 0 : 1];
    }
  }
  // Both kinds of turn came up often enough for the check to mean something.
  EXPECT_GT(turns[0], 1000);
  EXPECT_GT(turns[1], 1000);
}

}  // namespace
