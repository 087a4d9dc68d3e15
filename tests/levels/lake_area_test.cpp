#include "levels/lake_area.h"

#include <gtest/gtest.h>

#include <string>

#include "editions/key_course.h"
#include "platform/memory_backend.h"
#include "platform/screen.h"
#include "typing/keyboard.h"
#include "typing/selector.h"
#include "windows/window_manager.h"

namespace {

// The level-1 lake: client columns 3 to 78, rows 3 to 10.
class LakeTest : public testing::Test {
 protected:
  void SetUp() override {
    mem.SetTime(1000);
    lake.selector = &selector;
    lake.colour = 0x1F;
    lake.frameStyle = 2;
    lake.Show();
  }
  void SetLine(int16_t speed, const char* text = "asdfghjkl;") {
    for (int16_t i = 0; i < 10; ++i) lake.SetLetter(i, text[i], speed);
  }
  static uint8_t CharAt(int column, int row) { return platform::TheScreen().At(column, row).ch; }
  // The bytes of n cells from a 1-based column.
  static std::string Cells(int column, int row, int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += static_cast<char>(CharAt(column + i, row));
    return text;
  }
  static uint8_t AttrAt(int column, int row) { return platform::TheScreen().At(column, row).attr; }

  platform::MemoryBackend mem;
  WindowManager wm{nullptr, "lake test"};
  Selector selector{TwoHandCourse};
  LakeArea lake{&wm, 3, 3, 76, 8};
};

TEST_F(LakeTest, FreshLineAtTheSlowestTargetStandsAtTheRightBound) {
  EXPECT_EQ(lake.Head(), 71);
  SetLine(5);
  EXPECT_EQ(lake.rows[0], 4);
  EXPECT_EQ(lake.count, 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(lake.columns[static_cast<size_t>(i)], 51 + 5 * i);

  wm.Run();
  // Only letters 0 to 4 lie inside the lake; the first in its finger colour.
  for (int i = 0; i < 10; ++i) {
    const int column = 3 + 51 + 5 * i;
    const int row = 3 + lake.rows[static_cast<size_t>(i)];
    if (i < 5) {
      EXPECT_EQ(CharAt(column, row), static_cast<uint8_t>("ASDFGHJKL;"[i])) << i;
      EXPECT_EQ(AttrAt(column, row), i == 0 ? 0x10 + KeyColour(selector, 'a') : 0x17) << i;
    }
  }
  EXPECT_EQ(platform::TheScreen().RowText(11).find("L"), std::string::npos);
}

TEST_F(LakeTest, SlotsOutsideTheLineChangeNothing) {
  SetLine(5);
  const auto letters = lake.letters;
  const auto rows = lake.rows;
  lake.SetLetter(10, 'x', 5);
  lake.SetLetter(-1, 'x', 5);
  EXPECT_EQ(lake.letters, letters);
  EXPECT_EQ(lake.rows, rows);
  EXPECT_EQ(lake.count, 10);
}

TEST_F(LakeTest, RandomStepsBounceOffBothEdges) {
  lake.SetLetter(0, 'a', 13);
  for (int trial = 0; trial < 20; ++trial) {
    lake.SetCount(1);
    lake.rows[0] = 6;
    lake.SetLetter(1, 'b', 13);
    EXPECT_EQ(lake.rows[1], 5);
    lake.rows[0] = 2;
    lake.SetCount(1);
    lake.SetLetter(1, 'b', 13);
    EXPECT_EQ(lake.rows[1], 3);
  }
}

TEST_F(LakeTest, WalkingLineStaysWithinTheRowsTheFishFits) {
  SetLine(10);
  for (int key = 0; key < 500; ++key) {
    // A typed letter: every slot takes the next one's place, a new last.
    for (int16_t i = 0; i < 10; ++i) lake.SetLetter(i, 'a', 10);
    for (int16_t row : lake.rows) {
      EXPECT_GE(row, 2);
      EXPECT_LE(row, 6);
    }
    EXPECT_GE(lake.Head(), 10);
    EXPECT_LE(lake.Head(), 51);
  }
}

TEST_F(LakeTest, ShiftsAndFishMovesAreClamped) {
  SetLine(5);
  lake.MoveSprite(30);
  EXPECT_EQ(lake.fishX, 30);
  lake.ShiftLetters(-100);
  EXPECT_EQ(lake.Head(), 10);
  EXPECT_EQ(lake.columns[9], 55);
  EXPECT_EQ(lake.fishX, 0);
  lake.ShiftLetters(20);
  lake.MoveSprite(100);
  EXPECT_EQ(lake.fishX, lake.Head() - 10);
  lake.MoveSprite(-100);
  EXPECT_EQ(lake.fishX, 0);
}

TEST_F(LakeTest, HeadStepByTarget) {
  struct Case {
    int16_t speed, step;
  };
  for (Case c : {Case{5, 2}, Case{10, 1}, Case{12, 1}, Case{13, 0}, Case{20, 0}, Case{-5, -2}, Case{1, 12},
                 Case{0, 12}, Case{6554, 0}, Case{13107, -60}}) {
    EXPECT_EQ(LakeArea::HeadStep(c.speed), c.step) << c.speed;
  }
}

TEST_F(LakeTest, TargetOfZeroPushesLikeTheSlowestTarget) {
  lake.ShiftLetters(-100);
  lake.SetLetter(0, 'a', 0);
  EXPECT_EQ(lake.Head(), 22);
  lake.SetLetter(0, 'a', 0);
  lake.SetLetter(0, 'a', 0);
  lake.SetLetter(0, 'a', 0);
  EXPECT_EQ(lake.Head(), 51);
}

TEST_F(LakeTest, EmptyLineShowsWaterAndFish) {
  wm.Run();
  const auto& screen = platform::TheScreen();
  for (int row = 3; row < 11; ++row) {
    for (int column = 3; column < 79; ++column) {
      EXPECT_EQ(screen.At(column, row).attr & 0xF0, 0x10);
      if (row >= 5) {
        EXPECT_EQ(screen.At(column, row).ch, ' ') << column << "," << row;
      }
    }
  }
  // Anchored on row 0, the fish's lower rows show; its upper rows would lie
  // on the frame and are left out.
  EXPECT_EQ(Cells(3, 3, 10), "|\\/  o\\ o ");
  EXPECT_EQ(Cells(3, 2, 3), "\xCD\xCD\xCD");
}

TEST_F(LakeTest, FishAlternatesFramesAndCyclesColours) {
  SetLine(5);
  lake.rows[0] = 4;
  const auto& screen = platform::TheScreen();
  wm.Run();
  EXPECT_EQ(Cells(3, 3 + 4, 9), "|\\/  o\\ o");
  EXPECT_EQ(screen.At(3, 3 + 4).attr, 0x1F);
  EXPECT_EQ(lake.sprite->dirty, 1);
  wm.Run();
  EXPECT_EQ(Cells(3, 3 + 4, 9), "__/  o\\  ");
  EXPECT_EQ(screen.At(5, 3 + 4).attr, 0x19);
  std::string colours;
  for (int i = 0; i < 8; ++i) {
    wm.Run();
    colours += std::to_string(screen.At(5, 3 + 4).attr & 0x0F) + " ";
  }
  EXPECT_EQ(colours, "10 11 12 13 14 15 9 10 ");
}

TEST_F(LakeTest, FishSwimsOnTheFirstLettersRowBehindTheHead) {
  SetLine(5);
  lake.MoveSprite(41);
  wm.Run();
  const auto& screen = platform::TheScreen();
  const int anchor = 3 + lake.rows[0];
  // Nine art columns, then at least one blank before the head letter.
  EXPECT_EQ(Cells(3 + 41, anchor, 9), "|\\/  o\\ o");
  EXPECT_EQ(screen.At(3 + 41 + 9, anchor).ch, ' ');
  EXPECT_EQ(screen.At(3 + 51, anchor).ch, 'A');
}

}  // namespace
