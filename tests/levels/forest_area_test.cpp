#include "levels/forest_area.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/memory_backend.h"
#include "platform/screen.h"
#include "windows/window_manager.h"

namespace {

// The level-2 forest: client columns 3 to 78, rows 3 to 10, green.
class ForestTest : public testing::Test {
 protected:
  void SetUp() override {
    mem.SetTime(1000);
    forest.colour = 0x20;
    forest.titleColour = 0x20;
    forest.frameStyle = 2;
    forest.Show();
  }
  // A fresh exercise's line: Reset, then 80 characters.
  void FillLine(int16_t speed, const std::string& text = "the quick brown fox jumps over the lazy dog") {
    forest.Reset();
    for (int16_t i = 0; i < 80; ++i) forest.SetChar(i, text[static_cast<size_t>(i) % text.size()], speed);
    forest.SetCount(80);
  }
  // Puts the head on a column through shifts from the lowest bound.
  void HeadTo(int16_t column) {
    forest.ShiftText(-100);
    forest.ShiftText(static_cast<int16_t>(column - forest.Head()));
    ASSERT_EQ(forest.Head(), column);
  }
  void ClearDirty() {
    forest.dirty = 0;
    forest.hero->dirty = 0;
  }
  static std::string Cells(int column, int row, int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += static_cast<char>(platform::TheScreen().At(column + i, row).ch);
    return text;
  }

  platform::MemoryBackend mem;
  WindowManager wm{nullptr, "forest test"};
  ForestArea forest{&wm, 3, 3, 76, 8};
};

TEST_F(ForestTest, HeroLiesRightAfterTheForestAndTakesItsBackground) {
  EXPECT_EQ(forest.next, forest.hero.get());
  EXPECT_EQ(forest.hero->forest, &forest);
  EXPECT_EQ(forest.hero->frameStyle, 0);
  EXPECT_EQ(forest.hero->x1, forest.x1);
  EXPECT_EQ(forest.hero->y2, forest.y2);
  EXPECT_EQ(forest.hero->visible, 1);
  EXPECT_EQ(forest.hero->colour, 0x20);
  EXPECT_EQ(forest.hero->titleColour, 0x20);
  EXPECT_EQ(forest.Head(), 10);
  EXPECT_EQ(forest.count, 0);
}

TEST_F(ForestTest, HeadStepBySpeedTarget) {
  struct Case {
    int16_t speed, step;
  };
  // 0 is taken as 1 wpm; products that wrap in 16 bits to 0 or below still
  // move the line at least one column.
  for (Case c :
       {Case{1, 12}, Case{2, 6}, Case{3, 4}, Case{4, 3}, Case{5, 2}, Case{6, 2}, Case{7, 1}, Case{12, 1},
        Case{13, 1}, Case{100, 1}, Case{0, 12}, Case{-5, 1}, Case{6554, 1}, Case{13107, 1}}) {
    EXPECT_EQ(ForestArea::HeadStep(c.speed), c.step) << c.speed;
  }
}

TEST_F(ForestTest, FreshLineStartsPastTheHeroByTarget) {
  struct Case {
    int16_t speed, head;
  };
  for (Case c : {Case{10, 15}, Case{2, 16}, Case{1, 22}, Case{0, 22}}) {
    forest.Reset();
    forest.SetChar(0, 't', c.speed);
    EXPECT_EQ(forest.Head(), c.head) << c.speed;
    EXPECT_EQ(forest.heroX, 0);
  }
}

TEST_F(ForestTest, EveryCharacterFollowsTheHeadOnTheHerosRow) {
  FillLine(2);
  EXPECT_EQ(forest.Head(), 16);
  EXPECT_EQ(forest.count, 80);
  for (int16_t i = 0; i < 80; ++i) {
    EXPECT_EQ(forest.columns[static_cast<size_t>(i)], 16 + i);
    EXPECT_EQ(forest.rows[static_cast<size_t>(i)], 2);
    EXPECT_EQ(forest.colours[static_cast<size_t>(i)], 15);
  }
  // Rebuilding the line moves it right by one step.
  for (int16_t i = 0; i < 80; ++i) forest.SetChar(i, 'x', 2);
  EXPECT_EQ(forest.Head(), 22);
  EXPECT_EQ(forest.columns[79], 22 + 79);
}

TEST_F(ForestTest, HeadStaysBetween15And46WhateverTheShifts) {
  FillLine(1);
  for (int16_t dx : {-100, -1, 1, 7, 100, 30, -3, 2, -45, 45}) {
    forest.ShiftText(dx);
    EXPECT_GE(forest.Head(), 15) << dx;
    EXPECT_LE(forest.Head(), 46) << dx;
    EXPECT_GE(forest.heroX, 0);
    EXPECT_LE(forest.heroX, forest.Head() - 15);
  }
  for (int n = 0; n < 40; ++n) {
    for (int16_t i = 0; i < 80; ++i) forest.SetChar(i, 'a', 1);
  }
  EXPECT_EQ(forest.Head(), 46);
}

TEST_F(ForestTest, ShiftsAtTheBoundsChangeNothing) {
  FillLine(10);
  HeadTo(15);
  ClearDirty();
  forest.ShiftText(-1);
  EXPECT_EQ(forest.Head(), 15);
  EXPECT_EQ(forest.dirty, 0);
  EXPECT_EQ(forest.heroX, 0);

  HeadTo(46);
  ClearDirty();
  forest.ShiftText(2);
  EXPECT_EQ(forest.Head(), 46);
  EXPECT_EQ(forest.dirty, 0);
}

TEST_F(ForestTest, DriftingLinePushesTheHeroBack) {
  FillLine(10);
  HeadTo(30);
  forest.MoveHero(15);
  ASSERT_EQ(forest.heroX, 15);
  const int16_t frame = forest.hero->frame;
  ClearDirty();
  forest.ShiftText(-1);
  EXPECT_EQ(forest.Head(), 29);
  for (int16_t i = 0; i < 80; ++i) EXPECT_EQ(forest.columns[static_cast<size_t>(i)], 29 + i);
  EXPECT_EQ(forest.dirty, 1);
  EXPECT_EQ(forest.heroX, 14);
  EXPECT_EQ(forest.hero->x, 14);
  EXPECT_EQ(forest.hero->frame, 1 - frame);
}

TEST_F(ForestTest, HeroStepsOnlyWhenItMoves) {
  FillLine(10);
  HeadTo(20);
  forest.MoveHero(3);
  EXPECT_EQ(forest.hero->frame, 1);
  EXPECT_EQ(forest.hero->y, 2);
  forest.MoveHero(2);
  EXPECT_EQ(forest.heroX, 5);
  EXPECT_EQ(forest.hero->frame, 0);
  // Against the gap behind the line: no move, no step.
  forest.MoveHero(1);
  EXPECT_EQ(forest.heroX, 5);
  EXPECT_EQ(forest.hero->frame, 0);
  forest.MoveHero(-100);
  EXPECT_EQ(forest.heroX, 0);
  EXPECT_EQ(forest.hero->frame, 1);
}

TEST_F(ForestTest, IndexesOutsideTheLineChangeNothing) {
  FillLine(10);
  const auto chars = forest.chars;
  const auto columns = forest.columns;
  const int16_t head = forest.Head();
  forest.SetChar(80, 'x', 1);
  forest.SetChar(-1, 'x', 1);
  forest.SetChar(32767, 'x', 1);
  EXPECT_EQ(forest.chars, chars);
  EXPECT_EQ(forest.columns, columns);
  EXPECT_EQ(forest.Head(), head);
  EXPECT_EQ(forest.count, 80);
}

TEST_F(ForestTest, AtTheRightBoundOnlyTheFirst30CharactersShow) {
  std::string text;
  for (int i = 0; i < 80; ++i) text += static_cast<char>('A' + i % 26);
  FillLine(10, text);
  HeadTo(46);
  forest.MoveHero(31);
  wm.Run();
  const auto& screen = platform::TheScreen();
  const int row = 3 + 2;
  EXPECT_EQ(Cells(3 + 46, row, 30), text.substr(0, 30));
  for (int column = 3 + 46; column < 79; ++column) EXPECT_EQ(screen.At(column, row).attr, 15) << column;
  EXPECT_EQ(screen.At(79, row).ch, 0xBA);  // the frame, not a character
  // The rest of the forest is green; the hero runs in red on it.
  EXPECT_EQ(screen.At(3, 3 + 7).attr, 0x20);
  EXPECT_EQ(Cells(3 + 31, 3 + 0, 15), "____    |\\/|   ");
  EXPECT_EQ(Cells(3 + 31, 3 + 2, 15), " \\/  \\__\\   _/ ");
  EXPECT_EQ(Cells(3 + 31, 3 + 4, 15), "    /____/___/ ");
  EXPECT_EQ(screen.At(3 + 31, 3).attr, 0x24);
  EXPECT_EQ(screen.At(3 + 45, row).attr, 0x24);
}

// A window that counts its drawings.
class DrawCounter : public Window {
 public:
  using Window::Window;
  void Draw() override { ++draws; }
  int draws = 0;
};

TEST_F(ForestTest, HeroIsPaintedAgainAtEveryPass) {
  FillLine(10);
  DrawCounter after(&wm, 20, 20, 5, 1);
  after.Show();
  wm.Run();
  EXPECT_EQ(forest.dirty, 0);
  EXPECT_EQ(forest.hero->dirty, 1);
  EXPECT_EQ(after.draws, 1);
  wm.Run();
  wm.Run();
  // The hero drew again and brought the window after it along; the forest
  // itself was left alone.
  EXPECT_EQ(forest.hero->dirty, 1);
  EXPECT_EQ(forest.dirty, 0);
  EXPECT_EQ(after.draws, 3);
  EXPECT_EQ(Cells(3, 3, 15), "____    |\\/|   ");
  EXPECT_EQ(Cells(3, 3 + 4, 15), "     \\____\\___\\");
}

TEST_F(ForestTest, HeroBeforeTheFirstLineStaysOffTheFrame) {
  // The anchor is row 0 until the line is placed: the picture's top rows
  // would lie on the frame and above it.
  wm.Run();
  EXPECT_EQ(Cells(3, 2, 15), std::string(15, '\xCD'));
  EXPECT_EQ(Cells(3, 3, 15), " \\/  \\__\\   _/ ");
}

}  // namespace
