/*
 * Tests how a student's name is filled into certificate text, first on single lines and then on
 * whole files. The line tests give Translate pairs of key and value and look at the string it
 * changes in place. The file tests only construct a Certificate: its constructor reads the
 * template CERT, level, set, .CRT from the current directory and writes the .PRN of the same name.
 * It reports no failure to them, so they judge by which files exist afterwards and what those
 * hold.
 */
#include "certificates/translate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "certificates/certificate.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace {

struct FillCase {
  const char* name;
  std::string line;
  const char* value;
  std::string expected;
};

// The line is taken by value, so the case's own text stays unchanged for the length comparison.
std::string Filled(std::string line, const char* value) {
  Translate t;
  t.Add("<NAME", value);
  t.TranslateLine(line);
  return line;
}

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class FillTest : public testing::TestWithParam<FillCase> {};

TEST_P(FillTest, FillsTheFieldInPlace) {
  const FillCase& c = GetParam();
  std::string line = Filled(c.line, c.value);
  EXPECT_EQ(line, c.expected);
  // A field reaches from its '<' through the next '>' and is replaced by exactly as many
  // characters, so the text after it keeps its column.
  EXPECT_EQ(line.size(), c.line.size());
}

const std::string kField20 = "<NAME              >";  // 20 characters

// The value is centred, and an odd blank goes to the right: 7 characters in a field of 20 leave 13
// blanks, 6 before and 7 after. A value that is too long loses its end, as with Barthol in 7
// characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillTest,
    testing::Values(FillCase{"TwentyWideSevenLong", "[" + kField20 + "]", "Wanda K",
                             "[      Wanda K       ]"},
                    FillCase{"KeyAndMarkOnly", "<NAME>", "Ida", " Ida  "},
                    FillCase{"EmptyNameBlanksTheField", "x<NAME   >y", "", "x         y"},
                    FillCase{"LongNameIsCut", "<NAME >!", "Bartholomew", "Barthol!"},
                    FillCase{"OnlyFirstFieldOfALine", "<NAME  > <NAME  >", "Al", "   Al    <NAME  >"},
                    FillCase{"LowerCaseKeyIsNoField", "<name    >", "Al", "<name    >"},
                    FillCase{"NoClosingMarkIsNoField", "Awarded to <NAME of the lake", "Al",
                             "Awarded to <NAME of the lake"},
                    FillCase{"ClosingMarkBeforeKeyDoesNotCount", "> <NAME", "Al", "> <NAME"},
                    FillCase{"LineWithoutField", "Level 1 completed", "Al", "Level 1 completed"},
                    FillCase{"EmptyLine", "", "Al", ""}),
    [](const testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

// The pairs run in the order they were added. The first turns the four characters into "<B>" and a
// blank; the second then finds a field three wide and writes "xy" and a blank, which makes "xy"
// and two blanks.
TEST(TranslateTest, LaterPairSeesTheLineAsEarlierPairsLeftIt) {
  Translate t;
  t.Add("<A", "<B>");  // fills "<A >" with a new field of the second key
  t.Add("<B", "xy");
  std::string line = "<A >";
  t.TranslateLine(line);
  EXPECT_EQ(line, "xy  ");
}

TEST(TranslateTest, EleventhPairIsIgnoredAndEmptyKeyMatchesNothing) {
  Translate t;
  for (int i = 0; i < 12; ++i) t.Add("<K", "v");
  EXPECT_EQ(t.count, 10);
  // An empty text is found at the start of any line, so without a special rule "a >" would count
  // as a field and be overwritten.
  Translate empty;
  empty.Add("", "zz");
  std::string line = "a > b";
  empty.TranslateLine(line);
  EXPECT_EQ(line, "a > b");
}

TEST(TranslateTest, KeysAndValuesAreCutTo99Characters) {
  Translate t;
  std::string longValue(150, 'v');
  t.Add("<NAME", longValue.c_str());
  // Reading through data() stops at the first zero, so a size of 99 also shows that the cut value
  // is terminated.
  EXPECT_EQ(std::string(t.values[0].data()).size(), 99u);
}

// Null is an accepted argument and gives false. A slash rules a name out, whether the path is
// relative or absolute.
TEST(TranslateTest, PlainFileNames) {
  EXPECT_TRUE(IsPlainFileName("CERT1A.PRN"));
  EXPECT_FALSE(IsPlainFileName(""));
  EXPECT_FALSE(IsPlainFileName(nullptr));
  EXPECT_FALSE(IsPlainFileName("."));
  EXPECT_FALSE(IsPlainFileName(".."));
  EXPECT_FALSE(IsPlainFileName("../CERT1A.PRN"));
  EXPECT_FALSE(IsPlainFileName("/tmp/x"));
}

// Runs in a fresh directory of its own.
class CertificateFiles : public testing::Test {
 protected:
  // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper, not
  // the test that called it.
  static void Write(const std::string& name, const std::string& text) {
    ASSERT_TRUE(platform::WriteFileAtomically(name, text));
  }
  // The result of the read is dropped, so a test for a missing file has to use Exists.
  static std::string Read(const std::string& name) {
    std::string text;
    platform::ReadWholeFile(name, text);
    return text;
  }
  static bool Exists(const std::string& name) { return std::filesystem::exists(name); }

  TempDir dir_;
};

TEST_F(CertificateFiles, FillsTheTemplateLineByLine) {
  Write("CERT1A.CRT", "  CERTIFICATE\r\n<NAME      >\n\nlast <NAME    > line");
  Certificate c(1, "A", "Ann");
  // Carriage returns are dropped and the last line gains the line end it lacked. The first field
  // is 12 wide, so Ann gets 4 blanks before and 5 after.
  EXPECT_EQ(Read("CERT1A.PRN"), "  CERTIFICATE\n    Ann     \n\nlast    Ann     line\n");
}

TEST_F(CertificateFiles, LongTemplateLineComesOutInPiecesOf119) {
  Write("CERT2B.CRT", std::string(150, '=') + "\n");
  Certificate c(2, "B", "Bo");
  // 150 characters become 119 and 31, each piece with its own line end.
  EXPECT_EQ(Read("CERT2B.PRN"), std::string(119, '=') + "\n" + std::string(31, '=') + "\n");
}

TEST_F(CertificateFiles, MissingTemplateKeepsAnEarlierCertificate) {
  Write("CERT3C.PRN", "old");
  Certificate c(3, "C", "Cy");
  // Without a template the output must not be opened for writing at all, or the earlier
  // certificate would be emptied.
  EXPECT_EQ(Read("CERT3C.PRN"), "old");
  Certificate none(1, "A", "Cy");
  EXPECT_FALSE(Exists("CERT1A.PRN"));
}

TEST_F(CertificateFiles, CompletingAgainOverwrites) {
  Write("CERT1B.CRT", "<NAME >\n");
  { Certificate c(1, "B", "Al"); }
  { Certificate c(1, "B", "Eve"); }
  EXPECT_EQ(Read("CERT1B.PRN"), "  Eve  \n");
}

TEST_F(CertificateFiles, TemplateNameMatchesWithoutRegardToCase) {
  Write("cert1a.crt", "<NAME>\n");
  Certificate c(1, "A", "Jo");
  EXPECT_EQ(Read("CERT1A.PRN"), "  Jo  \n");
}

TEST_F(CertificateFiles, ControlCodesInTheNameBecomeBlanks) {
  Write("CERT1A.CRT", "<NAME     >\n");
  Certificate c(1, "A", "A\x1b[2J\nB");
  // The escape and the line feed each become one blank, so the name stays 7 characters long and
  // sits in the field of 11 with 2 blanks on each side.
  EXPECT_EQ(Read("CERT1A.PRN"), "  A [2J B  \n");
}

TEST_F(CertificateFiles, UnsafeSetNamesOrLevelsMakeNothing) {
  std::filesystem::create_directory("sub");
  Write("sub/CERT1A.CRT", "<NAME>\n");
  // These templates exist so that a refused name cannot pass merely for want of a template: the
  // empty set would find CERT1.CRT, level 0 CERT0A.CRT and the set ABCD the last one.
  Write("CERT1.CRT", "<NAME>\n");
  Write("CERT0A.CRT", "<NAME>\n");
  Write("CERT1ABCD.CRT", "<NAME>\n");
  for (const char* set : {"/../sub/CERT1A", "../A", "A/B", "A B", "", "A.", "ABCD", "\xc3\xa9"}) {
    Certificate c(1, set, "Al");
  }
  Certificate c0(0, "A", "Al");
  Certificate c4(4, "A", "Al");
  Certificate nullSet(1, nullptr, "Al");
  // The four entries are the folder and the three templates written above; any certificate made
  // would raise one of the two counts.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 4);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("sub"), {}), 1);
}

TEST_F(CertificateFiles, DirectoryNamedLikeTheTemplateIsNoTemplate) {
  // The name matches, but a directory cannot be read as a template, so no output may appear, not
  // even an empty one.
  std::filesystem::create_directory("CERT1A.CRT");
  Certificate c(1, "A", "Al");
  EXPECT_FALSE(Exists("CERT1A.PRN"));
}

TEST_F(CertificateFiles, OutputSymlinkIsReplacedNotFollowed) {
  std::filesystem::create_directory("outside");
  Write("outside/target", "keep");
  // Writing straight to the output name would go through this link and overwrite the file outside.
  std::filesystem::create_symlink("outside/target", "CERT1A.PRN");
  Write("CERT1A.CRT", "<NAME>\n");
  Certificate c(1, "A", "Al");
  EXPECT_EQ(Read("outside/target"), "keep");
  EXPECT_FALSE(std::filesystem::is_symlink("CERT1A.PRN"));
  EXPECT_EQ(Read("CERT1A.PRN"), "  Al  \n");
}

}  // namespace
