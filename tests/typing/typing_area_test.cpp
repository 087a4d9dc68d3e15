/*
 * Drives TypingArea from loading a story, through typing it, to drawing it and saving the place.
 * The story text is shared by the whole program, so the fixture resets it around each test, while
 * the place lives in the Student record as line * 100 + column. An area reads that place when it
 * opens and writes it back when it is deleted, which makes the order of closing, setting the
 * record and opening matter. While typing, CheckKey only judges a key and Advance moves the place,
 * returning 1 once the story is finished.
 */
#include "support/files.h"
#include "typing/typing_area.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/golden.h"
#include "platform/memory_backend.h"
#include "platform/screen.h"
#include "support/screen_text.h"
#include "student/student.h"
#include "support/temp_dir.h"
#include "text/cdt.h"
#include "windows/window_manager.h"

namespace {

std::vector<std::string> StoryLines() {
  std::vector<std::string> lines;
  const StoryText& story = TheStoryText();
  for (int16_t i = 0; i < story.lineCount; ++i)
    lines.emplace_back(story.lines[static_cast<size_t>(i)].data());
  return lines;
}

// The buffer has the size of a story line, so ExpandTabs must stop in time however many tabs the
// text holds.
std::string Expanded(const char* text) {
  char out[StoryText::kLineSize];
  ExpandTabs(out, text);
  return out;
}

// A story typed character by character, as the practice area does: each
// expected character is the right key.
int TypeToTheEnd(TypingArea& area, int limit = 100000) {
  // Returns the number of steps taken to finish. The limit turns a story that never ends into a
  // result of -1 instead of a test that hangs.
  for (int advances = 1; advances <= limit; ++advances) {
    EXPECT_EQ(area.CheckKey(area.ExpectedChar()), 1);
    if (area.Advance(1)) return advances;
  }
  return -1;
}

class TypingAreaTest : public testing::Test {
 protected:
  // The student must exist before an area opens, because the area takes the story's file name and
  // the saved place from it.
  void SetUp() override {
    ResetStoryText();
    student = std::make_unique<Student>();
  }
  void TearDown() override {
    // Closing comes first because deleting the area writes to the student record, which has to be
    // still alive.
    CloseArea();
    student.reset();
    ResetStoryText();
  }
  // The area as the practice area places it.
  TypingArea& Open() {
    CloseArea();
    // Fifteen rows show five story lines, since each takes three: the story text, the typed text
    // below it and an empty row.
    area = std::make_unique<TypingArea>(&manager, 3, 3, 76, 15);
    area->frameStyle = 2;
    area->colour = 0x20;
    area->titleColour = 0x20;
    area->Show();
    return *area;
  }
  TypingArea& OpenStory(const std::string& content) {
    WriteFile("STORY.TXT", content);
    return Open();
  }
  void Draw() {
    // Marked first so that Run paints the area even if nothing has changed since the last time.
    area->MarkDirty();
    manager.Run();
  }
  // Deleting the area writes its place into the record; the manager's list
  // must not keep the deleted window.
  void CloseArea() {
    area.reset();
    manager.head = nullptr;
  }
  void SavePlace(int32_t top, int32_t cursor) {
    // Closing must come before the assignments; otherwise the open area would overwrite them with
    // its own place when it is deleted.
    CloseArea();
    student->storyTop = top;
    student->storyCursor = cursor;
  }

  platform::MemoryBackend mem;
  TempDir dir;
  std::unique_ptr<Student> student;
  WindowManager manager{nullptr, "test"};
  // Declared after the manager it points to, so it is destroyed before it.
  std::unique_ptr<TypingArea> area;
};

TEST_F(TypingAreaTest, WithoutAStoryFileTheSampleIsTypedToItsEnd) {
  TypingArea& a = Open();
  EXPECT_STREQ(a.storyTitle, "Typing the story");
  EXPECT_EQ(a.title, a.storyTitle);
  EXPECT_EQ(TheStoryText().lineCount, 5);
  EXPECT_EQ(a.totalChars, 200);  // 43 + 41 + 36 + 35 + 45
  EXPECT_EQ(a.ExpectedChar(), 'W');
  // The tab that opens the last line is passed over, never typed.
  EXPECT_EQ(TypeToTheEnd(a), 199);
  EXPECT_EQ(a.typedChars, 199);
  // 199 of 200 is 99.5 percent, cut to 99. The passed-over tab counts in the total but not as
  // typed, so this story ends below 100.
  EXPECT_EQ(a.PercentDone(), 99);
  // Finished: the place is back at the start.
  EXPECT_EQ(a.topLine, 0);
  EXPECT_EQ(a.line, 0);
  EXPECT_EQ(a.column, 0);
  CloseArea();
  EXPECT_EQ(student->storyTop, 0);
  EXPECT_EQ(student->storyCursor, 0);
}

TEST_F(TypingAreaTest, ExpandTabsStopsEverySixColumns) {
  // The letter stands in column 0 and the next stop is column 6, so the tab writes five blanks.
  EXPECT_EQ(Expanded("a\tb"), "a     b");
  EXPECT_EQ(Expanded("\t\t"), std::string(12, ' '));
  EXPECT_EQ(Expanded("abcdef\tg"), "abcdef      g");  // a tab always writes a blank
  EXPECT_EQ(Expanded(""), "");
  // Expansion stops at 79 characters.
  EXPECT_EQ(Expanded(std::string(20, '\t').c_str()), std::string(79, ' '));
  // The tab after 75 characters runs to column 78 and writes three blanks. That leaves room for
  // one more character, so the z is dropped.
  EXPECT_EQ(Expanded((std::string(75, 'x') + "\tyz").c_str()), std::string(75, 'x') + "   y");
}

TEST_F(TypingAreaTest, TheReaderSplitsLinesAsTheyAreRead) {
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::string> lines;
    std::string title;
  };
  const std::string x79(79, 'x');
  // The long title shows the split at work: ".TITLE," takes 7 of the first 79 characters and
  // leaves 72 for the title, and the other 18 become a text line of their own. A line of exactly
  // 79 characters, by contrast, leaves no empty line behind.
  const std::vector<Case> cases = {
      {"a long line goes on as the next",
       std::string(100, 'a') + "\n",
       {std::string(79, 'a'), std::string(21, 'a')},
       "Typing the story"},
      {"79 characters and the line end", x79 + "\nnext\n", {x79, "next"}, "Typing the story"},
      {"78 characters are one line", std::string(78, 'y') + "\n", {std::string(78, 'y')}, "Typing the story"},
      {"DOS line ends", "one\r\ntwo\r\n", {"one", "two"}, "Typing the story"},
      {"a last line without its end", "one\ntwo", {"one", "two"}, "Typing the story"},
      {"comments, directives and empty lines",
       "! a comment\n.title,My story\n\n.Colour,red\nText\n",
       {"", "Text"},
       "My story"},
      {"a title without its text", ".TITLE\nText\n", {"Text"}, ""},
      {"dots before the keyword", "...Title,\"Lake, forest\"\nText\n", {"Text"}, "Lake, forest"},
      {"a directive is read 79 characters at a time too",
       ".TITLE," + std::string(90, 't') + "\nText\n",
       {std::string(18, 't'), "Text"},
       std::string(72, 't')},
      {"no text lines", "! only\n! comments\n", {}, "Typing the story"},
      {"tabs are kept", "\tindented\tand inside\n", {"\tindented\tand inside"}, "Typing the story"},
      {"a DOS end-of-file mark ends the text",
       "one\ntwo\x1A\x1A junk\nmore\n",
       {"one", "two"},
       "Typing the story"},
      {"control characters no key types become blanks",
       "a\x1B"
       "b\x08"
       "c\x7F"
       "d\x01"
       "e\n",
       {"a b c d e"},
       "Typing the story"},
      {"a NUL byte ends the line's text",
       std::string("ab\0cd\nnext\n", 11),
       {"ab", "next"},
       "Typing the story"},
  };
  for (const Case& c : cases) {
    // Needed for each case, as the story text outlives a load and a previous case's lines could
    // hide a failed one.
    ResetStoryText();
    WriteFile("STORY.TXT", c.file);
    // The caller supplies the default title; the loader replaces it only when it reads a title
    // directive.
    char title[StoryText::kLineSize] = "Typing the story";
    LoadStoryFile(title, "STORY.TXT");
    EXPECT_EQ(StoryLines(), c.lines) << c.what;
    EXPECT_EQ(std::string(title), c.title) << c.what;
  }
}

TEST_F(TypingAreaTest, ReadingStopsAtFourHundredLines) {
  std::string file;
  for (int i = 0; i < 450; ++i) file += "line " + std::to_string(i) + "\n";
  file += ".TITLE,Too late\n";
  WriteFile("STORY.TXT", file);
  char title[StoryText::kLineSize] = "Typing the story";
  LoadStoryFile(title, "STORY.TXT");
  const StoryText& story = TheStoryText();
  EXPECT_EQ(story.lineCount, 400);
  EXPECT_STREQ(story.lines[399].data(), "line 399");
  EXPECT_STREQ(title, "Typing the story");
}

TEST_F(TypingAreaTest, NamesThatAreNoStoryFileOfThisFolderKeepTheStoryAsItIs) {
  ASSERT_EQ(::mkdir("sub", 0755), 0);
  // This file exists and is readable, so it is turned down for the folder in its name and not
  // because it is missing.
  WriteFile("sub/STORY.TXT", ".TITLE,Elsewhere\nElsewhere\n");
  ASSERT_EQ(::mkdir("FOLDER.TXT", 0755), 0);
  for (const char* name :
       {"MISSING.TXT", "sub/STORY.TXT", "../STORY.TXT", "/etc/hostname", "FOLDER.TXT", ""}) {
    ResetStoryText();
    char title[StoryText::kLineSize] = "Typing the story";
    LoadStoryFile(title, name);
    // Five lines with this first line are the built-in sample that ResetStoryText put back.
    EXPECT_EQ(TheStoryText().lineCount, 5) << name;
    EXPECT_STREQ(TheStoryText().lines[0].data(), "Welcome to the quiet shore of Lake Tavrion.") << name;
    EXPECT_STREQ(title, "Typing the story") << name;
  }
  // A file that cannot be read keeps the story loaded earlier in the run.
  WriteFile("MINE.TXT", ".TITLE,Mine\nMy own story\n");
  char title[StoryText::kLineSize] = "Typing the story";
  LoadStoryFile(title, "MINE.TXT");
  // No reset between the two loads: the failed one must leave the story of MINE.TXT in place and
  // not fall back to the sample.
  LoadStoryFile(title, "MISSING.TXT");
  EXPECT_EQ(StoryLines(), std::vector<std::string>{"My own story"});
}

TEST_F(TypingAreaTest, TheStudentRecordNamesTheStoryAndItsNameMatchesWithoutCase) {
  // The record's spelling differs in case from the file on disk, which matters on file systems
  // that tell the two apart.
  CopyField(student->storyFile, "Tale.txt");
  WriteFile("TALE.TXT", ".Title,The tale\nOnce\n");
  TypingArea& a = Open();
  EXPECT_STREQ(a.storyTitle, "The tale");
  EXPECT_EQ(StoryLines(), std::vector<std::string>{"Once"});
}

TEST_F(TypingAreaTest, AnEmptyStoryAcceptsNoKeyAndFinishesAtOnce) {
  TypingArea& a = OpenStory("! nothing to type\n");
  EXPECT_EQ(TheStoryText().lineCount, 0);
  EXPECT_EQ(a.totalChars, 0);
  // With a total of 0 the percentage has to be answered without a division.
  EXPECT_EQ(a.PercentDone(), 0);
  EXPECT_EQ(a.ExpectedChar(), 0);
  // The expected character is also 0, so a plain comparison would accept this key. An empty story
  // must refuse it.
  EXPECT_EQ(a.CheckKey(0), 0);
  EXPECT_EQ(a.CheckKey('a'), 0);
  Draw();
  for (int row = 3; row < 18; ++row) EXPECT_EQ(CellsText(3, row, 76), std::string(76, ' ')) << row;
  EXPECT_EQ(a.Advance(1), 1);
  EXPECT_EQ(a.line, 0);
}

TEST_F(TypingAreaTest, TypingStartsAtTheFirstCharacterThatIsNoTab) {
  for (const char* file : {"\nFirst\n", "\t\t\n\tFirst\n", "\n\t\n\n\t\tFirst\n"}) {
    // Closing the area of the previous case stores the place it had skipped to. Without this reset
    // the next case would start there and not at the top.
    SavePlace(0, 0);
    TypingArea& a = OpenStory(file);
    EXPECT_EQ(a.ExpectedChar(), 'F') << file;
    // Lines skipped at the start were not typed, so they earn no forgiven blanks and do not count
    // as typed characters.
    EXPECT_EQ(a.freeBlanks, 0) << file;
    EXPECT_EQ(a.typedChars, 0) << file;
    EXPECT_EQ(a.line - a.topLine <= 2, true) << file;
    EXPECT_EQ(a.AcceptExtraSpace(' '), 0) << file;
  }
  // Nothing but tabs and empty lines: the place stays at the start.
  SavePlace(0, 0);
  TypingArea& a = OpenStory("\t\n\n");
  EXPECT_EQ(a.line, 0);
  EXPECT_EQ(a.column, 0);
  // Here the tab itself is the expected key, and a single step past it finds nothing more to type
  // and ends the story.
  EXPECT_EQ(TypeToTheEnd(a), 1);
}

TEST_F(TypingAreaTest, ALineEndForgivesTwoBlanksUntilACorrectKey) {
  TypingArea& a = OpenStory("ab\ncd\nef\n");
  for (char c : std::string("ab")) {
    ASSERT_EQ(a.CheckKey(c), 1);
    a.Advance(1);
  }
  // The last character of a line moves the place on by itself; no Enter is expected. The forgiven
  // blanks are for typists who press a blank there anyway.
  EXPECT_EQ(a.line, 1);
  EXPECT_EQ(a.freeBlanks, 2);
  EXPECT_EQ(a.CheckKey(' '), 0);
  EXPECT_EQ(a.AcceptExtraSpace(' '), 1);
  // A refused key does not use up a forgiven blank: the next blank is still accepted.
  EXPECT_EQ(a.AcceptExtraSpace('x'), 0);
  EXPECT_EQ(a.AcceptExtraSpace(' '), 1);
  EXPECT_EQ(a.AcceptExtraSpace(' '), 0) << "a third blank is an error";
  EXPECT_EQ(a.line, 1);
  EXPECT_EQ(a.column, 0);
  // A correct key cancels the blanks that are left.
  for (char c : std::string("cd")) {
    ASSERT_EQ(a.CheckKey(c), 1);
    a.Advance(1);
  }
  EXPECT_EQ(a.freeBlanks, 2);
  ASSERT_EQ(a.CheckKey('e'), 1);
  // CheckKey alone cancels them, before Advance is called.
  EXPECT_EQ(a.freeBlanks, 0);
  EXPECT_EQ(a.AcceptExtraSpace(' '), 0);
}

TEST_F(TypingAreaTest, KeysMatchTheStoryByteExactly) {
  TypingArea& a = OpenStory("a\tb\x82Z\n");
  struct Step {
    int16_t wrong;
    int16_t right;
  };
  std::vector<int16_t> finished;
  // A tab inside a line must be typed as 9, and a blank does not replace it. The byte 0x82 is
  // expected as 130, so it has to be read as unsigned; as a signed char it would be -126.
  for (Step s : {Step{' ', 'a'}, Step{' ', 9}, Step{'B', 'b'}, Step{'e', 130}, Step{'z', 'Z'}}) {
    EXPECT_EQ(a.CheckKey(s.wrong), 0) << s.right;
    // The low byte equals the right key, so this fails only if the whole 16-bit value is compared.
    EXPECT_EQ(a.CheckKey(static_cast<int16_t>(s.right + 256)), 0) << s.right;
    EXPECT_EQ(a.CheckKey(s.right), 1) << s.right;
    finished.push_back(a.Advance(1));
  }
  EXPECT_EQ(finished, (std::vector<int16_t>{0, 0, 0, 0, 1}));
  EXPECT_EQ(a.typedChars, 5);
  EXPECT_EQ(a.PercentDone(), 100);
  // Steps of 0 or less move nothing.
  EXPECT_EQ(a.Advance(0), 0);
  EXPECT_EQ(a.Advance(-3), 0);
  // The count stays at 5 although the place has gone back to the start, so the percentage can
  // still be shown after the end.
  EXPECT_EQ(a.typedChars, 5);
  EXPECT_EQ(a.ExpectedChar(), 'a');
}

TEST_F(TypingAreaTest, ThePlaceIsKeptInTheStudentRecord) {
  std::string file;
  for (int i = 0; i < 400; ++i) file += "Line " + std::to_string(i) + " of the long story about the lake.\n";
  WriteFile("STORY.TXT", file);
  SavePlace(1000, 1234);
  TypingArea& a = Open();
  EXPECT_EQ(a.topLine, 10);
  EXPECT_EQ(a.line, 12);
  EXPECT_EQ(a.column, 34);
  // The count is not saved but worked out from the place: 400 + 82 + 34 = 516 characters come
  // before it.
  EXPECT_EQ(a.typedChars, 10 * 40 + 2 * 41 + 34);  // lines 0-9 have 40 characters, 10-99 have 41
  EXPECT_EQ(a.PercentDone(), static_cast<int16_t>(a.typedChars * 100 / a.totalChars));
  CloseArea();
  EXPECT_EQ(student->storyTop, 1000);
  EXPECT_EQ(student->storyCursor, 1234);

  // Line 350 needs 32 bits.
  SavePlace(34900, 35005);
  Open();
  EXPECT_EQ(area->line, 350);
  EXPECT_EQ(area->column, 5);
  CloseArea();
  EXPECT_EQ(student->storyCursor, 35005);
}

TEST_F(TypingAreaTest, ASaveOnTheWayOutKeepsThePlaceOfTheOpenArea) {
  OpenStory("The boat is ready.\nRow to the far shore.\n");
  student->storyCursor = 0;
  // Static, so it has to find the open area itself and write its place without closing it.
  TypingArea::StoreOpenPlace();
  EXPECT_EQ(student->storyCursor, 0);
  for (char c : std::string("The boat")) {
    ASSERT_EQ(area->CheckKey(c), 1);
    area->Advance(1);
  }
  TypingArea::StoreOpenPlace();
  EXPECT_EQ(student->storyCursor, 8);  // line 0, column 8
  CloseArea();
  // An arbitrary value that a stray write would change.
  student->storyCursor = 77;
  TypingArea::StoreOpenPlace();  // nothing open: the record is left alone
  EXPECT_EQ(student->storyCursor, 77);
}

TEST_F(TypingAreaTest, APlaceThatDoesNotFitTheStoryRestartsIt) {
  struct Case {
    const char* what;
    int32_t top;
    int32_t cursor;
  };
  // Three lines of 5, 9 and 3 characters.
  const std::vector<Case> cases = {
      {"line past the story", 300, 305},
      {"line far past the story", 0, 39999},
      {"column past the line", 0, 7},
      {"column at the line's end", 0, 109},
      {"top line below the line", 200, 101},
      {"top line more than two above", -100, 200},
      {"negative cursor", 0, -5},
      {"negative line", -100, -100},
      {"a line that wraps to 1 in 16 bits", 0, 65537 * 100 + 2},
      {"a top line that wraps to 0 in 16 bits", 65536 * 100, 102},
      {"the largest numbers", INT32_MAX, INT32_MAX},
      {"the smallest numbers", INT32_MIN, INT32_MIN},
  };
  // "First" has columns 0 to 4, so cursor 7 is too far, and 109 is column 9 of a line whose last
  // column is 8. The two 16-bit cases look valid once cut down, as 65537 becomes 1, so the ranges
  // must be checked on the full 32-bit numbers.
  for (const Case& c : cases) {
    WriteFile("STORY.TXT", "First\nThe lake.\nEnd\n");
    SavePlace(c.top, c.cursor);
    TypingArea& a = Open();
    EXPECT_EQ(a.topLine, 0) << c.what;
    EXPECT_EQ(a.line, 0) << c.what;
    EXPECT_EQ(a.column, 0) << c.what;
    EXPECT_EQ(a.typedChars, 0) << c.what;
    EXPECT_EQ(a.ExpectedChar(), 'F') << c.what;
    // Painting after each bad place would show if one had got through to the drawing code.
    Draw();
  }
  // A place that fits is kept, also on the last character.
  SavePlace(100, 202);
  TypingArea& a = Open();
  EXPECT_EQ(a.line, 2);
  EXPECT_EQ(a.ExpectedChar(), 'd');
  // 5 + 9 + 2 characters come before the last one, so one more step finishes the story.
  EXPECT_EQ(a.typedChars, 16);
  EXPECT_EQ(a.Advance(1), 1);
}

TEST_F(TypingAreaTest, TheViewKeepsTwoLinesAboveTheCurrentOne) {
  TypingArea& a = OpenStory("a\nb\nc\nd\ne\nf\ng\n");
  std::vector<int16_t> tops;
  for (int i = 0; i < 6; ++i) {
    a.Advance(1);
    tops.push_back(a.topLine);
  }
  // The top line is the current line minus 2, but never below 0: after six steps the current line
  // is 6 and the top is 4.
  EXPECT_EQ(tops, (std::vector<int16_t>{0, 0, 1, 2, 3, 4}));
}

TEST_F(TypingAreaTest, DrawShowsTheStoryWhatIsTypedAndTheCursorUnderTheNextCharacter) {
  TypingArea& a = OpenStory(".TITLE,The Lantern\nOn the lake.\n\tThe boat\trocked.\nThird line\n");
  // The tab that opens the second line is missing here because it is passed over, while the one
  // after "boat" has to be typed.
  for (char c : std::string("On the lake.The boat\t")) {
    ASSERT_EQ(a.CheckKey(c), 1) << c;
    a.Advance(1);
  }
  EXPECT_EQ(a.ExpectedChar(), 'r');
  manager.Run();
  const platform::Screen& screen = platform::TheScreen();
  // Story line 0, typed in full; line 1 typed up to the cursor.
  EXPECT_EQ(CellsText(3, 3, 12), "On the lake.");
  EXPECT_EQ(CellsText(3, 4, 13), "On the lake. ");
  EXPECT_EQ(screen.At(3, 3).attr, 0x70);
  EXPECT_EQ(screen.At(3, 4).attr, 0x79);
  EXPECT_EQ(screen.At(3, 5).attr, 0x70);
  EXPECT_EQ(CellsText(3, 6, 26), "      The boat    rocked. ");
  EXPECT_EQ(CellsText(3, 7, 20), "      The boat    \u2302 ");
  // The first tab fills columns 0 to 5, "The boat" ends at column 13 and the second tab runs to
  // column 18. The cursor must use the same expanded column as the text above it.
  EXPECT_EQ(screen.At(3 + 18, 6).ch, 'r');
  EXPECT_EQ(screen.At(3 + 18, 7).ch, TypingArea::kCursorChar);
  EXPECT_EQ(screen.At(3 + 18, 7).attr, 0xFB);
  EXPECT_EQ(screen.At(3 + 19, 7).attr, 0x79);
  EXPECT_EQ(screen.At(78, 7).attr, 0x79);
  // The line below is not typed yet; lines past the story are blank.
  EXPECT_EQ(CellsText(3, 9, 10), "Third line");
  EXPECT_EQ(CellsText(3, 10, 76), std::string(76, ' '));
  EXPECT_EQ(CellsText(3, 12, 76), std::string(76, ' '));
  // The bottom right cell of the area: 3 + 76 - 1 and 3 + 15 - 1.
  EXPECT_EQ(screen.At(78, 17).attr, 0x70);
  ExpectGolden("typing_area_story", platform::TheScreen().Text());
}

TEST_F(TypingAreaTest, TheCursorStaysInsideANarrowView) {
  const std::string longLine(79, 'w');
  WriteFile("STORY.TXT", longLine + "\n");
  SavePlace(0, 78);
  area = std::make_unique<TypingArea>(&manager, 3, 3, 20, 6);
  area->Show();
  manager.Run();
  const platform::Screen& screen = platform::TheScreen();
  EXPECT_EQ(CellsText(3, 3, 20), std::string(20, 'w'));
  // Unlimited, the cursor would land in column 3 + 78 = 81. It is held at the view's last column,
  // 3 + 20 - 1 = 22.
  EXPECT_EQ(screen.At(22, 4).ch, TypingArea::kCursorChar);
  EXPECT_EQ(screen.At(23, 4).ch, ' ') << "nothing is written right of the client area";
  EXPECT_EQ(CellsText(3, 6, 20), std::string(20, ' ')) << "the empty line after 79 characters";
}

}  // namespace
