/*
 * Checks the score board, the score panel and the progress bar by setting a simulated clock,
 * counting keys and errors, and comparing the drawn cells. The elapsed time comes from the clock
 * at drawing time, so a test sets the time first and draws afterwards. Until the first correct key
 * is counted, the start time moves along with the clock; from then on it stays, and time and speed
 * are measured from it.
 */
#include "typing/score_windows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/golden.h"
#include "platform/memory_backend.h"
#include "platform/screen.h"
#include "support/screen_text.h"
#include "windows/window_manager.h"

namespace {

// Client row dy of a window at column 17 whose client rows start at top.
std::string ClientRow(int top, int dy, int width = 48) { return CellsText(17, top + dy, width); }
// Pads to the width with blanks, but also cuts longer text, so an expected row always has exactly
// width characters.
std::string Padded(const std::string& text, int width = 48) {
  std::string row = text;
  row.resize(static_cast<size_t>(width), ' ');
  return row;
}

// The board as the game levels place it.
class ScoreBoardTest : public testing::Test {
 protected:
  // The clock is set before the board is built, which gives the tests a known starting time. The
  // client area is columns 17 to 64 and rows 14 to 21; the right frame stands in column 65.
  ScoreBoardTest() {
    mem.SetTime(1000);
    board = std::make_unique<ScoreBoard>(&manager, 17, 14, 48, 8);
    board->frameStyle = 2;
    board->title = "Your score";
    board->colour = 15;
    board->titleColour = 15;
    board->Show();
  }
  // Marks the board dirty each time, since moving the clock or assigning a field directly does not
  // by itself ask for a redraw.
  void Draw() {
    board->MarkDirty();
    manager.Run();
  }
  // Rows count from 1 here: Row(5) is screen row 18 and Row(6), the keys row, is screen row 19.
  std::string Row(int row) const { return ClientRow(14, row - 1); }

  // Declaration order matters: board holds a pointer to manager, so it comes last and is destroyed
  // first.
  platform::MemoryBackend mem;
  WindowManager manager{nullptr, "test"};
  std::unique_ptr<ScoreBoard> board;
};

// Errors are counted without starting the clock. Drawing at 1012 moves startTime there from 1000,
// so the time stays at 00:00.
TEST_F(ScoreBoardTest, ErrorsBeforeTheFirstKeyLeaveTheClockStill) {
  mem.SetTime(1005);
  for (int i = 0; i < 3; ++i) board->CountError();
  mem.SetTime(1012);
  Draw();
  EXPECT_EQ(Row(5), Padded("     Time: 00:00"));
  EXPECT_EQ(Row(6), Padded("     Keys: 0"));
  EXPECT_EQ(Row(7), Padded("     WPM: 0"));
  EXPECT_EQ(Row(8), Padded("     Errors: 3"));
  EXPECT_EQ(platform::TheScreen().At(22, 19).attr, 0x04) << "keys row red";
  EXPECT_EQ(platform::TheScreen().At(17, 19).attr, 15) << "the indent keeps the window colour";
  EXPECT_EQ(board->startTime, 1012);
}

// The first key at 1020 fixes the start, and drawing at 1110 gives 90 seconds, shown as 01:30. The
// keys row takes its colour from the latest count, green for a key and red for an error, and a
// plain redraw keeps it.
TEST_F(ScoreBoardTest, TheClockStartsWithTheFirstCorrectKey) {
  mem.SetTime(1020);
  board->CountKey();
  EXPECT_EQ(board->startTime, 1020);
  mem.SetTime(1110);
  Draw();
  EXPECT_EQ(Row(5), Padded("     Time: 01:30"));
  EXPECT_EQ(board->lastTime, 1110);
  EXPECT_EQ(platform::TheScreen().At(22, 19).attr, 0x02) << "keys row green";
  board->CountError();
  Draw();
  EXPECT_EQ(platform::TheScreen().At(22, 19).attr, 0x04);
  Draw();
  EXPECT_EQ(platform::TheScreen().At(22, 19).attr, 0x04) << "the colour stays until the next key";
}

TEST_F(ScoreBoardTest, TheExercisesTimeDoesNotGrowWhileTheClockIsPaused) {
  mem.SetTime(1020);
  board->CountKey();
  mem.SetTime(1050);
  Draw();
  EXPECT_EQ(Row(5), Padded("     Time: 00:30"));
  // Eight seconds stopped (Ctrl-Z until fg): the board stands.
  mem.PauseClock();
  mem.SetTime(1058);
  Draw();
  EXPECT_EQ(Row(5), Padded("     Time: 00:30"));
  mem.ResumeClock();
  // 42 seconds have passed since 1020, of which the 8 between 1050 and 1058 were paused, leaving
  // 34. The speed uses the same length: 170 * 12 / 34 = 60.
  mem.SetTime(1062);
  board->keys = 170;
  Draw();
  EXPECT_EQ(Row(5), Padded("     Time: 00:34"));
  EXPECT_EQ(board->lastTime - board->startTime, 34) << "the length the level reads at the end";
  EXPECT_EQ(Row(7), Padded("     WPM: 60")) << "170 keys in 34 seconds, not 42";
}

// The speed is keys * 12 / seconds, so 32767 keys in one second give 393204, which needs more than
// 16 bits. A clock at or before the start gives 0.
TEST_F(ScoreBoardTest, LiveSpeed) {
  struct Case {
    int16_t keys;
    int32_t secs;
    const char* row;
  };
  const Case cases[] = {
      {3000, 300, "     WPM: 120"}, {25, 60, "     WPM: 5"},        {10, 0, "     WPM: 0"},
      {10, -30, "     WPM: 0"},     {32767, 1, "     WPM: 393204"},
  };
  for (const Case& c : cases) {
    board->keys = c.keys;
    board->startTime = 5000;
    mem.SetTime(5000 + c.secs);
    Draw();
    EXPECT_EQ(Row(7), Padded(c.row)) << c.keys << " keys in " << c.secs;
  }
}

// The title is cut by the window: 5 blanks of indent and 43 characters fill the 48 columns. The
// difficulty is cut earlier, when it is stored, to 39 characters, so 4 blanks follow it. A null
// info text draws as an empty row.
TEST_F(ScoreBoardTest, TextsAreCutAtTheirField) {
  board->exerciseTitle = "An exercise title much longer than the board itself is wide";
  board->exerciseInfo = nullptr;
  board->SetDifficulty("A difficulty name that runs on beyond thirty-nine characters", 14);
  Draw();
  EXPECT_EQ(Row(1), "     An exercise title much longer than the boar");
  EXPECT_EQ(Row(2), Padded(""));
  EXPECT_EQ(std::string(board->difficultyText), "A difficulty name that runs on beyond t");
  EXPECT_EQ(Row(3), Padded("     A difficulty name that runs on beyond t"));
  EXPECT_EQ(platform::TheScreen().At(22, 16).attr, 0x0E);
  EXPECT_EQ(platform::TheScreen().At(65, 14).ch, 186) << "the frame stays whole";
}

// Both counters are 16 bits wide and go from 32767 to -32768 rather than stopping.
TEST_F(ScoreBoardTest, CountsWrapAt16Bits) {
  board->keys = 32767;
  board->CountKey();
  EXPECT_EQ(board->keys, -32768);
  board->errors = 32767;
  board->CountError();
  EXPECT_EQ(board->errors, -32768);
}

TEST_F(ScoreBoardTest, Golden) {
  board->exerciseTitle = "Exercise 2 - Home row, both hands";
  board->exerciseInfo = "j k l ;";
  board->SetDifficulty("Beginner", 10);
  mem.SetTime(2000);
  for (int i = 0; i < 57; ++i) board->CountKey();
  board->CountError();
  board->CountKey();
  mem.SetTime(2065);
  Draw();
  ExpectGolden("typing_score_board", platform::TheScreen().Text());
}

// The text rows have fixed places, so a taller board is filled up with blanks in its own colour
// and a lower one drops the rows that do not fit. The boards are placed so that the rows of the
// tall one, 2 to 11, do not reach those of the next.
TEST(ScoreBoardSize, TallAndLowBoards) {
  platform::MemoryBackend mem;
  WindowManager manager(nullptr, "test");
  {
    ScoreBoard tall(&manager, 17, 2, 48, 10);
    tall.colour = 0x1F;
    tall.Show();
    manager.Run();
    EXPECT_EQ(ClientRow(2, 7), Padded("     Errors: 0"));
    EXPECT_EQ(ClientRow(2, 8), Padded(""));
    EXPECT_EQ(ClientRow(2, 9), Padded(""));
    EXPECT_EQ(platform::TheScreen().At(64, 11).attr, 0x1F);
    // The board is a local of this block, so the manager's list is emptied before the board is
    // destroyed and the next one begins with an empty list.
    manager.head = nullptr;
  }
  {
    ScoreBoard low(&manager, 17, 14, 48, 4);
    low.Show();
    manager.Run();
    EXPECT_EQ(ClientRow(14, 3), Padded(""));
    EXPECT_EQ(ClientRow(18, 0), Padded("")) << "nothing below the board";
    manager.head = nullptr;
  }
  {
    // Only columns 17 to 19 belong to this board, fewer than the 5 blanks of indent, so no
    // character of the time row may appear.
    ScoreBoard narrow(&manager, 17, 14, 3, 8);
    narrow.Show();
    manager.Run();
    EXPECT_EQ(CellsText(17, 18, 5), "     ") << "only blanks, inside the window";
    EXPECT_EQ(platform::TheScreen().At(20, 18).attr, 7);
  }
}

// Full cells are the percentage of 20 rounded up, and held between 0 and 20: 5 percent is exactly
// 1 cell, 6 percent is 1.2 and becomes 2, 99 percent is 19.8 and becomes 20. The buffer has 20
// cells, the NUL and one guard byte.
TEST(ProgressBar, FullCellsForThePercent) {
  struct Case {
    int16_t percent;
    int full;
  };
  const Case cases[] = {{0, 0},   {1, 1},    {5, 1},  {6, 2},    {50, 10},
                        {99, 20}, {100, 20}, {-1, 0}, {101, 20}, {-50, 0}};
  for (const Case& c : cases) {
    char bar[22];
    std::memset(bar, 'x', sizeof bar);
    MakeProgressBar(bar, 20, c.percent, 100);
    // Comparing 21 characters includes the terminating NUL, which the appended '\0' stands for.
    EXPECT_EQ(std::string(bar, 21), std::string(static_cast<size_t>(c.full), '\xDB') +
                                        std::string(static_cast<size_t>(20 - c.full), '\xC4') + '\0')
        << c.percent;
    EXPECT_EQ(bar[21], 'x') << "nothing after the NUL";
  }
  // A bar of width 0 still writes its NUL, and nothing else.
  char empty[2] = {'x', 'x'};
  MakeProgressBar(empty, 0, 50, 100);
  EXPECT_EQ(empty[0], '\0');
  EXPECT_EQ(empty[1], 'x');
}

// The second column starts 25 cells in, at screen column 42. A new panel has percent -1, printed
// as it is beside an empty bar. Later 250 keys in 60 seconds give 50 words per minute, and 6
// percent fills 2 cells. The error is the last count, so both texts of the keys row turn red.
TEST(ScorePanel, TwoColumnsAndThePercentRow) {
  platform::MemoryBackend mem;
  WindowManager manager(nullptr, "test");
  mem.SetTime(300);
  ScorePanel panel(&manager, 17, 19, 48, 4);
  panel.colour = 15;
  panel.Show();
  manager.Run();
  EXPECT_EQ(panel.percent, -1);
  EXPECT_EQ(ClientRow(19, 0), Padded("     Time: 00:00         WPM: 0"));
  EXPECT_EQ(ClientRow(19, 3), "     Percent done: -1    ────────────────────   ");

  for (int i = 0; i < 250; ++i) panel.CountKey();
  panel.CountError();
  panel.SetPercent(6);
  mem.SetTime(360);
  panel.MarkDirty();
  manager.Run();
  EXPECT_EQ(ClientRow(19, 0), Padded("     Time: 01:00         WPM: 50"));
  EXPECT_EQ(ClientRow(19, 1), Padded("     Keys: 250           Errors: 1"));
  EXPECT_EQ(ClientRow(19, 2), Padded(""));
  EXPECT_EQ(ClientRow(19, 3), "     Percent done:  6    ██──────────────────   ");
  EXPECT_EQ(platform::TheScreen().At(22, 20).attr, 0x04);
  EXPECT_EQ(platform::TheScreen().At(42, 20).attr, 0x04) << "both texts of the keys row";
  EXPECT_EQ(platform::TheScreen().At(17, 20).attr, 15);
}

}  // namespace
