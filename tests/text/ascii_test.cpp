#include "text/ascii.h"

#include <gtest/gtest.h>

#include <cstdint>

// Only a to z change: the neighbours of both letter ranges, code page 437
// letters and key codes outside a byte stay as they are.
TEST(AsciiTest, OnlyTheAsciiLettersChangeCase) {
  struct Case {
    int16_t in, upper, lower;
  };
  const Case cases[] = {
      {'a', 'A', 'a'},    {'z', 'Z', 'z'}, {'A', 'A', 'a'}, {'Z', 'Z', 'z'},    {'`', '`', '`'},
      {'{', '{', '{'},    {'@', '@', '@'}, {'[', '[', '['}, {0x84, 0x84, 0x84},  // CP437 a with diaeresis
      {0x8E, 0x8E, 0x8E}, {-1, -1, -1},    {321, 321, 321},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AsciiUpper(c.in), c.upper) << c.in;
    EXPECT_EQ(AsciiLower(c.in), c.lower) << c.in;
  }
  EXPECT_EQ(AsciiUpper('q'), 'Q');
  EXPECT_EQ(AsciiUpper(static_cast<uint8_t>(0xE1)), 0xE1);
}
