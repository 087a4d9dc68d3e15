/*
 * Checks how text is cut into lines, where reading a big file stops, and what each listed reader
 * does when its file name belongs to a pipe, a device link or a folder. The line cases write their
 * content to a file and read it back through a TextReader with a length limit. The odd-file cases
 * pair a table of readers with a table of makers: the maker puts its object under the reader's
 * file name, then the reader's check runs under a time limit. File names are relative, so a
 * TempDir has to exist before anything is written.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "certificates/printer.h"
#include "certificates/translate.h"
#include "platform/files.h"
#include "platform/memory_backend.h"
#include "student/student.h"
#include "support/bounded_run.h"
#include "support/files.h"
#include "support/screen_text.h"
#include "support/temp_dir.h"
#include "typing/sentence_selector.h"
#include "typing/typing_area.h"
#include "typing/word_set.h"
#include "windows/file_screen.h"
#include "windows/window_manager.h"

namespace {

// Reads until ReadLine returns false, so the result also shows whether an extra empty line comes
// at the end of the content.
std::vector<std::string> ReadLines(const std::string& content, size_t limit) {
  WriteFile("LINES.TXT", content);
  platform::TextReader reader("LINES.TXT");
  EXPECT_TRUE(reader.IsOpen());
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line, limit)) lines.push_back(line);
  return lines;
}

struct LineCase {
  const char* name;
  std::string content;
  // The longest piece one ReadLine call may return; a longer line comes back in several pieces.
  size_t limit;
  std::vector<std::string> lines;
};

// GoogleTest finds this by argument lookup when it describes a parameter; a case may hold 70,000
// characters, so the name alone is printed.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class TextReaderLines : public testing::TestWithParam<LineCase> {
 protected:
  TempDir dir;
};

TEST_P(TextReaderLines, SplitsOnlyLongerLines) {
  const LineCase& c = GetParam();
  EXPECT_EQ(ReadLines(c.content, c.limit), c.lines);
}

// Exactly as long as the limit of 5 used in most cases, so one more character forces a split.
const std::string k5 = "abcde";
// Lines that cross the reader's 64 KiB blocks.
const std::string kLong(70000, 'x');
// 65,535 characters, so the character after them is the last of the first 64 KiB block and the one
// after that opens the second. In "\r\n" the pair is thus torn apart.
const std::string kBlockLess1(64 * 1024 - 1, 'y');

// A line end right after a full piece closes that piece and adds no empty line: with limit 5,
// "abcdeabcde\n\n" gives two pieces and one empty line, the latter from the second feed. A
// carriage return ends a line by itself, but together with a directly following feed it counts as
// one end; "\n\r" counts as two. The NUL case passes a length of 4 because a plain C string would
// stop at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextReaderLines,
    testing::Values(LineCase{"exactly_the_limit", k5 + "\nnext\n", 5, {k5, "next"}},
                    LineCase{"exactly_the_limit_crlf", k5 + "\r\nnext", 5, {k5, "next"}},
                    LineCase{"exactly_the_limit_at_the_end", k5, 5, {k5}},
                    LineCase{"one_longer", k5 + "f\n", 5, {k5, "f"}},
                    LineCase{"twice_the_limit", k5 + k5 + "\n\n", 5, {k5, k5, ""}},
                    LineCase{"return_before_feed_is_dropped", "ab\r\ncd\r\n", 5, {"ab", "cd"}},
                    LineCase{"return_last_in_a_full_line", "abcd\r\nx\n", 5, {"abcd", "x"}},
                    LineCase{"lone_returns_end_lines", "a\rb\r\rc\n\r", 5, {"a", "b", "", "c", ""}},
                    LineCase{"return_after_a_full_line", k5 + "\r" + k5 + "\r\r", 5, {k5, k5, ""}},
                    LineCase{"feed_then_return_is_two_ends", "a\n\rb", 5, {"a", "", "b"}},
                    // The block ends between the carriage return and the line
                    // feed, or right after a lone one.
                    LineCase{"crlf_across_blocks", kBlockLess1 + "\r\nend", 100000, {kBlockLess1, "end"}},
                    LineCase{"return_ends_a_block", kBlockLess1 + "\rend", 100000, {kBlockLess1, "end"}},
                    LineCase{"full_line_then_crlf_across_blocks",
                             kBlockLess1 + "\r\nend",
                             kBlockLess1.size(),
                             {kBlockLess1, "end"}},
                    LineCase{"empty_lines_and_no_last_feed", "\n\nz", 5, {"", "", "z"}},
                    LineCase{"nul_bytes_stay", std::string("a\0b\n", 4), 5, {std::string("a\0b", 3)}},
                    LineCase{"across_blocks", kLong + "\r\nend\n", 100000, {kLong, "end"}},
                    LineCase{"pieces_across_blocks", kLong + "\n", 1000,
                             [] {
                               // 70,000 / 1,000 = 70 full pieces; the final feed must not add a
                               // 71st, empty one.
                               std::vector<std::string> pieces(70, std::string(1000, 'x'));
                               return pieces;
                             }()}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(FileReaders, ReadNoMoreThanTheBound) {
  TempDir dir;
  WriteFile("BIG.LST", std::string(platform::kMaxReadBytes + 1000, 'w'));
  std::string content;
  // A file over the bound is cut short, yet the call still reports success.
  ASSERT_TRUE(platform::ReadWholeFile("BIG.LST", content));
  EXPECT_EQ(content.size(), platform::kMaxReadBytes);

  platform::TextReader reader("BIG.LST");
  size_t total = 0;
  std::string line;
  while (reader.ReadLine(line, 4096)) total += line.size();
  // The file has no line ends, so the lengths of the pieces add up to the bytes read.
  EXPECT_EQ(total, platform::kMaxReadBytes);
}

// Each reader with something that is no regular file in its file's place:
// it must act as on a missing file, and neither wait nor read for ever.
struct OddFile {
  const char* name;
  // Creates the object under the given name and returns whether that worked.
  std::function<bool(const char*)> make;
};

struct Reader {
  const char* name;
  // Must be the name that actsAsMissing opens; otherwise the odd object lies elsewhere and the
  // check passes on a file that is truly missing.
  const char* file;
  // True when the reader did what it does without the file.
  std::function<bool()> actsAsMissing;
};

void PrintTo(const OddFile& f, std::ostream* os) { *os << f.name; }
void PrintTo(const Reader& r, std::ostream* os) { *os << r.name; }

// Compares only as many cells as the text has, so whatever follows it on the row is not looked at.
bool BottomLineSays(const std::string& text) {
  return CellsText(1, 25, static_cast<int>(text.size())) == text;
}

// Opening a pipe to read normally blocks until a writer comes, the two devices never reach an end,
// and a folder may open but cannot be read as a file.
const std::vector<OddFile> kOddFiles = {
    {"named_pipe", [](const char* f) { return ::mkfifo(f, 0600) == 0; }},
    {"link_to_dev_zero", [](const char* f) { return ::symlink("/dev/zero", f) == 0; }},
    {"link_to_dev_urandom", [](const char* f) { return ::symlink("/dev/urandom", f) == 0; }},
    {"folder", [](const char* f) { return ::mkdir(f, 0700) == 0; }},
};

const std::vector<Reader> kReaders = {
    {"text_reader", "ANY.TXT", [] { return !platform::TextReader("ANY.TXT").IsOpen(); }},
    {"binary_reader", "ANY.BIN",
     [] {
       std::FILE* f = platform::OpenBinaryForReading("ANY.BIN");
       if (f != nullptr) std::fclose(f);
       return f == nullptr;
     }},
    {"whole_file", "ANY.DAT",
     [] {
       std::string content;
       return !platform::ReadWholeFile("ANY.DAT", content);
     }},
    {"student_file", "STUDENT.DAT",
     [] {
       Student student;  // loads STUDENT.DAT
       Student fresh;
       // Loading a name that is not in the folder gives the state to compare with.
       fresh.Load("NONE", ".DAT");
       return student.FileText() == fresh.FileText();
     }},
    {"word_list", "WORD.LST",
     [] {
       WordSet set;
       set.SetSeparators(" ");
       set.Load("WORD.LST");
       return TheWordPool().wordCount == 0 && BottomLineSays("Could not open [WORD.LST]");
     }},
    {"sentence_list", "SENTENCE.LST",
     [] {
       SentenceSelector selector(4);
       return selector.sentenceCount == 0 && BottomLineSays("Could not open [SENTENCE.LST]");
     }},
    {"story_file", "STORY.TXT",
     [] {
       // The title is filled beforehand so that a write to it shows, and the line count is
       // compared with its earlier value because the story text is shared.
       char title[StoryText::kLineSize] = "kept";
       const int16_t before = TheStoryText().lineCount;
       LoadStoryFile(title, "STORY.TXT");
       return TheStoryText().lineCount == before && std::strcmp(title, "kept") == 0;
     }},
    {"screen_text", "ODD.SCR",
     [] {
       WindowManager windows(nullptr, "test");
       FileScreen screen(&windows, 1, 1, 78, 22);
       screen.Load("ODD.SCR", "");
       return screen.lineCount == 0;
     }},
    {"screen_image", "ODD.BSC",
     [] {
       WindowManager windows(nullptr, "test");
       FileScreen screen(&windows, 1, 1, 78, 22);
       // A value set beforehand shows whether either of the two loads below touches the frame
       // count.
       screen.frameCount = 3;
       screen.LoadBinary("ODD.BSC");
       screen.Load("", "ODD.BSC");
       return screen.lineCount == 0 && screen.frameCount == 3;
     }},
    {"certificate_template", "CERT1A.CRT",
     [] {
       Translate translate;
       std::strcpy(translate.inputName, "CERT1A.CRT");
       std::strcpy(translate.outputName, "CERT1A.PRN");
       translate.Run();
       // No output file may be left behind, not even an empty one.
       return !platform::FileExists("CERT1A.PRN");
     }},
    {"printed_file", "CERT1A.PRN",
     [] {
       Printer printer(0);
       // Nothing may reach the printer either. The cast is not checked at run time, so a
       // MemoryBackend must be the current backend here.
       return printer.PrintFile("CERT1A.PRN") == 0 &&
              static_cast<platform::MemoryBackend&>(platform::CurrentBackend()).printed.empty();
     }},
};

// GoogleTest builds a new fixture for each pair, so no pair finds the odd object of another under
// the same name.
class ReadersAndOddFiles : public testing::TestWithParam<std::tuple<Reader, OddFile>> {
 protected:
  TempDir dir;
  platform::MemoryBackend mem;
};

TEST_P(ReadersAndOddFiles, ActAsOnAMissingFile) {
  const auto& [reader, odd] = GetParam();
  ASSERT_TRUE(odd.make(reader.file)) << std::strerror(errno);
  // Without the time limit, a reader stuck on a pipe or an endless device would hang the whole
  // test run.
  const BoundedResult result = RunBounded(reader.actsAsMissing, std::chrono::seconds(5));
  EXPECT_NE(result, BoundedResult::kTimedOut) << "the reader waited or read for ever";
  EXPECT_EQ(result, BoundedResult::kPassed);
}

// Combine runs each of the 11 readers against each of the 4 odd files, 44 tests in all.
INSTANTIATE_TEST_SUITE_P(Table, ReadersAndOddFiles,
                         testing::Combine(testing::ValuesIn(kReaders), testing::ValuesIn(kOddFiles)),
                         [](const testing::TestParamInfo<std::tuple<Reader, OddFile>>& info) {
                           // Gives names such as "text_reader_named_pipe"; GoogleTest needs them
                           // unique and without spaces or punctuation.
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
