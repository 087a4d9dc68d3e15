/*
 * Checks the parser for comma-separated lines and the text helpers beside it against fixed inputs
 * and results. A CDT takes its line from the constructor or from Read; StripNewline and SkipDots
 * prepare it, and Field then reads fields by number from there. Field results lie in a buffer
 * common to the CDT objects, so a result is compared or copied before the next one is asked for,
 * except where the sharing itself is tested. The last tests go the other way: QuoteField writes a
 * text and the parser has to read it back.
 */
#include "text/cdt.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// One line and the number of the field to read from it. skipDots picks the way a directive is
// read, with its leading dots passed over first. n may lie beyond the last field, as 200 does for
// "a,b"; expected is then empty.
struct FieldCase {
  const char* line;
  bool skipDots;
  int16_t n;
  const char* expected;
};

// Names the case in test listings by its line and field.
void PrintTo(const FieldCase& c, std::ostream* os) {
  *os << "field " << c.n << " of [";
  for (const char* p = c.line; *p != '\0'; ++p) {
    // The unsigned cast keeps bytes from 128 up positive, so that b >> 4 is an index from 0 to 15.
    // Byte 0xA0 gives 10 and 0 and is printed as \xA0.
    const auto b = static_cast<unsigned char>(*p);
    if (b >= 0x20 && b < 0x7F) {
      *os << *p;
    } else {
      *os << "\\x" << "0123456789ABCDEF"[b >> 4] << "0123456789ABCDEF"[b & 15];
    }
  }
  *os << "]";
}

class FieldTest : public testing::TestWithParam<FieldCase> {};

TEST_P(FieldTest, ReadsField) {
  const FieldCase& c = GetParam();
  CDT cdt(c.line);
  // The line feed is cut off while the line is still read from its start. ".a,b\nc,d" becomes
  // ".a,b", so field 1 is "b" and field 2 is empty instead of "d".
  cdt.StripNewline();
  if (c.skipDots) cdt.SkipDots();
  EXPECT_STREQ(cdt.Field(c.n), c.expected) << "line [" << c.line << "] field " << c.n;
}

// When several marks open a field, the one taken last closes it. In "'<[{(x),y all six are passed
// in that order, and the field ends at the closing parenthesis, giving x. In ("x") the quote comes
// after the parenthesis, when its turn is over, and stays in the text.
INSTANTIATE_TEST_SUITE_P(
    Lines, FieldTest,
    testing::Values(
        // Empty and missing fields.
        FieldCase{"a,,b", false, 0, "a"}, FieldCase{"a,,b", false, 1, ""}, FieldCase{"a,,b", false, 2, "b"},
        FieldCase{"a,b", false, 2, ""}, FieldCase{"a,b", false, 3, ""}, FieldCase{"a,b", false, 200, ""},
        FieldCase{"", false, 0, ""}, FieldCase{",", false, 0, ""}, FieldCase{",", false, 1, ""},
        FieldCase{"a,b,", false, 2, ""},
        // White space: skipped in front, trimmed behind a field without marks.
        FieldCase{"a   ,b", false, 0, "a"}, FieldCase{"   a   ,b", false, 0, "a"},
        FieldCase{"a , b ", false, 1, "b"}, FieldCase{"\ta\v\f,\r b\t", false, 0, "a"},
        FieldCase{"\ta\v\f,\r b\t", false, 1, "b"}, FieldCase{"a b  c ,d", false, 0, "a b  c"},
        FieldCase{"   ", false, 0, ""},
        // Bytes from 128 up are no white space.
        FieldCase{"\xA0x\xFF,y", false, 0, "\xA0x\xFF"},
        // Opening marks keep blanks and commas.
        FieldCase{"\"  x, y  \",z", false, 0, "  x, y  "}, FieldCase{"\"  x, y  \",z", false, 1, "z"},
        FieldCase{"  \" a \"", false, 0, " a "}, FieldCase{"'a\"b',x", false, 0, "a\"b"},
        FieldCase{"<a,b>,c", false, 0, "a,b"}, FieldCase{"{a,b},c", false, 0, "a,b"},
        FieldCase{"(a,b),c", false, 0, "a,b"}, FieldCase{"(a,b),c", false, 1, "c"},
        // What follows a closing mark up to the comma is dropped.
        FieldCase{"[a,b] c,d", false, 0, "a,b"}, FieldCase{"[a,b] c,d", false, 1, "d"},
        FieldCase{"\"a\"junk , b", false, 1, "b"},
        // Each mark is tested once, in order: quote then parenthesis takes both.
        FieldCase{"\"(x)\"", false, 0, "x"}, FieldCase{"(\"x\")", false, 0, "\"x\""},
        FieldCase{"\"\"x\"", false, 0, ""}, FieldCase{"<<x>", false, 0, "<x"},
        FieldCase{"\"'<[{(x),y", false, 0, "x"}, FieldCase{"\"'<[{(x),y", false, 1, "y"},
        // An unterminated mark runs to the end of the line.
        FieldCase{"\"abc, def", false, 0, "abc, def"}, FieldCase{"\"abc, def", false, 1, ""},
        FieldCase{"x,[abc, def", false, 1, "abc, def"},
        // Directives: dots skipped, line cut at its line feed.
        FieldCase{"..frame , 1", true, 0, "frame"}, FieldCase{"..frame , 1", true, 1, "1"},
        FieldCase{"  . . x", true, 0, ". x"}, FieldCase{".a,b\nc,d", true, 1, "b"},
        FieldCase{".a,b\nc,d", true, 2, ""}, FieldCase{"a\n,b", false, 1, ""}));

// SkipDots moves the start of the fields, so field 0 is "frame" without dots. FRAM and FRAMES fail
// because both texts have to end together.
TEST(CDT, IsComparesFoldingOnlyLetters) {
  CDT cdt("..frame , 1");
  cdt.SkipDots();
  EXPECT_TRUE(cdt.Is(0, "FRAME"));
  EXPECT_TRUE(cdt.Is(0, "Frame"));
  EXPECT_FALSE(cdt.Is(0, "FRAM"));
  EXPECT_FALSE(cdt.Is(0, "FRAMES"));
  EXPECT_FALSE(cdt.Is(1, "FRAME"));

  // Folding must not pair punctuation or bytes from 128 up.
  EXPECT_TRUE(EqualsIgnoreCase("aZ09", "Az09"));
  // These pairs lie 0x20 apart, just like a capital and its small letter: [ is 0x5B and { is 0x7B.
  // A comparison that merely ignored that bit would take them as equal.
  EXPECT_FALSE(EqualsIgnoreCase("[", "{"));
  EXPECT_FALSE(EqualsIgnoreCase("@", "`"));
  EXPECT_FALSE(EqualsIgnoreCase("\xE4", "\xC4"));
  EXPECT_TRUE(EqualsIgnoreCase(nullptr, ""));
}

// The pointer in one stays the same while the text behind it changes: c after the next Field call,
// x after a call on another object. Code that needs two fields at a time has to copy the first.
// Reading does not use up the line, so pos stays 0.
TEST(CDT, FieldBufferIsSharedAndObjectUnchanged) {
  CDT first("a,b,c");
  CDT second("x,y");
  const char* one = first.Field(1);
  EXPECT_STREQ(one, "b");
  first.Field(2);
  EXPECT_STREQ(one, "c");
  second.Field(0);
  EXPECT_STREQ(one, "x");
  // Fields come in any order and again.
  EXPECT_STREQ(first.Field(2), "c");
  EXPECT_STREQ(first.Field(0), "a");
  EXPECT_STREQ(first.Field(2), "c");
  EXPECT_EQ(first.pos, 0);
}

// Extract returns the index of the comma that ends the field, or the line's length when there is
// none. Here the first comma is at 3; from 4 the quoted c,d is read, the " e" behind it is dropped
// and the comma at 12 is returned. The next field starts one past that index.
TEST(CDT, ExtractReturnsEndOfField) {
  CDT cdt("ab , \"c,d\" e,f");
  char out[256];
  EXPECT_EQ(cdt.Extract(out, 0), 3);
  EXPECT_STREQ(out, "ab");
  EXPECT_EQ(cdt.Extract(out, 4), 12);
  EXPECT_STREQ(out, "c,d");
  EXPECT_EQ(cdt.Skip(13), 14);
  // Outside the line reads as its end.
  EXPECT_EQ(cdt.Extract(out, 200), 14);
  EXPECT_STREQ(out, "");
  // A negative start counts as the end of the line too, not as its beginning.
  EXPECT_EQ(cdt.Extract(out, -5), 14);
}

TEST(CDT, FlagsOff) {
  CDT cdt("  a  ,b");
  cdt.skipBlanks = 0;
  cdt.trimFields = 0;
  EXPECT_STREQ(cdt.Field(0), "  a  ");
}

// A line keeps at most 255 characters, and the rest is dropped without an error. An object made
// without text or from null reads as an empty line.
TEST(CDT, LongLineIsCut) {
  std::string text(300, 'x');
  CDT cdt(text.c_str());
  EXPECT_EQ(std::string(cdt.line), std::string(255, 'x'));
  EXPECT_EQ(std::string(cdt.Field(0)), std::string(255, 'x'));
  CDT empty;
  EXPECT_STREQ(empty.line, "");
  EXPECT_STREQ(empty.Field(0), "");
  CDT null(nullptr);
  EXPECT_STREQ(null.Field(0), "");
}

// Skipping comes first here and passes both the line feed and the dot, so StripNewline searches
// from the a onwards. The other way round the line would be cut at index 0 and have no fields
// left.
TEST(CDT, StripNewlineStartsAtPos) {
  CDT cdt("\n.a,b");
  cdt.SkipDots();  // the line feed is white space
  cdt.StripNewline();
  EXPECT_STREQ(cdt.Field(0), "a");
  EXPECT_STREQ(cdt.Field(1), "b");
}

TEST(CDT, ReadTakesLinesLikeFgets) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::string longLine(300, 'y');
  std::fputs(("one,two\n" + longLine + "\nlast").c_str(), file);
  std::rewind(file);
  CDT cdt;
  ASSERT_TRUE(cdt.Read(file));
  EXPECT_STREQ(cdt.line, "one,two\n");
  cdt.SkipDots();
  ASSERT_TRUE(cdt.Read(file));
  EXPECT_EQ(cdt.pos, 0);
  // The 300 letters and their line feed do not fit into one read: the first takes 255, the second
  // the other 45 with the line feed.
  EXPECT_EQ(std::string(cdt.line), std::string(255, 'y'));
  ASSERT_TRUE(cdt.Read(file));
  EXPECT_EQ(std::string(cdt.line), std::string(45, 'y') + "\n");
  ASSERT_TRUE(cdt.Read(file));
  EXPECT_STREQ(cdt.line, "last");
  EXPECT_FALSE(cdt.Read(file));
  // A read that fails at the end of the file also empties the line, so the previous text cannot be
  // taken for a new one.
  EXPECT_STREQ(cdt.line, "");
  std::fclose(file);
  EXPECT_FALSE(cdt.Read(nullptr));
}

// A text to convert, the value for a text that cannot be used, and the result. The struct holds
// just a pointer, so a string built for a case must outlive the loop over the cases.
struct NumberCase {
  const char* text;
  int16_t fallback;
  int16_t expected;
};

// The fallback is for null and empty texts; "a" or a lone sign converts to 0 instead. Results wrap
// into 16 signed bits: 99999 - 65536 is 34463, still above 32767, so another 65536 comes off and
// -31073 is left.
TEST(IntOr, Converts) {
  const std::string manyNines(5000, '9');  // 10^5000 - 1 wraps to 65535
  const std::string manyZeros = "1" + std::string(100, '0');
  const std::vector<NumberCase> cases = {
      {"", 7, 7},
      {nullptr, 7, 7},
      {"12a", 0, 12},
      {"a", 5, 0},
      {"-3", 0, -3},
      {"+5", 0, 5},
      {"-", 9, 0},
      {"+", 9, 0},
      {"--5", 9, 0},
      {" ", 9, 0},
      {"  \t42 ", 0, 42},
      {"32767", 0, 32767},
      {"32768", 0, -32768},
      {"65535", 0, -1},
      {"65536", 0, 0},
      {"65537", 0, 1},
      {"99999", 0, -31073},
      {"-32769", 0, 32767},
      {"4294967296", 0, 0},
      {"4294967297", 0, 1},
      {"123456789012345678901234567890", 0, 2770},
      {manyZeros.c_str(), 0, 0},
      {manyNines.c_str(), 0, -1},
  };
  for (const NumberCase& c : cases) {
    EXPECT_EQ(IntOr(c.text, c.fallback), c.expected) << (c.text ? c.text : "(null)");
  }
}

// The wrap is at 2^32 here, so 40000 passes unchanged, 2147483648 turns into INT32_MIN and
// 4294967297 into 1.
TEST(LongOr, ConvertsTo32Bits) {
  EXPECT_EQ(LongOr("", 4), 4);
  EXPECT_EQ(LongOr(nullptr, 4), 4);
  EXPECT_EQ(LongOr("40000", 0), 40000);
  EXPECT_EQ(LongOr("2147483647", 0), 2147483647);
  EXPECT_EQ(LongOr("-2147483648", 0), INT32_MIN);
  EXPECT_EQ(LongOr("2147483648", 0), INT32_MIN);
  EXPECT_EQ(LongOr("4294967297", 0), 1);
  EXPECT_EQ(LongOr(std::string(3000, '7').c_str(), 0), 1908874353);
}

// A text that begins with a digit is read as a number and not limited to the sixteen colours: 99
// stays 99, and 70000 wraps to 70000 - 65536 = 4464. Otherwise the whole text must be a colour
// name in either case; a minus sign, a blank at an end or a missing letter gives the fallback.
TEST(ColourOr, ByNumberOrName) {
  const std::vector<NumberCase> cases = {
      {"lightblue", 0, 9}, {"LightBlue", 0, 9}, {"black", 5, 0}, {"WHITE", 0, 15}, {"yellow", 0, 14},
      {"DarkGray", 0, 8},  {"14", 0, 14},       {"99", 0, 99},   {"7x", 0, 7},     {"", 3, 3},
      {nullptr, 3, 3},     {"PINK", 3, 3},      {"-1", 3, 3},    {" blue", 3, 3},  {"blue ", 3, 3},
      {"lightblu", 3, 3},  {"70000", 0, 4464},
  };
  for (const NumberCase& c : cases) {
    EXPECT_EQ(ColourOr(c.text, c.fallback), c.expected) << (c.text ? c.text : "(null)");
  }
}

TEST(TextHelpers, TrimSkipStrip) {
  char a[] = "  a b \t\r\n";
  EXPECT_STREQ(TrimRight(a), "  a b");
  char blank[] = " \t ";
  EXPECT_STREQ(TrimRight(blank), "");
  char high[] = "x\xA0";
  EXPECT_STREQ(TrimRight(high), "x\xA0");
  EXPECT_STREQ(SkipSpace(" \t\v x "), "x ");
  EXPECT_STREQ(SkipSpace("x"), "x");
  char lines[] = "one\ntwo\n";
  EXPECT_STREQ(StripNewlines(lines), "one");
  EXPECT_EQ(TrimRight(nullptr), nullptr);
  EXPECT_EQ(StripNewlines(nullptr), nullptr);
  EXPECT_TRUE(IsWhiteSpace(' '));
  EXPECT_TRUE(IsWhiteSpace('\t'));
  EXPECT_TRUE(IsWhiteSpace('\r'));
  // 8 and 14 are the codes next to the range from tab (9) to carriage return (13).
  EXPECT_FALSE(IsWhiteSpace('\b'));
  EXPECT_FALSE(IsWhiteSpace('\x0E'));
  EXPECT_FALSE(IsWhiteSpace('\xA0'));
}

TEST(TextHelpers, CopyFieldCuts) {
  char field[4] = "zzz";
  CopyField(field, "abcdef");
  EXPECT_STREQ(field, "abc");
  CopyField(field, "ab");
  EXPECT_STREQ(field, "ab");
  CopyField(field, nullptr);
  EXPECT_STREQ(field, "");
  // An array of one has room for the terminator alone. With a size of 0, as below, not even that
  // may be written.
  char one[1] = {'q'};
  CopyField(one, "abc");
  EXPECT_EQ(one[0], '\0');
  CopyField(field, 0, "abc");  // no room: untouched
  EXPECT_STREQ(field, "");
}

// A text written through QuoteField into a line comes back from the parser.
TEST(QuoteField, RoundTripsThroughParser) {
  const std::vector<std::string> texts = {
      "",     "plain", "two words", "a,b", "\"quoted", "'x'",    "<x>",       "[x",    "{x",
      "(Bob", " lead", "trail ",    "\t",  " , ",      "a\"b,c", "\"'<[{ ,x", "{a}(b", "\"(x)\"",
      "x)",   "a\rb",  "end\r",     "é,ü", "\"'>]}x,", "'\"",    "<<x>>y",    "[a]b]",
  };
  for (const std::string& text : texts) {
    std::string written = QuoteField(text.c_str());
    // The text under test is field 1, behind the K. Reading "after" as field 2 shows that commas
    // and marks in the text have not shifted what follows: a,b is written as .K,"a,b",after.
    CDT cdt((".K," + written + ",after").c_str());
    cdt.SkipDots();
    EXPECT_EQ(std::string(cdt.Field(1)), text) << "written as [" << written << "]";
    EXPECT_STREQ(cdt.Field(2), "after") << "written as [" << written << "]";
  }
}

// Marks are added where a bare text would not survive. a)b needs none, as a closing mark means
// nothing before its opening mark has been read.
TEST(QuoteField, PlainTextsStandAsTheyAre) {
  EXPECT_EQ(QuoteField("STORY.TXT"), "STORY.TXT");
  EXPECT_EQ(QuoteField("Ann Lee"), "Ann Lee");
  EXPECT_EQ(QuoteField(""), "");
  EXPECT_EQ(QuoteField(nullptr), "");
  EXPECT_EQ(QuoteField("a)b"), "a)b");
  EXPECT_EQ(QuoteField("a,b"), "\"a,b\"");
  // A line feed would end the written line.
  EXPECT_EQ(QuoteField("one\n.Level,4"), "one");
  // No mark can hold a text with every closing mark, nor one that begins
  // with the last opening mark and holds its closing mark.
  EXPECT_EQ(QuoteField("\"'>]}),x"), "\"'>]}),x");
  EXPECT_EQ(QuoteField("(Bob)"), "(Bob)");
}

}  // namespace
