// The lake shows a letter only where it lies inside the lake: letters of the
// line further right, and slots beyond the count, leave the water and the
// frame untouched.
#include <gtest/gtest.h>

#include <string>

#include "editions/key_course.h"
#include "levels/lake_area.h"
#include "platform/memory_backend.h"
#include "platform/screen.h"
#include "typing/selector.h"
#include "windows/window_manager.h"

namespace {

constexpr uint8_t kDoubleSide = 186;

struct LineCase {
  int16_t shift;  // head moved after the line is set at column 51
  int16_t count;  // letters left in the line
  int visible;    // letters that lie inside the 76 columns
};

TEST(LakeLetters, OnlyLettersInsideTheLakeAreDrawn) {
  for (LineCase c : {LineCase{0, 10, 5}, LineCase{-1, 10, 6}, LineCase{-41, 10, 10}, LineCase{0, 3, 3},
                     LineCase{-41, 7, 7}}) {
    SCOPED_TRACE("shift " + std::to_string(c.shift) + ", count " + std::to_string(c.count));
    platform::MemoryBackend mem;
    mem.SetTime(1000);
    WindowManager wm(nullptr, "lake test");
    Selector selector(TwoHandCourse);
    // The level-1 lake: client columns 3 to 78, rows 3 to 10.
    LakeArea lake(&wm, 3, 3, 76, 8);
    lake.selector = &selector;
    lake.colour = 0x1F;
    lake.frameStyle = 2;
    lake.Show();
    for (int16_t i = 0; i < 10; ++i) lake.SetLetter(i, "asdfghjkl;"[i], 5);
    ASSERT_EQ(lake.Head(), 51);
    lake.ShiftLetters(c.shift);
    lake.SetCount(c.count);
    wm.Run();

    const auto& screen = platform::TheScreen();
    // The fish swims in lake columns 0 to 8; right of it only letters stand.
    for (int row = 0; row < 8; ++row) {
      for (int column = 9; column < 76; ++column) {
        int letter = -1;
        for (int i = 0; i < c.visible; ++i) {
          if (lake.columns[static_cast<size_t>(i)] == column && lake.rows[static_cast<size_t>(i)] == row)
            letter = i;
        }
        const uint8_t expected = letter < 0 ? ' ' : static_cast<uint8_t>("ASDFGHJKL;"[letter]);
        EXPECT_EQ(screen.At(3 + column, 3 + row).ch, expected) << "lake column " << column << ", row " << row;
      }
      EXPECT_EQ(screen.At(2, 3 + row).ch, kDoubleSide) << "left frame, lake row " << row;
      EXPECT_EQ(screen.At(79, 3 + row).ch, kDoubleSide) << "right frame, lake row " << row;
      EXPECT_EQ(screen.At(80, 3 + row).ch, ' ') << "beyond the frame, lake row " << row;
    }
  }
}

}  // namespace
