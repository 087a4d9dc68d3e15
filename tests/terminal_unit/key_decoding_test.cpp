#include "platform/terminal/key_decoding.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/terminal/curses_include.h"

namespace platform::terminal {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Decoded(int wch, bool isKeyCode) {
  const DosKey key = DecodeCursesKey(wch, isKeyCode);
  return Bytes(key.begin(), key.end());
}

struct Case {
  int wch;
  bool isKeyCode;
  Bytes dos;
  const char* what;
};

TEST(KeyDecodingTest, CursesInputBecomesDosKeys) {
  const Case cases[] = {
      {'a', false, {'a'}, "letter"},
      {' ', false, {' '}, "space"},
      {'~', false, {'~'}, "last printable ASCII"},
      {'\r', false, {13}, "carriage return"},
      {'\n', false, {13}, "line feed"},
      {KEY_ENTER, true, {13}, "keypad Enter"},
      {127, false, {8}, "DEL from the Backspace key"},
      {8, false, {8}, "Ctrl-H"},
      {KEY_BACKSPACE, true, {8}, "Backspace key code"},
      {27, false, {27}, "Esc"},
      {9, false, {9}, "Tab"},
      {1, false, {1}, "Ctrl-A"},
      {KEY_F(1), true, {0, 59}, "F1"},
      {KEY_F(5), true, {0, 63}, "F5"},
      {KEY_F(10), true, {0, 68}, "F10"},
      {KEY_F(11), true, {0, 133}, "F11"},
      {KEY_F(12), true, {0, 134}, "F12"},
      {KEY_BTAB, true, {0, 15}, "Shift-Tab"},
      {KEY_HOME, true, {0, 71}, "Home"},
      {KEY_UP, true, {0, 72}, "Up"},
      {KEY_PPAGE, true, {0, 73}, "PgUp"},
      {KEY_LEFT, true, {0, 75}, "Left"},
      {KEY_RIGHT, true, {0, 77}, "Right"},
      {KEY_END, true, {0, 79}, "End"},
      {KEY_DOWN, true, {0, 80}, "Down"},
      {KEY_NPAGE, true, {0, 81}, "PgDn"},
      {KEY_IC, true, {0, 82}, "Ins"},
      {KEY_DC, true, {0, 83}, "Del"},
      {KEY_A1, true, {0, 71}, "keypad Home"},
      {KEY_C3, true, {0, 81}, "keypad PgDn"},
      {0x00E9, false, {130}, "e acute through code page 437"},
      {0x00A0, false, {255}, "no-break space"},
      {0x00DF, false, {225}, "sharp s"},
      {0x2591, false, {176}, "light shade"},
  };
  for (const Case& c : cases) EXPECT_EQ(Decoded(c.wch, c.isKeyCode), c.dos) << c.what;
}

TEST(KeyDecodingTest, InputWithoutDosFormIsDropped) {
  const Case cases[] = {
      {0, false, {}, "NUL would start an extended key"},
      {0x20AC, false, {}, "euro sign: not in code page 437"},
      {0x263A, false, {}, "smiling face: a glyph on a control byte"},
      {0x2302, false, {}, "house: the glyph on DEL"},
      {0x0085, false, {}, "C1 control"},
      {0x1F600, false, {}, "emoji"},
      {KEY_RESIZE, true, {}, "resize"},
      {KEY_MOUSE, true, {}, "mouse"},
      {KEY_F(13), true, {}, "F13"},
      {KEY_MAX + 5000, true, {}, "unknown key code"},
  };
  for (const Case& c : cases) EXPECT_EQ(Decoded(c.wch, c.isKeyCode), c.dos) << c.what;
}

TEST(KeyDecodingTest, KeypadApplicationKeysTypeTheirCharacters) {
  for (const KeypadKey& key : kKeypadKeys) {
    const Bytes expected = {static_cast<uint8_t>(key.types == '\r' ? 13 : key.types)};
    EXPECT_EQ(Decoded(KeypadKeyCode(key.types), true), expected) << key.sequence + 1;
    EXPECT_GT(KeypadKeyCode(key.types), KEY_MAX);
  }
}

// Bytes from the terminal, as they come, to DOS keys.
class Decoder : public testing::Test {
 protected:
  Bytes Feed(const std::string& bytes, int64_t atMs = 0) {
    decoder.Feed(bytes.data(), bytes.size(), atMs, keys);
    Bytes out(keys.begin(), keys.end());
    keys.clear();
    return out;
  }
  Bytes Expire(int64_t atMs) {
    decoder.Expire(atMs, keys);
    Bytes out(keys.begin(), keys.end());
    keys.clear();
    return out;
  }
  KeyDecoder decoder{
      {{"\033OA", KEY_UP}, {"\033[3~", KEY_DC}, {"\033[15~", KEY_F(5)}, {"\033OM", KeypadKeyCode('\r')}}};
  std::deque<uint8_t> keys;
};

TEST_F(Decoder, BytesBecomeKeys) {
  const struct {
    std::string bytes;
    Bytes dos;
    const char* what;
  } cases[] = {
      {"abc", {'a', 'b', 'c'}, "text"},
      {"\r\n\x7f", {13, 13, 8}, "Enter twice and Backspace"},
      {"\033OA", {0, 72}, "a key sequence"},
      {"x\033[3~y", {'x', 0, 83, 'y'}, "a sequence between letters"},
      {"\033[15~\033OA", {0, 63, 0, 72}, "two sequences in one read"},
      {"\033OM", {13}, "keypad Enter"},
      {"\033x", {27, 'x'}, "Esc and a letter that starts no sequence"},
      {"\033[9~", {27, '[', '9', '~'}, "an unknown sequence is Esc and text"},
      {"\xc3\xa9\xe2\x96\x91", {130, 176}, "UTF-8 through code page 437"},
      {"\xe2\x82\xac\x80\xff!", {'!'}, "no CP437 form, stray and invalid bytes dropped"},
      {std::string("a\0b", 3), {'a', 'b'}, "NUL dropped"},
  };
  for (const auto& c : cases) EXPECT_EQ(Feed(c.bytes), c.dos) << c.what;
  EXPECT_FALSE(decoder.Holding());
}

TEST_F(Decoder, KeysSplitAcrossReadsAreWholeWhenTheRestComes) {
  EXPECT_EQ(Feed("\033["), Bytes{});
  EXPECT_EQ(Feed("1", 10), Bytes{});
  EXPECT_EQ(Feed("5~", 20), (Bytes{0, 63}));
  EXPECT_EQ(Feed("\xe2\x96"), Bytes{});
  EXPECT_EQ(Feed("\x91"), Bytes{176});
}

TEST_F(Decoder, LoneEscIsAKeyOnceItsDelayIsOver) {
  EXPECT_EQ(Feed("\033", 100), Bytes{});
  EXPECT_TRUE(decoder.Holding());
  EXPECT_EQ(decoder.Deadline(), 100 + KeyDecoder::kEscapeDelayMs);
  EXPECT_EQ(Expire(100 + KeyDecoder::kEscapeDelayMs - 1), Bytes{});
  EXPECT_EQ(Expire(100 + KeyDecoder::kEscapeDelayMs), Bytes{27});
  EXPECT_FALSE(decoder.Holding());
  // A sequence cut short: Esc, then what came of it as text.
  EXPECT_EQ(Feed("\033[1", 200), Bytes{});
  EXPECT_EQ(Expire(300), (Bytes{27, '[', '1'}));
}

}  // namespace
}  // namespace platform::terminal
