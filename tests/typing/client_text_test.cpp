/*
 * Checks the text helpers by comparing their output with plain strings, with printf-style
 * formatting and with a screen kept in memory. The formatting result is itself the yardstick for
 * the short text's numbers, so a fault in the first test can also show up in the third.
 */
#include "typing/client_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/memory_backend.h"
#include "platform/screen.h"
#include "windows/window.h"
#include "windows/window_manager.h"

namespace {

TEST(Format, GivesTheWholeTextAtEveryLength) {
  // Around the size formatted in one pass, and well beyond it.
  for (const size_t length : {0u, 1u, 126u, 127u, 128u, 129u, 300u}) {
    const std::string word(length, 'w');
    EXPECT_EQ(Format("%s", word.c_str()), word) << length;
    EXPECT_EQ(Format("<%s>%d", word.c_str(), 42), "<" + word + ">42") << length;
  }
}

// A field is padded to its width, but never written past the client
// area's right edge, nor at all from a column beyond it.
TEST(PutField, PadsToItsWidthAndStopsAtTheRightEdge) {
  platform::MemoryBackend mem;
  WindowManager manager(nullptr, "test");
  // From column 11, an offset of 6 starts at column 17 and leaves four cells up to 20, so
  // "abcdefg" is cut to "abcd". An offset of 10 is column 21, already past the edge.
  Window window(&manager, 11, 3, 10, 2);  // client columns 11 to 20
  auto& screen = platform::TheScreen();
  struct Case {
    const char* what;
    int16_t dx;
    std::string_view text;
    int width;
    const char* row;  // columns 9 to 24 afterwards
  };
  const Case cases[] = {
      {"padded", 1, "ab", 5, "xx.ab   ........"},
      {"cut to its width", 1, "abcdefg", 3, "xx.abc.........."},
      {"cut at the edge", 6, "abcdefg", 30, "xx......abcd...."},
      {"blanks cut at the edge", 7, "", 30, "xx.......   ...."},
      {"no room beyond the edge", 10, "abc", 5, "xx.............."},
  };
  for (const Case& c : cases) {
    screen.SetAttribute(7);
    screen.GotoXY(9, 3);
    screen.PutText("xx..............");
    PutField(window, c.dx, 0, c.text, c.width, 0x1E);
    // Columns count from 1 but the string from 0, so column 9 is index 8.
    EXPECT_EQ(screen.RowText(3).substr(8, 16), c.row) << c.what;
  }
}

TEST(ShortText, NumbersReadAsPrintfWouldWriteThem) {
  struct Case {
    long value;
    int width;
    bool zeros;
    const char* format;
  };
  const Case cases[] = {{0, 0, false, "%*ld"},   {42, 0, false, "%*ld"},  {-7, 2, false, "%*ld"},
                        {6, 2, false, "%*ld"},   {123, 2, false, "%*ld"}, {5, 2, true, "%0*ld"},
                        {-5, 3, true, "%0*ld"},  {-1, 2, true, "%0*ld"},  {59, 2, true, "%0*ld"},
                        {2147483647L, 0, false, "%*ld"}, {-2147483648L, 12, true, "%0*ld"}};
  // The width goes through the format's asterisk. For -5 with width 3 and zeros, the sign counts
  // towards the width, giving "-05".
  for (const Case& c : cases) {
    ShortText text;
    text << "n=";
    text.Number(c.value, c.width, c.zeros);
    EXPECT_EQ(text.View(), "n=" + Format(c.format, c.width, c.value)) << c.format << " " << c.value;
  }
}

TEST(ShortText, KeepsNoMoreThanAScreenRow) {
  ShortText text;
  text << std::string(70, 'a');
  text.Number(1234567890, 0);
  text << "tail";
  // The 70 letters and ten digits make exactly 80 characters, so "tail" adds nothing.
  EXPECT_EQ(text.View(), std::string(70, 'a') + "1234567890");
}

}  // namespace
