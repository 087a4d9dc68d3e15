/*
 * Drives a window that shows a screen read from a text file or from its binary image. Loading
 * turns plain lines and dot directives, or the image's fixed-size records, into one table of up to
 * 100 positioned texts; saving writes that table back as an image. Drawing goes through the window
 * manager, and timer ticks step through the numbered frames on top of the static frame 0. Image
 * bytes are also built by hand here, so a mistake shared by the writer and the reader would still
 * show.
 */
#include "windows/file_screen.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/memory_backend.h"
#include "platform/screen.h"
#include "support/files.h"
#include "support/result_recorder.h"
#include "support/temp_dir.h"
#include "windows/window_manager.h"

namespace {

// The order here is frame, row, column, then colours; in the image the colours come before row and
// column instead.
struct Expected {
  int frame, row, column, background, foreground;
  std::string text;
};

// Screen columns first..first+count-1 of a row, as UTF-8.
std::string Cells(int row, int first, int count) {
  std::string out;
  for (int c = first; c < first + count; ++c) {
    platform::AppendUtf8(out, platform::Cp437ToUnicode(platform::TheScreen().At(c, row).ch));
  }
  return out;
}

// Little-endian image bytes made by hand, independent of the writer.
void Put16(std::string& out, int v) {
  // Masking gives two's complement for negatives: -300 is 0xFED4 and is written as D4 FE.
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& out, int32_t v) {
  for (int s = 0; s < 32; s += 8) out += static_cast<char>((static_cast<uint32_t>(v) >> s) & 0xFF);
}
// The header is 22 bytes of numbers and an 80-byte title field, 102 in all.
std::string ImageHeader(int32_t count, int frames = 0, int colour = 0x1E, int style = 2,
                        const std::string& title = "Image") {
  std::string out;
  Put32(out, 102);
  Put16(out, 595);
  Put16(out, 2);
  Put32(out, 90);
  Put32(out, count);
  Put16(out, frames);
  Put16(out, colour);
  Put16(out, style);
  // A title of 80 or more characters fills the field and leaves no NUL, which the broken-image
  // test relies on.
  std::string field = title.substr(0, 80);
  field.resize(80, '\0');
  return out + field;
}
// Row and column come before the colours in the parameters but after them in the bytes. A record
// takes 10 bytes of numbers and an 80-byte text, 90 in all.
std::string ImageRecord(int frame, int row, int column, const std::string& text, int bg = 0, int fg = 7) {
  std::string out;
  Put16(out, frame);
  Put16(out, bg);
  Put16(out, fg);
  Put16(out, row);
  Put16(out, column);
  std::string field = text.substr(0, 80);
  field.resize(80, '\0');
  return out + field;
}

class FileScreenTest : public ::testing::Test {
 protected:
  // A fresh 20 x 6 window at (3, 3) with a known look.
  FileScreen& NewScreen() {
    // Each screen has its own allocation, so references returned earlier stay valid when the
    // vector grows.
    screens_.push_back(std::make_unique<FileScreen>(&wm_, 3, 3, 20, 6));
    FileScreen& s = *screens_.back();
    s.colour = 0x1E;
    s.titleColour = 0x1E;
    return s;
  }

  static void ExpectRecords(const FileScreen& s, const std::vector<Expected>& expected) {
    // A mismatch ends only this helper, not the calling test; it keeps the loop from indexing past
    // the records that exist.
    ASSERT_EQ(s.lineCount, static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
      const ScreenLine& r = s.lines[i];
      const Expected& e = expected[i];
      SCOPED_TRACE("record " + std::to_string(i));
      EXPECT_EQ(r.frame, e.frame);
      EXPECT_EQ(r.row, e.row);
      EXPECT_EQ(r.column, e.column);
      EXPECT_EQ(r.background, e.background);
      EXPECT_EQ(r.foreground, e.foreground);
      EXPECT_EQ(std::string(r.text), e.text);
    }
  }

  TempDir dir_;
  platform::MemoryBackend mem_;
  WindowManager wm_{nullptr, "test"};
  // Declared after the manager, so the screens are destroyed before it.
  std::vector<std::unique_ptr<FileScreen>> screens_;
};

TEST_F(FileScreenTest, TextLinesTakeRowsInOrderAndSkipEmptyAndCommentLines) {
  // Empty lines and lines starting with ! use up no row: of five lines, three become records at
  // rows 0, 1 and 2. Leading blanks and quotes in plain lines stay.
  WriteFile("PLAIN.SCR", "first\r\n\r\n! a comment\r\n  second\n\"quoted\n");
  FileScreen& s = NewScreen();
  s.Load("PLAIN.SCR", "");
  ExpectRecords(s, {{0, 0, 0, 0, 7, "first"}, {0, 1, 0, 0, 7, "  second"}, {0, 2, 0, 0, 7, "\"quoted"}});
  EXPECT_EQ(s.frameCount, 0);
  EXPECT_EQ(s.dirty, 1);
}

struct DirectiveCase {
  const char* name;
  std::string text;
  std::vector<Expected> records;
  // The highest frame number seen, not how many frames have records: frames 1 and 3 alone give 3.
  int frameCount;
  int colour;  // the window's, which starts at 0x1E
  int frameStyle;
  std::string title;
};

TEST_F(FileScreenTest, DirectivesFollowTheRunningValues) {
  const std::string longText(100, 'x');
  // A record that names no row goes one below the previous one, unless its frame number is higher;
  // then it starts at the same row. After frame 1 at row 6, frame 2 is also at 6, but frame 1
  // after frame 2 at row 3 goes to 4. A window colour is background x 16 + foreground, so GREEN,15
  // gives 0x2F; 12,0 gives 0xC0, and losing bit 0x80 leaves 0x40.
  const std::vector<DirectiveCase> cases = {
      {"frames start at the running row",
       ".FRAME,1,5,10,BLUE,YELLOW,a\n.FRAME,1,,,,,b\n.FRAME,2,,,,,c\n",
       {{1, 5, 10, 1, 14, "a"}, {1, 6, 10, 1, 14, "b"}, {2, 6, 10, 1, 14, "c"}},
       2,
       0x1E,
       0,
       ""},
      {"a lower frame moves down a row",
       ".FRAME,2,3,1,,,x\n.FRAME,1,,,,,y\n",
       {{2, 3, 1, 0, 7, "x"}, {1, 4, 1, 0, 7, "y"}},
       2,
       0x1E,
       0,
       ""},
      {"an empty frame directive takes every running value",
       "top\n.FRAME\n",
       {{0, 0, 0, 0, 7, "top"}, {0, 1, 0, 0, 7, ""}},
       0,
       0x1E,
       0,
       ""},
      {"text lines keep the running column and colours",
       ".FRAME,0,4,6,red,white,x\ny\n",
       {{0, 4, 6, 4, 15, "x"}, {0, 5, 6, 4, 15, "y"}},
       0,
       0x1E,
       0,
       ""},
      {"keywords ignore case and leading dots",
       "..frame , 3, 2, 1, 2, 3, z\n",
       {{3, 2, 1, 2, 3, "z"}},
       3,
       0x1E,
       0,
       ""},
      {"unknown directives and bad colour names change nothing",
       ".FROB,1,2,3\n.FRAME,0,,,PURPLE,orange,x\n",
       {{0, 0, 0, 0, 7, "x"}},
       0,
       0x1E,
       0,
       ""},
      {"a quoted frame text keeps commas and blanks",
       ".FRAME,0,1,2,,,\" a, b \"\n",
       {{0, 1, 2, 0, 7, " a, b "}},
       0,
       0x1E,
       0,
       ""},
      {"a border with only its style keeps the window colour",
       ".BORDER,1\nx\n",
       {{0, 0, 0, 1, 14, "x"}},
       0,
       0x1E,
       1,
       ""},
      {"a border colour sets window and running colours",
       ".BORDER,,GREEN,15\nx\n",
       {{0, 0, 0, 2, 15, "x"}},
       0,
       0x2F,
       2,
       ""},
      {"a bright border background loses its blink bit", ".BORDER,1,12,0\n", {}, 0, 0x40, 1, ""},
      {"title and cut texts",
       ".TITLE," + longText + "\n" + longText + "\n.FRAME,0,,,,," + longText + "\n",
       {{0, 0, 0, 0, 7, longText.substr(0, 79)}, {0, 1, 0, 0, 7, longText.substr(0, 79)}},
       0,
       0x1E,
       0,
       longText.substr(0, 79)},
      {"frames 1 and 3 only",
       ".FRAME,1,0,0,,,one\n.FRAME,3,0,0,,,three\n",
       {{1, 0, 0, 0, 7, "one"}, {3, 0, 0, 0, 7, "three"}},
       3,
       0x1E,
       0,
       ""},
  };
  for (const DirectiveCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("CASE.SCR", c.text);
    // A new window for each case, because Load keeps the title, colours and border style that a
    // file does not set.
    FileScreen& s = NewScreen();
    s.Load("CASE.SCR", nullptr);
    ExpectRecords(s, c.records);
    EXPECT_EQ(s.frameCount, c.frameCount);
    EXPECT_EQ(s.colour, c.colour);
    EXPECT_EQ(s.titleColour, c.colour);
    EXPECT_EQ(s.frameStyle, c.frameStyle);
    EXPECT_EQ(std::string(s.title), c.title);
  }
}

TEST_F(FileScreenTest, OverlongLinesComeInPiecesAndCarriageReturnsEndLines) {
  // 300 characters: a piece of 255 (cut to 79) and one of 45.
  std::string line = std::string(255, 'a') + std::string(45, 'b');
  // A lone carriage return ends a line, while a carriage return and line feed together count as
  // one end. The 255 c's fill a piece exactly; the empty rest before their line end takes no row,
  // so end follows at row 5.
  WriteFile("LONG.SCR", line + "\r\nlone\rcr\r\n" + std::string(255, 'c') + "\r\nend\r\n");
  FileScreen& s = NewScreen();
  s.Load("LONG.SCR", "");
  ExpectRecords(s, {{0, 0, 0, 0, 7, std::string(79, 'a')},
                    {0, 1, 0, 0, 7, std::string(45, 'b')},
                    {0, 2, 0, 0, 7, "lone"},
                    {0, 3, 0, 0, 7, "cr"},
                    {0, 4, 0, 0, 7, std::string(79, 'c')},
                    {0, 5, 0, 0, 7, "end"}});
}

TEST_F(FileScreenTest, RecordsBeyondTheHundredthAreDroppedButDirectivesStillWork) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "line " + std::to_string(i) + "\n";
  // The table is full after 100 records. The frame record is refused and so does not raise
  // frameCount, whereas the title and border change the window itself and still apply.
  text += "dropped\n.FRAME,7,,,,,dropped too\n.TITLE,Late\n.BORDER,1,RED,WHITE\n";
  WriteFile("MANY.SCR", text);
  FileScreen& s = NewScreen();
  s.Load("MANY.SCR", "");
  EXPECT_EQ(s.lineCount, 100);
  EXPECT_STREQ(s.lines[99].text, "line 99");
  EXPECT_EQ(s.frameCount, 0);  // the dropped frame record does not animate an empty frame
  EXPECT_STREQ(s.title, "Late");
  EXPECT_EQ(s.colour, 0x4F);
  EXPECT_EQ(s.frameStyle, 1);
}

TEST_F(FileScreenTest, MissingTextScreenLeavesTheWindowAsItWas) {
  WriteFile("ONE.SCR", ".TITLE,One\nkept\n");
  FileScreen& s = NewScreen();
  s.Load("ONE.SCR", "");
  s.dirty = 0;
  s.currentFrame = 0;
  s.Load("NOPE.SCR", "NOPE.BSC");
  s.Load(nullptr, nullptr);
  ExpectRecords(s, {{0, 0, 0, 0, 7, "kept"}});
  EXPECT_STREQ(s.title, "One");
  EXPECT_EQ(s.dirty, 0);
}

TEST_F(FileScreenTest, SecondLoadReplacesRecordsButKeepsWhatItDoesNotSet) {
  WriteFile("FIRST.SCR", ".TITLE,First\n.BORDER,1,BLUE,WHITE\n.FRAME,2,0,0,,,a\n.FRAME,1,,,,,b\n");
  WriteFile("SECOND.SCR", "plain\n");
  FileScreen& s = NewScreen();
  s.Load("FIRST.SCR", "");
  // Two passes move currentFrame off 0; otherwise the reset by the second Load would prove
  // nothing.
  s.Draw();
  s.Draw();
  ASSERT_NE(s.currentFrame, 0);
  s.Load("SECOND.SCR", "");
  ExpectRecords(s, {{0, 0, 0, 0, 7, "plain"}});
  EXPECT_EQ(s.frameCount, 0);
  EXPECT_EQ(s.currentFrame, 0);
  EXPECT_STREQ(s.title, "First");
  EXPECT_EQ(s.colour, 0x1F);
  EXPECT_EQ(s.frameStyle, 1);
}

TEST_F(FileScreenTest, ImageIsPreferredWhenNamedAndPresent) {
  WriteFile("PIC.SCR", "from text\n");
  WriteFile("PIC.BSC", ImageHeader(1, 0, 0x30, 1, "Img") + ImageRecord(0, 2, 3, "from image", 5, 9));
  FileScreen& s = NewScreen();
  s.Load("PIC.SCR", "PIC.BSC");
  ExpectRecords(s, {{0, 2, 3, 5, 9, "from image"}});
  EXPECT_STREQ(s.title, "Img");
  EXPECT_EQ(s.colour, 0x30);
  EXPECT_EQ(s.titleColour, 0x30);
  EXPECT_EQ(s.frameStyle, 1);
  EXPECT_EQ(s.fullRedraw, 1);

  // An empty image name and a name without a file both fall back to the text screen.
  for (const char* image : {"", "MISSING.BSC"}) {
    SCOPED_TRACE(image);
    FileScreen& t = NewScreen();
    t.Load("PIC.SCR", image);
    ExpectRecords(t, {{0, 0, 0, 0, 7, "from text"}});
  }
}

TEST_F(FileScreenTest, RoundTripThroughTheImage) {
  WriteFile("ANIM.SCR",
            ".TITLE,Round trip\n.BORDER,2,CYAN,YELLOW\nstatic\n.FRAME,1,4,-2,RED,WHITE,frame one\n"
            ".FRAME,2,,,,,frame two\n.FRAME,0,30000,-32768,15,15," +
                std::string(90, 'w') + "\n");
  FileScreen& s = NewScreen();
  s.Load("ANIM.SCR", "");
  ASSERT_EQ(s.SaveBinary("ANIM.BSC"), 0);

  FileScreen& t = NewScreen();
  // Set to something other than what was saved, so that 0x3E (CYAN 3, YELLOW 14) and style 2 can
  // only have come from the image.
  t.colour = 0;
  t.frameStyle = 0;
  t.LoadBinary("ANIM.BSC");
  ASSERT_EQ(t.lineCount, s.lineCount);
  for (int i = 0; i < s.lineCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(t.lines[i].frame, s.lines[i].frame);
    EXPECT_EQ(t.lines[i].row, s.lines[i].row);
    EXPECT_EQ(t.lines[i].column, s.lines[i].column);
    EXPECT_EQ(t.lines[i].background, s.lines[i].background);
    EXPECT_EQ(t.lines[i].foreground, s.lines[i].foreground);
    EXPECT_STREQ(t.lines[i].text, s.lines[i].text);
  }
  EXPECT_EQ(t.frameCount, 2);
  EXPECT_EQ(t.colour, 0x3E);
  EXPECT_EQ(t.titleColour, 0x3E);
  EXPECT_EQ(t.frameStyle, 2);
  EXPECT_STREQ(t.title, "Round trip");
}

TEST_F(FileScreenTest, ImageBytesAreLittleEndianWithZerosBehindTexts) {
  FileScreen& s = NewScreen();
  s.SetOwnTitle("T");
  std::memset(s.titleBuffer + 2, 'G', 10);  // garbage behind the NUL must not reach the file
  // Values above 255 and below zero show both the byte order and the full 16 bits of the fields.
  s.colour = 0x1234;
  s.frameStyle = -2;
  s.frameCount = 0x0102;
  s.lineCount = 1;
  s.lines[0] = ScreenLine{-1, 0x0304, 7, 0x0506, -300, {}};
  // Ten bytes: ab, a NUL and seven of garbage. The writer must stop at the NUL and fill the other
  // 78 bytes of the field with zeros.
  std::memcpy(s.lines[0].text, "ab\0garbage", 10);
  ASSERT_EQ(s.SaveBinary("BYTES.BSC"), 0);

  std::string expected = ImageHeader(1, 0x0102, 0x1234, -2, "T");
  Put16(expected, -1);
  Put16(expected, 0x0304);
  Put16(expected, 7);
  Put16(expected, 0x0506);
  Put16(expected, -300);
  expected += std::string("ab") + std::string(78, '\0');
  EXPECT_EQ(ReadFile("BYTES.BSC"), expected);
}

TEST_F(FileScreenTest, SaveReportsEveryFailure) {
  FileScreen& s = NewScreen();
  ASSERT_EQ(mkdir("ADIR", 0755), 0);
  EXPECT_EQ(s.SaveBinary("no/such/dir/X.BSC"), -1);
  EXPECT_EQ(s.SaveBinary("ADIR"), -1);
  EXPECT_EQ(s.SaveBinary(""), -1);
  EXPECT_EQ(s.SaveBinary(nullptr), -1);
}

struct BadImageCase {
  const char* name;
  std::string bytes;
  int lineCount;
};

TEST_F(FileScreenTest, BrokenImagesKeepWhatIsWholeAndNeverOverrun) {
  std::string records150;
  for (int i = 0; i < 150; ++i) records150 += ImageRecord(0, i % 6, 0, "r" + std::to_string(i));
  const std::string noNul(90, 'n');
  // The count in the header is only a claim: the reader keeps the smallest of that count, the 100
  // table places and the whole records present, and none for a negative count. With 200 claimed
  // and 150 present, 100 remain; with 2 claimed and the second cut to 45 of its 90 bytes, 1
  // remains.
  const std::vector<BadImageCase> cases = {
      {"count above the table, records present", ImageHeader(200) + records150, 100},
      {"count above the records present", ImageHeader(200) + ImageRecord(0, 0, 0, "a"), 1},
      {"negative count", ImageHeader(-5) + ImageRecord(0, 0, 0, "a"), 0},
      {"last record cut short", ImageHeader(2) + ImageRecord(0, 0, 0, "a") + std::string(45, 'x'), 1},
      {"text without NUL", ImageHeader(1, 0, 0x1E, 2, noNul) + ImageRecord(0, 1, 1, noNul), 1},
      {"positions far off the screen",
       ImageHeader(4) + ImageRecord(0, -32768, -32768, "far") + ImageRecord(0, 32767, 0, "low") +
           ImageRecord(0, 0, 32767, "right") + ImageRecord(0, -1, -1, "corner"),
       4},
  };
  for (const BadImageCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("BAD.BSC", c.bytes);
    FileScreen& s = NewScreen();
    // BAD.SCR does not exist, so the records can come only from the image.
    s.Load("BAD.SCR", "BAD.BSC");
    EXPECT_EQ(s.lineCount, c.lineCount);
    EXPECT_LE(std::strlen(s.title), 79u);
    for (int i = 0; i < s.lineCount; ++i) EXPECT_LE(std::strlen(s.lines[i].text), 79u);
    s.Show();
    wm_.Run();  // draws without touching memory outside the table or the screen
    // Hidden so that the next case draws its own window alone.
    s.Hide();
  }
}

TEST_F(FileScreenTest, ImageShorterThanItsHeaderChangesNothingButMarksDirty) {
  WriteFile("OLD.SCR", ".TITLE,Old\nold\n");
  // 50 bytes hold all the numbers but end inside the title field, and the old title and records
  // stay.
  WriteFile("SHORT.BSC", ImageHeader(1).substr(0, 50));
  FileScreen& s = NewScreen();
  s.Load("OLD.SCR", "");
  s.dirty = 0;
  s.Load("SHORT.SCR", "SHORT.BSC");
  ExpectRecords(s, {{0, 0, 0, 0, 7, "old"}});
  EXPECT_STREQ(s.title, "Old");
  EXPECT_EQ(s.colour, 0x1E);
  EXPECT_EQ(s.dirty, 1);
}

TEST_F(FileScreenTest, RecordsAreCutAtTheClientEdgeAndOffScreenOnesDropped) {
  // Client columns 3..22, rows 3..8; a frame would lie on column 2 and row 2.
  WriteFile("EDGE.BSC", ImageHeader(5, 0, 0x20, 0, "") + ImageRecord(0, 0, 15, "abcdefghij", 1, 14) +
                            ImageRecord(0, -1, -1, "XY") + ImageRecord(0, 6, 0, "below") +
                            ImageRecord(0, 1, 20, "right") + ImageRecord(0, -30000, -30000, "far"));
  FileScreen& s = NewScreen();
  s.Load("", "EDGE.BSC");
  s.Show();
  wm_.Run();
  auto& screen = platform::TheScreen();
  // Column 15 of the client area is screen column 3 + 15 = 18, so five of the ten letters fit up
  // to column 22.
  EXPECT_EQ(Cells(3, 18, 6), "abcde ");
  EXPECT_EQ(screen.At(18, 3).attr, 0x1E);
  EXPECT_EQ(screen.At(23, 3).attr, 0x07);  // right of the client area: untouched
  EXPECT_EQ(Cells(2, 2, 2), "XY");         // a negative position reaches the frame
  EXPECT_EQ(Cells(9, 3, 5), "     ");      // row 6 is below the client area
  EXPECT_EQ(Cells(4, 23, 5), "     ");     // column 20 is right of it
  EXPECT_EQ(screen.Text().find("far"), std::string::npos);
}

TEST_F(FileScreenTest, AnimationDrawsStaticRecordsThenFramesInTurn) {
  WriteFile("SPIN.SCR",
            "static\n.FRAME,1,1,0,,,1111\n.FRAME,3,1,0,,,3333\n.FRAME,3,2,0,,,333b\n.FRAME,1,2,0,,,111b\n");
  FileScreen& s = NewScreen();
  s.Load("SPIN.SCR", "");
  ASSERT_EQ(s.frameCount, 3);
  s.Show();
  wm_.Run();
  EXPECT_EQ(Cells(3, 3, 6), "static");
  EXPECT_EQ(Cells(4, 3, 4), "    ");
  // The first pass draws the static records alone, as frame 0, and then moves on to 1.
  EXPECT_EQ(s.currentFrame, 1);

  // Ticks keep it dirty; each pass draws the next frame without clearing.
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"1111", "111b"}, {"1111", "111b"}, {"3333", "333b"}, {"1111", "111b"}};
  // The value of currentFrame after each pass: frame 1 is drawn, then 2, then 3, and after the
  // last it returns to 1, since the static records are drawn in each pass anyway. Frame 2 has no
  // records, and as nothing is cleared the texts of frame 1 stay visible for that pass.
  const std::vector<int> nextFrames = {2, 3, 1, 2};
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    s.HandleTime(nullptr, static_cast<int32_t>(i));
    EXPECT_EQ(s.dirty, 1);
    wm_.Run();
    EXPECT_EQ(Cells(3, 3, 6), "static");
    EXPECT_EQ(Cells(4, 3, 4), rows[i].first);
    EXPECT_EQ(Cells(5, 3, 4), rows[i].second);
    EXPECT_EQ(s.currentFrame, nextFrames[i]);
  }

  s.Show();
  EXPECT_EQ(s.currentFrame, 0);
}

TEST_F(FileScreenTest, StaticScreenIgnoresTicksAndRedrawsWhole) {
  WriteFile("STILL.SCR", "still\n");
  FileScreen& s = NewScreen();
  s.Load("STILL.SCR", "");
  s.Show();
  wm_.Run();
  s.HandleTime(nullptr, 1);
  EXPECT_EQ(s.dirty, 0);
  // A stray character that only a full redraw removes, so its absence below proves that the client
  // area was cleared.
  platform::TheScreen().PutCharAt(5, 4, 'z');
  s.MarkDirty();
  wm_.Run();
  EXPECT_EQ(Cells(3, 3, 5), "still");
  EXPECT_EQ(Cells(4, 5, 1), " ");
  EXPECT_EQ(s.currentFrame, 0);
}

TEST_F(FileScreenTest, EnterAndEscFinishOtherKeysAreIgnored) {
  ResultRecorder caller(&wm_);
  FileScreen& s = NewScreen();
  s.Run(&caller);
  for (int key : std::initializer_list<int>{'a', ' ', 256 + 72, 256 + 59, 8, 10})
    s.HandleKey(nullptr, static_cast<int16_t>(key));
  EXPECT_TRUE(caller.results.empty());
  s.HandleKey(nullptr, 13);
  // Each finishing key sends its own code to the caller, the second one too; HandleKey does not
  // stop after one result.
  s.HandleKey(nullptr, 27);
  EXPECT_EQ(caller.results, (std::vector<WindowResult>{13, 27}));
}

}  // namespace
