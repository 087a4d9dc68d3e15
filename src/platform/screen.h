// The 80 x 25 text screen: cells of a CP437 byte and an attribute byte, a
// cursor with a position and a shape, and the console-style output calls the
// game draws with. The screen is a model in memory; a backend shows it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

inline constexpr int kColumns = 80;
inline constexpr int kRows = 25;

// Attribute bits: background x 16 + foreground; bit 7 blinks.
inline constexpr uint8_t kBlinkBit = 0x80;

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 7;
  bool operator==(const Cell&) const = default;
};

enum class CursorShape : uint8_t { Hidden, Underline, Block };

class Screen {
 public:
  Screen();

  // Blanks in the current attribute; the cursor goes to (1, 1).
  void Clear();
  void Reset();  // blank, attribute 7, cursor home and underline

  // 1-based positions. Any position may be set; output outside is dropped.
  void GotoXY(int column, int row);
  int CursorColumn() const { return column_; }
  int CursorRow() const { return row_; }

  void SetAttribute(uint8_t attr) { attr_ = attr; }
  uint8_t Attribute() const { return attr_; }

  void SetCursorShape(CursorShape shape);
  CursorShape Shape() const { return shape_; }

  // Writes one glyph at the cursor in the current attribute and moves the
  // cursor one column on. Every byte is a glyph: nothing wraps or scrolls.
  void PutChar(uint8_t ch);
  // Glyphs, as PutChar, for each byte.
  void PutText(std::string_view bytes);
  // count copies of one glyph, as PutChar each time.
  void PutRepeated(uint8_t ch, int count);
  // Positioned single glyph; the cursor ends behind it.
  void PutCharAt(int column, int row, uint8_t ch);
  // Console-style output of a message: line feed goes to column 1 of the
  // next row, carriage return to column 1, tab to the next multiple of 8;
  // other bytes are glyphs.
  void Print(std::string_view text);
  // printf-style formatting, then Print.
  void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));

  const Cell& At(int column, int row) const;
  // All cells, row by row.
  const std::array<Cell, kColumns * kRows>& Cells() const { return cells_; }
  static bool OnScreen(int column, int row) {
    return column >= 1 && column <= kColumns && row >= 1 && row <= kRows;
  }

  // Grows by one with every change of cells, cursor or shape.
  uint64_t Version() const { return version_; }
  // Grow whenever cells take a new glyph or attribute, on the whole screen
  // and per row (1-based); a cell written again as it was counts not. A
  // write adds the cells it changed, a Clear one for each row it changed,
  // so they tell that something changed, not how much.
  uint64_t CellChanges() const { return cellChanges_; }
  uint32_t RowChanges(int row) const { return rowChanges_[static_cast<size_t>(row - 1)]; }

  // The screen as UTF-8 text, one line per row, each ended by '\n'.
  std::string Text() const;
  std::string RowText(int row) const;
  // Attributes as two hex digits per cell, one line per row.
  std::string AttributeGrid() const;

 private:
  std::array<Cell, kColumns * kRows> cells_{};
  int column_ = 1;
  int row_ = 1;
  uint8_t attr_ = 7;
  CursorShape shape_ = CursorShape::Underline;
  // As PutChar count times, with glyphAt(i) the i-th glyph (from 0) and
  // fourGlyphsAt(i) glyphs i to i + 3 as the low bytes of four cells.
  template <typename GlyphAt, typename FourGlyphsAt>
  void PutRun(int64_t count, const GlyphAt& glyphAt, const FourGlyphsAt& fourGlyphsAt);
  // Puts written in cell; gives 1 when that changed it, else 0.
  static uint32_t Store(Cell& cell, Cell written) {
    if (cell == written) return 0;
    cell = written;
    return 1;
  }

  uint64_t version_ = 0;
  uint64_t cellChanges_ = 0;
  std::array<uint32_t, kRows> rowChanges_{};
};

// The one screen of the program.
Screen& TheScreen();

}  // namespace platform
