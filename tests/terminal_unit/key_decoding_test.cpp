/*
 * Feeds byte strings, as a terminal would send them, to DosKeyForCharacter and KeyDecoder and
 * compares the DOS key bytes that come out; an extended key is a 0 followed by a code. Most tables
 * of cases go through CheckEveryWay, which decodes each string whole and then cut into pieces by
 * FeedInPieces, so a result may not depend on how reads split the bytes. The Decoder fixture
 * instead keeps one decoder over several calls, to test what it holds back and for how long. Times
 * are plain millisecond numbers passed in by the tests, so nothing here sleeps. The table of known
 * sequences is empty, written by hand or read from terminfo.
 */
#include "platform/terminal/key_decoding.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <iostream>
#include <string>
#include <vector>

#include "platform/terminal/curses_include.h"
#include "platform/terminal/terminfo_strings.h"
// term.h defines a macro for every capability name; nothing below uses one.
#if __has_include(<ncursesw/term.h>)
#include <ncursesw/term.h>
#else
#include <term.h>
#endif

namespace platform::terminal {
namespace {

using Bytes = std::vector<uint8_t>;

// Copies the key into a vector, so that a case can be written as a plain list of bytes. An empty
// result means the character gives no key.
Bytes Decoded(char32_t character) {
  const DosKey key = DosKeyForCharacter(character);
  return Bytes(key.begin(), key.end());
}

TEST(KeyDecodingTest, CharactersBecomeDosKeys) {
  const struct {
    char32_t character;
    Bytes dos;
    const char* what;
  } cases[] = {
      {'a', {'a'}, "letter"},
      {' ', {' '}, "space"},
      {'~', {'~'}, "last printable ASCII"},
      {'\r', {13}, "carriage return"},
      {'\n', {13}, "line feed"},
      {127, {8}, "DEL from the Backspace key"},
      {8, {8}, "Ctrl-H"},
      {27, {27}, "Esc"},
      {9, {9}, "Tab"},
      {1, {1}, "Ctrl-A"},
      {0x00E9, {130}, "e acute through code page 437"},
      {0x00A0, {255}, "no-break space"},
      {0x00DF, {225}, "sharp s"},
      {0x2591, {176}, "light shade"},
      {0, {}, "NUL would start an extended key"},
      {0x20AC, {}, "euro sign: not in code page 437"},
      {0x263A, {}, "smiling face: a glyph on a control byte"},
      {0x2302, {}, "house: the glyph on DEL"},
      {0x0085, {}, "C1 control"},
      {0x1F600, {}, "emoji"},
  };
  for (const auto& c : cases) EXPECT_EQ(Decoded(c.character), c.dos) << c.what;
}

// Clock reading, in milliseconds, for the first piece; the later pieces and the final Expire count
// on from it.
constexpr int64_t kStart = 1000;

// Feeds the bytes in pieces (a cut after each byte index in cuts), the next
// piece stepMs after the one before, checking for an expired Esc before each
// one as the backend does; then lets the delay run out.
Bytes FeedInPieces(const std::vector<KeySequence>& table, const std::string& bytes,
                   const std::vector<size_t>& cuts, int64_t stepMs) {
  // A new decoder for each run, so nothing held from one way of splitting can leak into the next.
  KeyDecoder decoder(table);
  std::deque<uint8_t> keys;
  int64_t now = kStart;
  size_t from = 0;
  std::vector<size_t> ends = cuts;
  // The end of the string closes the last piece, so empty cuts mean one Feed of everything. Cuts
  // must be in ascending order, since end - from is unsigned.
  ends.push_back(bytes.size());
  for (const size_t end : ends) {
    decoder.Expire(now, keys);
    decoder.Feed(bytes.data() + from, end - from, now, keys);
    from = end;
    now += stepMs;
  }
  // Settles whatever still waits: a final lone Esc comes out as 27 only here. Since now is never
  // earlier than the last Feed, adding the full delay reaches the deadline even with a step of 0.
  decoder.Expire(now + decoder.EscapeDelayMs(), keys);
  EXPECT_FALSE(decoder.Holding());
  return Bytes(keys.begin(), keys.end());
}

// The keys of the bytes fed whole; the same keys must come however the
// bytes are split (one cut anywhere, or a byte at a time), all at once or
// each piece a little later, within the Esc delay.
Bytes DecodeEveryWay(const std::vector<KeySequence>& table, const std::string& bytes) {
  // The longest pause that must not end a sequence; one millisecond more and a waiting Esc would
  // expire before the next piece arrives.
  const int64_t later = KeyDecoder::kDefaultEscapeDelayMs - 1;
  const Bytes whole = FeedInPieces(table, bytes, {}, 0);
  std::vector<size_t> everyByte;
  // Cuts run from 1 to size - 1, so no piece is empty. Three bytes make seven runs: one whole, two
  // cuts with two steps each, and two a byte at a time.
  for (size_t cut = 1; cut < bytes.size(); ++cut) {
    everyByte.push_back(cut);
    for (const int64_t step : {int64_t{0}, later}) {
      EXPECT_EQ(FeedInPieces(table, bytes, {cut}, step), whole)
          << "cut after byte " << cut << ", step " << step;
    }
  }
  for (const int64_t step : {int64_t{0}, later}) {
    EXPECT_EQ(FeedInPieces(table, bytes, everyByte, step), whole) << "a byte at a time, step " << step;
  }
  return whole;
}

struct Case {
  // A std::string can hold a NUL when its length is given, as in std::string("a\0b", 3); a plain
  // literal would end at it.
  std::string bytes;
  Bytes dos;
  const char* what;
};

void CheckEveryWay(const std::vector<KeySequence>& table, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // Names the case in failures raised inside DecodeEveryWay and FeedInPieces, which do not know
    // it.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DecodeEveryWay(table, c.bytes), c.dos);
  }
}

// Different spellings of one key must agree: ESC O P and ESC [ 11 ~ both give 0, 59. The over-long
// case matters because C1 81 would carry the bits of 0x41, the letter A, if the decoder only
// joined the payload bits.
TEST(KeyDecoderTest, TextAndPlainKeysOfAnsiTerminals) {
  CheckEveryWay({},
                {
                    {"abc", {'a', 'b', 'c'}, "text"},
                    {"\r\n\x7f", {13, 13, 8}, "Enter twice and Backspace"},
                    {"\033OP\033OQ\033OR\033OS", {0, 59, 0, 60, 0, 61, 0, 62}, "F1-F4"},
                    {"\033[11~\033[14~", {0, 59, 0, 62}, "F1 and F4 the older way"},
                    {"\033[15~\033[17~\033[21~", {0, 63, 0, 64, 0, 68}, "F5, F6, F10"},
                    {"\033[23~\033[24~", {0, 133, 0, 134}, "F11, F12"},
                    {"\033[A\033[B\033[C\033[D", {0, 72, 0, 80, 0, 77, 0, 75}, "arrows"},
                    {"\033OA\033OB\033OC\033OD", {0, 72, 0, 80, 0, 77, 0, 75}, "arrows, cursor mode"},
                    {"\033[H\033[F\033OH\033OF", {0, 71, 0, 79, 0, 71, 0, 79}, "Home, End"},
                    {"\033[1~\033[4~\033[7~\033[8~", {0, 71, 0, 79, 0, 71, 0, 79}, "Home, End numbered"},
                    {"\033[2~\033[3~\033[5~\033[6~", {0, 82, 0, 83, 0, 73, 0, 81}, "Ins, Del, PgUp, PgDn"},
                    {"\033[E\033OE", {0, 76, 0, 76}, "keypad centre"},
                    {"\033[Z", {0, 15}, "Shift-Tab"},
                    {"\033[[A\033[[E", {0, 59, 0, 63}, "Linux console F1, F5"},
                    {"x\033[3~y", {'x', 0, 83, 'y'}, "a sequence between letters"},
                    {"\xc3\xa9\xe2\x96\x91", {130, 176}, "UTF-8 through code page 437"},
                    {"\xe2\x82\xac\x80\xff!", {'!'}, "no CP437 form, stray and invalid bytes dropped"},
                    {"\xc1\x81\xe0\x81\x81\xf0\x80\x81\x81", {}, "over-long forms of A are no A"},
                    {std::string("a\0b", 3), {'a', 'b'}, "NUL dropped"},
                });
}

// The number after the semicolon is the modifier: 2 is Shift, 3 Alt, 5 Ctrl. So ESC [ 1;5D is
// Ctrl-Left and gives 0, 115, where plain Left gives 0, 75. Shift moves a function key to another
// code but leaves an arrow or Home unchanged.
TEST(KeyDecoderTest, ModifiedKeysGiveThePcKeyboardsCodes) {
  CheckEveryWay({}, {
                        {"\033[1;5D\033[1;5C", {0, 115, 0, 116}, "Ctrl-Left, Ctrl-Right"},
                        {"\033[1;5H\033[1;5F", {0, 119, 0, 117}, "Ctrl-Home, Ctrl-End"},
                        {"\033[5;5~\033[6;5~", {0, 132, 0, 118}, "Ctrl-PgUp, Ctrl-PgDn"},
                        {"\033[1;5A\033[1;5B", {0, 141, 0, 145}, "Ctrl-Up, Ctrl-Down"},
                        {"\033[2;5~\033[3;5~", {0, 146, 0, 147}, "Ctrl-Ins, Ctrl-Del"},
                        {"\033[1;2P\033[1;2S", {0, 84, 0, 87}, "Shift-F1, Shift-F4"},
                        {"\033[15;2~\033[21;2~", {0, 88, 0, 93}, "Shift-F5, Shift-F10"},
                        {"\033[1;5P\033[15;5~\033[21;5~", {0, 94, 0, 98, 0, 103}, "Ctrl-F1, F5, F10"},
                        {"\033[1;3P\033[21;3~", {0, 104, 0, 113}, "Alt-F1, Alt-F10"},
                        {"\033[23;2~\033[24;5~\033[24;3~", {0, 135, 0, 138, 0, 140}, "F11, F12 modified"},
                        {"\033[1;3D\033[1;3C\033[1;3A", {0, 155, 0, 157, 0, 152}, "Alt with arrows"},
                        {"\033[1;2C\033[1;2H", {0, 77, 0, 71}, "Shift leaves grey keys as they are"},
                        {"\033O5C\033O2P", {0, 116, 0, 84}, "modifier alone, older xterm"},
                        {"\033Oc\033Od\033[c", {0, 116, 0, 115, 0, 77}, "rxvt Ctrl and Shift arrows"},
                        {"\033[11^\033[5^", {0, 94, 0, 132}, "rxvt Ctrl-F1, Ctrl-PgUp"},
                        {"\033\033[D\033\033OP", {0, 155, 0, 104}, "Esc before a key sequence is Alt"},
                        {"a\033[1;5Cb", {'a', 0, 116, 'b'}, "between letters"},
                    });
}

// F1 to F10 as xterm sends them, alone and with Shift, Ctrl and Alt.
TEST(KeyDecoderTest, EveryFunctionKeyWithEachModifier) {
  // The %d takes the modifier. F1 to F4 end in a letter, the others in a tilde after a number, and
  // the numbers skip 16 between F5 and F6.
  const char* const kKeys[] = {"1;%dP",  "1;%dQ",  "1;%dR",  "1;%dS",  "15;%d~",
                               "17;%d~", "18;%d~", "19;%d~", "20;%d~", "21;%d~"};
  const struct {
    int parameter;
    // Code of F1 under this modifier; F2 to F10 follow it without a gap. Ctrl-F6 is index 5, so
    // ESC [ 17;5~ must give 94 + 5 = 99.
    uint8_t f1;
  } kModifiers[] = {{1, 59}, {2, 84}, {5, 94}, {3, 104}};
  // Stops at F10 because the run of codes does: plain F11 is 133, not 59 + 10.
  for (int key = 0; key < 10; ++key) {
    for (const auto& modifier : kModifiers) {
      char bytes[32];
      std::snprintf(bytes, sizeof bytes, (std::string("\033[") + kKeys[key]).c_str(), modifier.parameter);
      // Printing from bytes + 1 leaves out the Esc, which would otherwise act on the terminal
      // showing the failure.
      EXPECT_EQ(DecodeEveryWay({}, bytes), (Bytes{0, static_cast<uint8_t>(modifier.f1 + key)})) << bytes + 1;
    }
  }
}

TEST(KeyDecoderTest, EscAndACharacterIsAlt) {
  CheckEveryWay({},
                {
                    {"\033q\033p\033a\033l\033z\033m", {0, 16, 0, 25, 0, 30, 0, 38, 0, 44, 0, 50}, "letters"},
                    {"\033i\033I", {0, 23, 0, 23}, "Alt-i, with Shift too"},
                    {"\0331\0339\0330", {0, 120, 0, 128, 0, 129}, "digits"},
                    {"\033-\033=", {0, 130, 0, 131}, "minus, equals"},
                    {"\033\x7f\033\r", {0, 14, 0, 28}, "Backspace, Enter"},
                    {"\033[\033O", {0, 26, 0, 24}, "[ and O with nothing after"},
                    {"\033[\r", {0, 26, 13}, "Alt-[ then Enter"},
                    {"\033!\033 \033\x01\033\xc3\xa9x", {'x'}, "no PC Alt form: dropped"},
                    {"\033", {27}, "a lone Esc"},
                    {"\033\033", {27, 27}, "Esc Esc"},
                    {"\033\033x", {27, 0, 45}, "Esc, then Alt-x"},
                });
}

// A dropped sequence must take all its bytes with it, or its tail would appear as typed text. An
// X10 mouse report is ESC [ M and three raw bytes of any value: in the last one these are three
// Escs, so the x after them is plain text and not Alt-x. An Enter or Esc inside an unfinished
// sequence discards the start and is then decoded itself.
TEST(KeyDecoderTest, SequencesWithoutAPcKeyAreDroppedWhole) {
  // 105 bytes with a regular ending, so the decoder has to find the final C although it gave up on
  // the key; the byte after it is ordinary input again.
  const std::string longSequence = "\033[" + std::string(100, '1') + ";5C";
  CheckEveryWay({},
                {
                    {"\033[1;6C\033[1;7D\033[1;9A", {}, "two modifiers, Meta"},
                    {"\033[25~\033[1;2Q\033[99~", {0, 85}, "F13 and an unknown key around Shift-F2"},
                    {"\033[I\033[O", {}, "focus reports"},
                    {"\033[?64;1;2;6;9;15;18;21;22c\033[>41;327;0c", {}, "device attributes"},
                    {"\033[<0;12;5M\033[<0;12;5m\033[<64;40;10M", {}, "SGR mouse reports"},
                    {"\033[M`!!\033[M#\xff\x80\033[M\033\033\033x", {'x'}, "X10 mouse reports"},
                    {"\033[200~ab\033[201~", {'a', 'b'}, "paste marks around pasted text"},
                    {"\033[97;3u\033[1:2C\033[1 q", {}, "other key protocols, intermediates"},
                    {"\033[?1;5C\033[>5~\033[1$5~", {}, "private markers, a parameter after an intermediate"},
                    {longSequence + "x", {'x'}, "an over-long sequence"},
                    {longSequence + "\r", {13}, "an over-long sequence broken off"},
                    {"\033[1\r\033[1\033[A\033[[\r", {13, 0, 72, 13}, "cut short by Enter or Esc"},
                });
}

// The terminal's own descriptions come first, for keys that follow no rule.
TEST(KeyDecoderTest, TheTerminalsDescriptionsComeFirst) {
  // An entry wins over the built-in rules: ESC O u would otherwise type 5. The one-byte entry must
  // be ignored, which the x after Shift-Del shows by staying an x.
  const std::vector<KeySequence> table = {
      {"\033[3$", {0, 83}},  // rxvt's Shift-Del
      {"\033[G", {0, 76}},   // the Linux console's keypad centre
      {"\033Ou", {0, 76}},   // rxvt's keypad centre
      {"\033?p", {'0'}},     // the VT52's keypad 0
      {"x", {0, 59}},        // one byte is a character of its own
  };
  CheckEveryWay(table, {
                           {"\033[3$x", {0, 83, 'x'}, "Shift-Del, then x"},
                           {"\033[G\033Ou\033Ot", {0, 76, 0, 76, '4'}, "centre keys; the rest as usual"},
                           {"\033?p\033?", {'0'}, "a key that follows no rule; its start alone"},
                       });
}

TEST(KeyDecoderTest, KeysOfRealTerminfoEntries) {
  // setupterm wants a descriptor for its terminal; /dev/null lets the test run without one.
  const int null = open("/dev/null", O_RDWR);
  ASSERT_GE(null, 0);
  const struct {
    const char* term;
    std::string bytes;
    Bytes dos;
  } cases[] = {
      {"linux", "\033[[A\033[[E\033[17~\033[G", {0, 59, 0, 63, 0, 64, 0, 76}},
      {"rxvt", "\033[3$\033Ou\033[2~", {0, 83, 0, 76, 0, 82}},
      {"xterm", "\033OP\033[15~\033OM\033[H", {0, 59, 0, 63, 13, 0, 71}},
  };
  for (const auto& c : cases) {
    int error = 0;
    // With an error pointer given, setupterm returns on failure instead of printing a message and
    // exiting the program. An entry that is not installed skips its case only.
    if (setupterm(const_cast<char*>(c.term), null, &error) != OK) {
      std::cout << "no terminfo entry for " << c.term << "\n";
      continue;
    }
    // Reads the entry that setupterm has just made current, so it has to run before del_curterm
    // frees that entry.
    const std::vector<KeySequence> table = TerminfoKeySequences();
    del_curterm(cur_term);
    EXPECT_EQ(DecodeEveryWay(table, c.bytes), c.dos) << c.term;
  }
  close(null);
}

// Bytes from the terminal over time.
class Decoder : public testing::Test {
 protected:
  Bytes Feed(const std::string& bytes, int64_t atMs) {
    decoder.Feed(bytes.data(), bytes.size(), atMs, keys);
    return Take();
  }
  Bytes Expire(int64_t atMs) {
    decoder.Expire(atMs, keys);
    return Take();
  }
  // Empties the queue as it hands the keys over, so each Feed or Expire result holds only the keys
  // of that call.
  Bytes Take() {
    Bytes out(keys.begin(), keys.end());
    keys.clear();
    return out;
  }
  KeyDecoder decoder{{}};
  std::deque<uint8_t> keys;
};

TEST_F(Decoder, LoneEscIsAKeyOnceItsDelayIsOver) {
  constexpr int kDelay = KeyDecoder::kDefaultEscapeDelayMs;
  EXPECT_EQ(Feed("\033", 100), Bytes{});
  EXPECT_TRUE(decoder.Holding());
  EXPECT_EQ(decoder.Deadline(), 100 + kDelay);
  // The deadline itself counts as over: one millisecond before it nothing comes, exactly on it the
  // Esc does.
  EXPECT_EQ(Expire(100 + kDelay - 1), Bytes{});
  EXPECT_EQ(Expire(100 + kDelay), Bytes{27});
  EXPECT_FALSE(decoder.Holding());
  // A character after the delay is no Alt.
  EXPECT_EQ(Feed("\033", 200), Bytes{});
  EXPECT_EQ(Expire(200 + kDelay), Bytes{27});
  EXPECT_EQ(Feed("x", 300), Bytes{'x'});
  // A sequence cut short goes whole; what comes after its time is new.
  EXPECT_EQ(Feed("\033[1", 400), Bytes{});
  EXPECT_EQ(Expire(500), Bytes{});
  // Had the start been kept, these bytes would have completed ESC [ 1;5C, which is Ctrl-Right.
  EXPECT_EQ(Feed(";5C", 600), (Bytes{';', '5', 'C'}));
}

TEST_F(Decoder, EachByteWithinTheDelayKeepsTheSequenceWaiting) {
  constexpr int kDelay = KeyDecoder::kDefaultEscapeDelayMs;
  EXPECT_EQ(Feed("\033[", 0), Bytes{});
  EXPECT_EQ(Expire(kDelay - 1), Bytes{});
  EXPECT_EQ(Feed("1;5", kDelay - 1), Bytes{});
  // The delay counts from the latest byte. The one at kDelay - 1 moved the deadline to 2 * kDelay
  // - 1, so this is a millisecond early, although more than kDelay has passed since the Esc.
  EXPECT_EQ(Expire(2 * kDelay - 2), Bytes{});
  EXPECT_EQ(Feed("C", 2 * kDelay - 2), (Bytes{0, 116}));
  EXPECT_FALSE(decoder.Holding());
}

TEST_F(Decoder, AnOverLongSequenceIsSkippedToItsEndAcrossReads) {
  EXPECT_EQ(Feed("\033[" + std::string(200, '9'), 0), Bytes{});
  EXPECT_EQ(decoder.PendingBytes(), 0u);  // nothing of it is kept
  // Still holding with no bytes pending: the decoder remembers just that it is inside a sequence,
  // so however much more arrives, it need not be stored.
  EXPECT_TRUE(decoder.Holding());
  EXPECT_EQ(Feed(std::string(5000, '9'), 1), Bytes{});
  // The digits, space, dollar and semicolon still belong to the sequence; C is the final byte that
  // ends it, and typing resumes with a.
  EXPECT_EQ(Feed("9 $;5Cab", 2), (Bytes{'a', 'b'}));
  EXPECT_FALSE(decoder.Holding());
  // One that never ends is given up with its delay.
  EXPECT_EQ(Feed("\033[" + std::string(200, '9'), 100), Bytes{});
  EXPECT_EQ(Expire(100 + decoder.EscapeDelayMs()), Bytes{});
  EXPECT_EQ(Feed("12", 200), (Bytes{'1', '2'}));
}

// Only text made wholly of digits counts; a sign, a space or a unit gives the default of 25.
// Numbers are held between 5 and 1000, and one too large for an integer gives 1000 rather than
// wrapping round.
TEST(KeyDecoderTest, TheEscDelayFollowsEscdelay) {
  const struct {
    const char* text;
    int delay;
  } cases[] = {
      {nullptr, 25}, {"", 25},       {"10", 10},     {"100", 100},
      {"0", 5},      {"1000", 1000}, {"5000", 1000}, {"99999999999999999999", 1000},
      {"-5", 25},    {"abc", 25},    {"25ms", 25},   {" 25", 25},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EscapeDelayFromText(c.text), c.delay) << (c.text ? c.text : "(unset)");
  }
  KeyDecoder decoder({}, 300);
  std::deque<uint8_t> keys;
  decoder.Feed("\033", 1, 0, keys);
  EXPECT_EQ(decoder.Deadline(), 300);
  // Moves the deadline from 300 to 550, so the Expire at 540 leaves the sequence whole and the A
  // completes the Up key.
  decoder.Feed("[", 1, 250, keys);
  decoder.Expire(540, keys);
  decoder.Feed("A", 1, 540, keys);
  EXPECT_EQ(Bytes(keys.begin(), keys.end()), (Bytes{0, 72}));
}

}  // namespace
}  // namespace platform::terminal
