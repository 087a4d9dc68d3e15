// UTF-8 into the screen's code page: one character at a time, and whole
// texts as the data files and as typed text take them.
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Cp437, DecodesOneUtf8CharacterOrNone) {
  struct Case {
    std::string bytes;
    size_t length;
    char32_t character;
  };
  for (const Case& c : {
           Case{"a", 1, U'a'},
           {"\xC3\xA9x", 2, U'\u00E9'},
           {"\xE2\x96\x88", 3, U'\u2588'},
           {"\xF0\x9F\x90\x9F", 4, U'\U0001F41F'},
           {"\xDF\xBF", 2, U'\u07FF'},
           {"\xA9", 0, 0},      // a continuation byte alone
           {"\xC0\xAE", 0, 0},  // overlong forms start with C0 or C1
           {"\xC1\xBF", 0, 0},
           {"\xE0\x81\x81", 0, 0},      // an over-long 'A' in three bytes
           {"\xF0\x80\x81\x81", 0, 0},  // and in four
           {"\xE0\xA0\x80", 3, U'\u0800'},
           {"\xF5\x80\x80\x80", 0, 0},  // beyond Unicode
           {"\xFF", 0, 0},
           {"\xE2\x96", 0, 0},  // cut short
           {"\xC3(", 0, 0},     // no continuation
           {"", 0, 0},
       }) {
    char32_t ch = 0;
    EXPECT_EQ(platform::DecodeUtf8(c.bytes, ch), c.length) << c.bytes;
    if (c.length > 0) {
      EXPECT_EQ(ch, c.character) << c.bytes;
    }
  }
}

TEST(Cp437, DataTextKeepsControlsTypedTextDropsThem) {
  std::string data;
  EXPECT_TRUE(platform::Utf8ToCp437("\t\xC3\xA9\xE2\x96\x88\n", data));
  EXPECT_EQ(data, "\t\x82\xDB\n");
  std::string lossy;
  EXPECT_FALSE(
      platform::Utf8ToCp437("a\xE2\x82\xAC"
                            "b\xC3",
                            lossy));
  EXPECT_EQ(lossy, "ab");

  // Typed text: what a key would give, so no control characters and no
  // glyph that lives on a control byte.
  EXPECT_EQ(platform::TypedTextToCp437("\tJos\xC3\xA9\xE2\x98\xBA\x7F\n"), "Jos\x82");
  EXPECT_EQ(platform::TypedCharacterToCp437(U'\u263A'), -1);
  EXPECT_EQ(platform::TypedCharacterToCp437(U'\u2302'), -1);  // on the delete key's byte
  EXPECT_EQ(platform::TypedCharacterToCp437(U'~'), '~');
}

}  // namespace
