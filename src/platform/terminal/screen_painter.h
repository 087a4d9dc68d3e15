// Brings the terminal's picture up to date with the screen model. Only the
// cells that changed since the last paint are sent; a colour or mode is sent
// only where it differs from what the terminal has now; every escape string
// is worked out once and kept. The caller writes the bytes in one go.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/screen.h"
#include "platform/terminal/colour_mapping.h"

namespace platform::terminal {

// The strings of the terminal in use (from its terminfo entry), or a test's.
struct PaintCodes {
  std::string resetAttributes;  // plain text in the default colours
  std::string bold;
  std::string blink;
  std::string reverse;
  std::string clearScreen;
  std::string hideCursor;
  std::string showCursor;
  std::string strongCursor;                                // a block cursor; empty when the terminal has none
  std::function<std::string(int row, int column)> moveTo;  // both from 0
  std::function<std::string(int colour)> foreground;       // ANSI colour numbers
  std::function<std::string(int colour)> background;
};

class ScreenPainter {
 public:
  // glyphs: the bytes that show each character code in one column.
  ScreenPainter(PaintCodes codes, ColourDepth depth, const std::array<std::string, 256>& glyphs);

  // Appends what brings the terminal from the last painted picture (or from
  // an unknown one, after Repaint) to the screen's, cursor included.
  void Paint(const Screen& screen, std::string& out);
  // The terminal's picture is unknown from now on: the next paint clears it
  // and sends every cell.
  void Repaint();
  // Whether the terminal shows what the last paint sent.
  bool Current() const { return current_; }
  // Someone else draws next (curses, the shell): appends what leaves plain
  // attributes and a hidden cursor, and forgets the terminal's state.
  void HandOver(std::string& out);
  // On a terminal that scrolls when its bottom-right cell is written, that
  // cell is left alone. A change repaints the picture.
  void SetLastCellScrolls(bool scrolls);

 private:
  using Style = TerminalStyle;

  const Style& StyleFor(uint8_t attribute);
  void SetStyle(uint8_t attribute, std::string& out);
  void MoveTo(int row, int column, std::string& out);
  // Moves on in the row by sending the few unchanged cells up to column
  // again, when that is shorter than a cursor move and needs no colour
  // change; gives whether it did.
  bool FillGap(const Cell* row, int rowIndex, int column, std::string& out);
  void PlaceCursor(const Screen& screen, std::string& out);
  void AppendGlyph(uint8_t ch, std::string& out) const {
    const size_t start = glyphStart_[ch];
    const size_t size = glyphStart_[ch + 1u] - start;
    if (size == 1) {
      out += glyphBytes_[start];
    } else {
      out.append(glyphBytes_, start, size);
    }
  }
  template <typename Make>
  static const std::string& Cached(std::vector<std::string>& cache, std::vector<uint8_t>& known, size_t index,
                                   const Make& make);

  PaintCodes codes_;
  ColourDepth depth_;
  // The glyphs one after another; code c's are from glyphStart_[c] to
  // glyphStart_[c + 1].
  std::string glyphBytes_;
  std::array<uint32_t, 257> glyphStart_{};

  std::array<Cell, kColumns * kRows> shadow_{};      // what the terminal shows
  std::array<uint32_t, kRows> paintedRowChanges_{};  // the screen's row counts then
  bool current_ = false;
  bool lastCellScrolls_ = false;

  std::array<Style, 256> styles_{};
  std::array<bool, 256> styleKnown_{};
  Style style_;  // the terminal's attributes now
  bool styleValid_ = false;
  int styleAttribute_ = -1;  // the attribute byte style_ was set for; -1 none

  int row_ = -1;  // where the terminal's cursor is; -1 when unknown
  int column_ = -1;
  int visibility_ = -1;  // 0 hidden, 1 normal, 2 block; -1 unknown

  std::vector<std::string> moves_, foregrounds_, backgrounds_;
  std::vector<uint8_t> moveKnown_, foregroundKnown_, backgroundKnown_;
};

}  // namespace platform::terminal
