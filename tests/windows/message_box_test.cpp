/*
 * Exercises the two message boxes and the fatal error exit. The drawing tests set lines, call Show
 * and run one pass of the window manager, then read characters and colours back from the screen.
 * The key tests skip drawing: Run names a recorder as the caller, HandleKey gets key codes
 * directly, and the recorder's list shows which results came back.
 */
#include "windows/message_box.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/memory_backend.h"
#include "platform/screen.h"
#include "support/result_recorder.h"
#include "windows/fatal_error.h"
#include "windows/window_manager.h"

namespace {

// Turns the code page 437 bytes of the cells into UTF-8, so that frame glyphs compare with the
// literals in the tests.
std::string Cells(int row, int first, int count) {
  std::string out;
  for (int c = first; c < first + count; ++c) {
    platform::AppendUtf8(out, platform::Cp437ToUnicode(platform::TheScreen().At(c, row).ch));
  }
  return out;
}

// Two hex digits per cell: ten cells of 0x4F give "4F" ten times.
std::string Attributes(int row, int first, int count) {
  std::string out;
  for (int c = first; c < first + count; ++c) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X", platform::TheScreen().At(c, row).attr);
    out += hex;
  }
  return out;
}

class MessageBoxTest : public ::testing::Test {
 protected:
  platform::MemoryBackend mem_;
  WindowManager wm_{nullptr, "test"};
  ResultRecorder caller_{&wm_};
};

TEST_F(MessageBoxTest, ErrorBoxCentresItsLinesAndLeavesUnsetRowsBlank) {
  // Client columns 11..20 (10 wide), rows 6..9.
  ErrorBox box(&wm_, 11, 6, 10, 4);
  box.colour = 0x4F;
  box.frameStyle = 2;
  box.title = "Hold on";
  box.SetLine(1, "abcd");       // pad 3
  box.SetLine(2, "123456789");  // one narrower than the area: pad 0
  EXPECT_EQ(box.lineCount, 3);
  EXPECT_STREQ(box.lines[0], "");
  box.Show();
  wm_.Run();

  EXPECT_EQ(Cells(6, 11, 10), std::string(10, ' '));
  EXPECT_EQ(Cells(7, 11, 10), "   abcd   ");
  EXPECT_EQ(Cells(8, 11, 10), "123456789 ");
  EXPECT_EQ(Attributes(8, 11, 10), "4F4F4F4F4F4F4F4F4F4F");
  EXPECT_EQ(Cells(9, 11, 10), std::string(10, ' '));
  // The frame spans columns 10..21. The title with a blank on either side takes 9 of the 10 cells
  // between the corners, and the odd one goes right.
  EXPECT_EQ(Cells(5, 10, 12), "╔ Hold on ═╗");
}

TEST_F(MessageBoxTest, TextsAreCutAtTheEdgeAndAtSeventyNine) {
  ErrorBox box(&wm_, 11, 6, 10, 2);
  box.SetLine(0, "abcdefghijklmnop");
  box.SetLine(1, std::string(100, 'z').c_str());
  // Indexes -1 and 10 are dropped and leave the count as it is.
  box.SetLine(-1, "ignored");
  box.SetLine(10, "ignored");
  EXPECT_EQ(box.lineCount, 2);
  EXPECT_EQ(std::string(box.lines[1]), std::string(79, 'z'));
  box.Show();
  wm_.Run();
  EXPECT_EQ(Cells(6, 11, 11), "abcdefghij ");  // the cell right of the area is untouched
  EXPECT_EQ(Cells(7, 11, 11), "zzzzzzzzzz ");
}

TEST_F(MessageBoxTest, YesNoBoxLineColoursCoverThePadOnly) {
  YesNoBox box(&wm_, 11, 6, 10, 3);
  box.colour = 0x1F;
  box.SetLine(2, "ab");  // lines 0 and 1 become empty, in the window colour
  ASSERT_EQ(box.lineCount, 3);
  EXPECT_EQ(box.lineColours[0], 0x1F);
  EXPECT_EQ(box.lineColours[1], 0x1F);
  box.lineColours[2] = 0x2E;
  box.colour = 0x30;
  box.SetLine(0, "x");  // takes the colour the window has now
  EXPECT_EQ(box.lineColours[0], 0x30);
  EXPECT_EQ(box.lineColours[2], 0x2E);
  box.Show();
  wm_.Run();
  EXPECT_EQ(Cells(8, 11, 10), "    ab    ");
  // The pad is (10 - 2) / 2 = 4, so the line's own colour covers 4 + 2 = 6 cells, and the window's
  // present colour 0x30 the 4 after the text.
  EXPECT_EQ(Attributes(8, 11, 10), "2E2E2E2E2E2E30303030");
  EXPECT_EQ(Cells(6, 11, 10), "    x     ");
}

TEST_F(MessageBoxTest, YesNoBoxKeys) {
  struct Case {
    int key;
    int enterResult, escResult;
    int expected;  // -1: ignored
  };
  // Enter and Esc give whatever enterResult and escResult hold; y and n give their capital. 256 +
  // 'Y' has to be ignored, so the whole key code counts and not just its low byte.
  const std::vector<Case> cases = {
      {13, 13, 27, 13},        {27, 13, 27, 27},   {'y', 13, 27, 'Y'},     {'Y', 13, 27, 'Y'},
      {'n', 13, 27, 'N'},      {'N', 13, 27, 'N'}, {13, 'Y', 'N', 'Y'},    {27, 'Y', 'N', 'N'},
      {'x', 13, 27, -1},       {' ', 13, 27, -1},  {256 + 72, 13, 27, -1}, {256 + 59, 13, 27, -1},
      {256 + 'Y', 13, 27, -1}, {8, 13, 27, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    WindowManager wm(nullptr, "keys");  // each box lives on a list of its own
    YesNoBox box(&wm, 11, 6, 10, 3);
    box.enterResult = static_cast<int16_t>(c.enterResult);
    box.escResult = static_cast<int16_t>(c.escResult);
    // The recorder is shared by the cases; a result left from an earlier one would fail the check
    // for an ignored key.
    caller_.results.clear();
    box.Run(&caller_);
    box.HandleKey(nullptr, static_cast<int16_t>(c.key));
    if (c.expected < 0) {
      EXPECT_TRUE(caller_.results.empty());
    } else {
      EXPECT_EQ(caller_.results, std::vector<WindowResult>{static_cast<WindowResult>(c.expected)});
    }
  }
  YesNoBox fresh(&wm_, 1, 1, 1, 1);
  EXPECT_EQ(fresh.enterResult, 13);
  EXPECT_EQ(fresh.escResult, 27);
}

TEST_F(MessageBoxTest, ErrorBoxKeys) {
  ErrorBox box(&wm_, 11, 6, 10, 3);
  box.Run(&caller_);
  for (int key : std::initializer_list<int>{'y', 'n', ' ', 256 + 80, 10})
    box.HandleKey(nullptr, static_cast<int16_t>(key));
  EXPECT_TRUE(caller_.results.empty());
  box.HandleKey(nullptr, 13);
  box.HandleKey(nullptr, 27);
  EXPECT_EQ(caller_.results, (std::vector<WindowResult>{13, 27}));
}

void RestoreForTest() { std::fputs("restored\n", stderr); }

TEST(FatalErrorDeathTest, RestoresTheTerminalThenReportsAndExitsWithThree) {
  EXPECT_EXIT(
      {
        dup2(2, 1);  // so the report can be matched
        SetFatalErrorCleanup(RestoreForTest);
        FatalError("Path store full", "control_window.cpp", 42);
      },
      ::testing::ExitedWithCode(3), "restored\nPath store full: file=control_window.cpp, line=42\n");
  // The cleanup above was registered in the child process of that death test, so this exit runs
  // without it.
  EXPECT_EXIT(FatalError("plain", "f", 1), ::testing::ExitedWithCode(3), "");
}

}  // namespace
