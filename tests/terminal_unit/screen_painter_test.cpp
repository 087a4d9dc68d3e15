#include "platform/terminal/screen_painter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::terminal {
namespace {

// Readable stand-ins for the terminal's strings, so that a test sees what
// the painter sends and in which order.
PaintCodes ReadableCodes(bool strongCursor = true) {
  PaintCodes codes;
  codes.resetAttributes = "<0>";
  codes.bold = "<B>";
  codes.blink = "<K>";
  codes.reverse = "<R>";
  codes.clearScreen = "<C>";
  codes.hideCursor = "<h>";
  codes.showCursor = "<s>";
  codes.strongCursor = strongCursor ? "<S>" : "";
  codes.moveTo = [](int row, int column) {
    return "<" + std::to_string(row) + "," + std::to_string(column) + ">";
  };
  codes.foreground = [](int colour) { return "<f" + std::to_string(colour) + ">"; };
  codes.background = [](int colour) { return "<b" + std::to_string(colour) + ">"; };
  return codes;
}

std::array<std::string, 256> AsciiGlyphs() {
  std::array<std::string, 256> glyphs;
  for (int code = 0; code < 256; ++code) {
    glyphs[static_cast<size_t>(code)] =
        code >= 32 && code < 127 ? std::string(1, static_cast<char>(code)) : "?";
  }
  return glyphs;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// A hidden-cursor screen, painted once, so that each test sees only what its
// own change sends.
class PainterTest : public ::testing::Test {
 protected:
  PainterTest() : painter(ReadableCodes(), ColourDepth::Palette256, AsciiGlyphs()) {
    screen.Reset();
    screen.SetCursorShape(CursorShape::Hidden);
    Paint();
  }
  std::string Paint() {
    std::string out;
    painter.Paint(screen, out);
    return out;
  }
  void Put(int column, int row, std::string_view text, uint8_t attr = 7) {
    screen.SetAttribute(attr);
    screen.GotoXY(column, row);
    screen.PutText(text);
  }

  Screen screen;
  ScreenPainter painter;
};

TEST_F(PainterTest, FirstPaintClearsAndSendsEveryCellWithOneColourChange) {
  ScreenPainter fresh(ReadableCodes(), ColourDepth::Palette256, AsciiGlyphs());
  std::string out;
  fresh.Paint(screen, out);
  // Grey (248) on black (16): set once, at the start.
  EXPECT_EQ(out.rfind("<0><C><0,0><f248><b16>", 0), 0u) << out.substr(0, 40);
  EXPECT_EQ(Count(out, "<f"), 1u);
  EXPECT_EQ(Count(out, " "), static_cast<size_t>(kColumns * kRows));
  // Each row starts with a move: the end of a row is never trusted to wrap.
  EXPECT_EQ(Count(out, ",0>"), static_cast<size_t>(kRows));
  EXPECT_TRUE(fresh.Current());
}

TEST_F(PainterTest, AnUnchangedScreenSendsNothing) {
  Put(10, 5, "same");
  Paint();
  Put(10, 5, "same");
  EXPECT_EQ(Paint(), "");
}

TEST_F(PainterTest, OnlyChangedCellsAndOnlyChangedColoursAreSent) {
  struct Case {
    const char* what;
    std::string text;
    uint8_t attr;
    std::string expected;
  };
  const Case cases[] = {
      {"same colours: a move and the glyphs", "ab", 0x07, "<4,9>ab"},
      {"a new foreground only", "ab", 0x0E, "<4,9><f227>ab"},
      {"a new background only", "ab", 0x17, "<4,9><b19>ab"},
      {"blinking on", "ab", 0x87, "<4,9><K>ab"},
  };
  for (const Case& c : cases) {
    Put(10, 5, std::string(c.text.size(), ' '));
    Paint();
    Put(10, 5, c.text, c.attr);
    EXPECT_EQ(Paint(), c.expected) << c.what;
  }
}

TEST_F(PainterTest, SwitchingAModeOffResetsAndSetsBothColoursAgain) {
  Put(1, 1, "x", 0x87);
  Paint();
  Put(2, 1, "y", 0x07);
  EXPECT_EQ(Paint(), "<0><f248><b16>y");
}

TEST_F(PainterTest, NearChangesInARowAreJoinedFarOnesGetAMove) {
  // Up to four unchanged cells in the colours in use are sent again rather
  // than moved over; more, or ones in other colours, take a move.
  Put(10, 2, "x", 0x0E);
  Paint();
  Put(3, 2, "a");
  Put(8, 2, "b");
  Put(9, 2, "c");
  Put(11, 2, "d");
  Put(20, 2, "e");
  EXPECT_EQ(Paint(), "<1,2><f248>a    bc<1,10>d<1,19>e");
}

TEST_F(PainterTest, AfterTheLastColumnTheNextCellIsAddressed) {
  Put(80, 3, "a");
  Put(1, 4, "b");
  EXPECT_EQ(Paint(), "<2,79>a<3,0>b");
}

TEST_F(PainterTest, TheLastCellIsLeftAloneWhereWritingItScrolls) {
  painter.SetLastCellScrolls(true);
  Paint();
  Put(79, 25, "ab");
  EXPECT_EQ(Paint(), "<24,78>a");
  // Another terminal: the whole picture again, the last cell with it.
  painter.SetLastCellScrolls(false);
  const std::string out = Paint();
  EXPECT_EQ(out.rfind("<0><C>", 0), 0u);
  EXPECT_EQ(out.substr(out.size() - 2), "ab");
}

// Plays the painter's output, in the readable codes, on a model terminal:
// a move places the cursor, a clear blanks everything in the colours in
// force, a reset forgets the colours and modes, a colour or mode code sets
// it, and a glyph (one byte, or a UTF-8 sequence) fills one cell in the
// colours and modes in force.
class ModelTerminal {
 public:
  struct Shown {
    std::string glyph = " ";
    int foreground = kUnset;
    int background = kUnset;
    bool blink = false;
    bool operator==(const Shown&) const = default;
  };
  static constexpr int kUnset = -1;  // the terminal's own default

  void Play(const std::string& out) {
    for (size_t at = 0; at < out.size();) {
      if (out[at] == '<') {
        const size_t end = out.find('>', at);
        Code(out.substr(at + 1, end - at - 1));
        at = end + 1;
        continue;
      }
      size_t size = 1;
      while (at + size < out.size() && (static_cast<unsigned char>(out[at + size]) & 0xC0) == 0x80) ++size;
      pen_.glyph = out.substr(at, size);
      cells_[static_cast<size_t>(row_ * kColumns + column_)] = pen_;
      ++column_;
      at += size;
    }
  }
  const Shown& At(int row, int column) const { return cells_[static_cast<size_t>(row * kColumns + column)]; }

 private:
  void Code(const std::string& code) {
    if (code == "0") {
      pen_ = Shown{};
    } else if (code == "C") {
      Shown blank = pen_;
      blank.glyph = " ";
      cells_.fill(blank);
    } else if (code == "K") {
      pen_.blink = true;
    } else if (code[0] == 'f' || code[0] == 'b') {
      (code[0] == 'f' ? pen_.foreground : pen_.background) = std::stoi(code.substr(1));
    } else if (const size_t comma = code.find(','); comma != std::string::npos) {
      row_ = std::stoi(code.substr(0, comma));
      column_ = std::stoi(code.substr(comma + 1));
    }
  }

  std::array<Shown, kColumns * kRows> cells_{};
  Shown pen_;
  int row_ = 0;
  int column_ = 0;
};

// The 256-colour palette's index of each of the sixteen text colours.
constexpr std::array<int, 16> kPaletteIndex = {16,  19, 34, 37, 124, 127, 130, 248,
                                               240, 63, 83, 87, 203, 207, 227, 231};

// Whatever cells change, and wherever they lie against the unchanged ones,
// the terminal ends up showing the screen, glyphs and colours: changes after
// long and short unchanged stretches, runs of changes, gaps in other colours
// than the change, cells at the row's ends, glyphs of several bytes and
// blinking cells, over many paints in a row.
TEST(PainterReplay, TheTerminalShowsTheScreenAfterEveryPaint) {
  std::array<std::string, 256> glyphs = AsciiGlyphs();
  glyphs[219] = "\xE2\x96\x88";  // a full block, three bytes
  glyphs[196] = "\xE2\x94\x80";
  ScreenPainter painter(ReadableCodes(), ColourDepth::Palette256, glyphs);
  Screen screen;
  screen.SetCursorShape(CursorShape::Hidden);
  ModelTerminal terminal;
  const auto paintAndCheck = [&](const std::string& what) {
    std::string out;
    painter.Paint(screen, out);
    terminal.Play(out);
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        const Cell& cell = screen.At(column + 1, row + 1);
        const ModelTerminal::Shown expected{glyphs[cell.ch], kPaletteIndex[cell.attr & 0x0F],
                                            kPaletteIndex[(cell.attr >> 4) & 0x07], (cell.attr & 0x80) != 0};
        const ModelTerminal::Shown& shown = terminal.At(row, column);
        ASSERT_EQ(shown.glyph, expected.glyph) << what << ": row " << row << ", column " << column;
        ASSERT_EQ(shown, expected) << what << ": colours at row " << row << ", column " << column << ": "
                                   << shown.foreground << "/" << shown.background << "/" << shown.blink
                                   << " for attribute " << int{cell.attr};
      }
    }
  };
  for (int row = 1; row <= kRows; ++row) {
    screen.GotoXY(1, row);
    screen.PutRepeated('a', kColumns);
  }
  paintAndCheck("the first paint");
  const std::vector<std::vector<int>> patterns = {{4},
                                                  {5},
                                                  {7},
                                                  {8},
                                                  {9},
                                                  {4, 9},
                                                  {0, 1, 2, 3, 4, 5, 6, 7, 8},
                                                  {12, 13, 14, 15, 16},
                                                  {3, 40, 79},
                                                  {0},
                                                  {79},
                                                  {6, 11, 16, 21},
                                                  {1, 3, 5, 7, 9, 11}};
  // Plain, yellow on blue, blinking white on red, cyan: a change's gap often
  // lies in colours other than its own.
  const std::array<uint8_t, 4> attributes = {0x07, 0x1E, 0xCF, 0x03};
  uint8_t glyph = 'b';
  for (int step = 0; step < 120; ++step) {
    const auto& columns = patterns[static_cast<size_t>(step) % patterns.size()];
    const int row = 1 + (step * 7) % kRows;
    glyph = glyph == 'z'   ? static_cast<uint8_t>(219)
            : glyph == 219 ? static_cast<uint8_t>(196)
            : glyph == 196 ? 'b'
                           : glyph + 1;
    for (size_t i = 0; i < columns.size(); ++i) {
      screen.SetAttribute(attributes[(static_cast<size_t>(step) + i) % attributes.size()]);
      screen.PutCharAt(columns[i] + 1, row, glyph);
    }
    paintAndCheck("step " + std::to_string(step));
  }
}

TEST_F(PainterTest, ARowWrittenBackAsItWasSendsNothing) {
  Put(1, 2, "abc");
  Paint();
  Put(1, 2, "xyz");
  Put(1, 2, "abc");
  EXPECT_EQ(Paint(), "");
}

TEST_F(PainterTest, CursorShapesAndPlaces) {
  screen.SetCursorShape(CursorShape::Underline);
  screen.GotoXY(5, 3);
  EXPECT_EQ(Paint(), "<2,4><s>");
  screen.GotoXY(6, 3);
  EXPECT_EQ(Paint(), "<2,5>");
  screen.SetCursorShape(CursorShape::Block);
  EXPECT_EQ(Paint(), "<s><S>");
  // After drawing elsewhere the cursor goes back to its place.
  Put(1, 1, "z");
  screen.GotoXY(6, 3);
  EXPECT_EQ(Paint(), "<0,0>z<2,5>");
  screen.SetCursorShape(CursorShape::Hidden);
  EXPECT_EQ(Paint(), "<h>");
}

TEST(PainterCursor, ABlockCursorIsTheNormalOneWhereTheTerminalHasNoOther) {
  ScreenPainter painter(ReadableCodes(false), ColourDepth::Palette256, AsciiGlyphs());
  Screen screen;
  screen.Reset();
  screen.SetCursorShape(CursorShape::Block);
  std::string out;
  painter.Paint(screen, out);
  EXPECT_EQ(out.substr(out.size() - 8), "<0,0><s>");
}

TEST_F(PainterTest, AfterAHandOverTheWholePictureIsSentAgain) {
  Put(1, 1, "hello", 0x1E);
  Paint();
  std::string handed;
  painter.HandOver(handed);
  EXPECT_EQ(handed, "<0><h>");
  EXPECT_FALSE(painter.Current());
  const std::string out = Paint();
  EXPECT_EQ(out.rfind("<0><C><0,0><f227><b19>hello<f248><b16>", 0), 0u) << out.substr(0, 60);
  EXPECT_EQ(Count(out, " "), static_cast<size_t>(kColumns * kRows - 5));
}

TEST(PainterDepth, WithoutColoursOnlyModesAreSent) {
  ScreenPainter painter(ReadableCodes(), ColourDepth::None, AsciiGlyphs());
  Screen screen;
  screen.Reset();
  screen.SetCursorShape(CursorShape::Hidden);
  std::string out;
  painter.Paint(screen, out);
  EXPECT_EQ(Count(out, "<f") + Count(out, "<b"), 0u);
  // Bright text is bold; a coloured background shows reversed.
  screen.GotoXY(1, 1);
  screen.SetAttribute(0x0F);
  screen.PutText("a");
  screen.SetAttribute(0x10);
  screen.PutText("b");
  out.clear();
  painter.Paint(screen, out);
  EXPECT_EQ(out, "<0,0><B>a<0><R>b");
}

}  // namespace
}  // namespace platform::terminal
