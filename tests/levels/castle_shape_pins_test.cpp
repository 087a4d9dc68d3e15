#include <gtest/gtest.h>

#include "levels/castle_area.h"
#include "levels/castle_map.h"
#include "platform/memory_backend.h"
#include "platform/random.h"
#include "windows/window_manager.h"

namespace {

// Level 3's castle is ten rows of eight sections with one empty slice at
// each end, a wall in about one cell of three and a lane kept about one
// time in five: for one seed it is the castle those figures give.
TEST(CastleShapePins, TheLevelsCastleIsTheOneItsFiguresGive) {
  platform::MemoryBackend mem;
  WindowManager wm{nullptr, "castle"};
  CastleArea castle(&wm, 2, 2, 78, 10);
  for (uint16_t seed : {1, 77, 4242, 60000}) {
    SCOPED_TRACE(seed);
    platform::Random::Seed(seed);
    castle.NewCastle();
    platform::Random::Seed(seed);
    CastleMap expected;
    expected.Build(10, 8, 1, 1, 3, 5);
    EXPECT_EQ(castle.rowCount, 10);
    EXPECT_EQ(castle.lanes, expected.lanes);
    for (int row = 0; row < 10; ++row) EXPECT_EQ(castle.text[row], expected.text[row]) << "row " << row;
  }
}

}  // namespace
