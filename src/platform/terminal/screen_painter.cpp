#include "platform/terminal/screen_painter.h"

#include <cstring>
#include <utility>

namespace platform::terminal {
namespace {

constexpr size_t kColourCount = 256;
// A cursor move takes at least six bytes; up to this many unchanged cells
// are sent again instead.
constexpr int kLongestGap = 4;

// Unchanged stretches of a row are passed over a word of cells at a time.
constexpr int kCellsPerWord = sizeof(uint64_t) / sizeof(Cell);
bool SameWord(const Cell* a, const Cell* b) {
  uint64_t left;
  uint64_t right;
  std::memcpy(&left, a, sizeof left);
  std::memcpy(&right, b, sizeof right);
  return left == right;
}

}  // namespace

ScreenPainter::ScreenPainter(PaintCodes codes, ColourDepth depth, const std::array<std::string, 256>& glyphs)
    : codes_(std::move(codes)),
      depth_(depth),
      moves_(kColumns * kRows),
      foregrounds_(kColourCount),
      backgrounds_(kColourCount),
      moveKnown_(kColumns * kRows),
      foregroundKnown_(kColourCount),
      backgroundKnown_(kColourCount) {
  for (size_t code = 0; code < glyphs.size(); ++code) {
    glyphStart_[code] = static_cast<uint32_t>(glyphBytes_.size());
    glyphBytes_ += glyphs[code];
  }
  glyphStart_[glyphs.size()] = static_cast<uint32_t>(glyphBytes_.size());
}

void ScreenPainter::Repaint() { current_ = false; }

void ScreenPainter::SetLastCellScrolls(bool scrolls) {
  if (scrolls != lastCellScrolls_) current_ = false;
  lastCellScrolls_ = scrolls;
}

void ScreenPainter::HandOver(std::string& out) {
  out += codes_.resetAttributes;
  out += codes_.hideCursor;
  style_ = Style{};
  styleValid_ = true;
  styleAttribute_ = -1;
  visibility_ = 0;
  row_ = column_ = -1;
  current_ = false;
}

template <typename Make>
const std::string& ScreenPainter::Cached(std::vector<std::string>& cache, std::vector<uint8_t>& known,
                                         size_t index, const Make& make) {
  if (!known[index]) {
    cache[index] = make();
    known[index] = true;
  }
  return cache[index];
}

const ScreenPainter::Style& ScreenPainter::StyleFor(uint8_t attribute) {
  Style& style = styles_[attribute];
  if (!styleKnown_[attribute]) {
    style = StyleForAttribute(attribute, depth_);
    styleKnown_[attribute] = true;
  }
  return style;
}

void ScreenPainter::SetStyle(uint8_t attribute, std::string& out) {
  const Style& want = StyleFor(attribute);
  // A mode can only be switched off together with all the others.
  if (!styleValid_ || (style_.bold && !want.bold) || (style_.blink && !want.blink) ||
      (style_.reverse && !want.reverse)) {
    out += codes_.resetAttributes;
    style_ = Style{};
    styleValid_ = true;
    styleAttribute_ = -1;
  }
  if (want.bold && !style_.bold) out += codes_.bold;
  if (want.blink && !style_.blink) out += codes_.blink;
  if (want.reverse && !style_.reverse) out += codes_.reverse;
  if (want.foreground >= 0 && want.foreground != style_.foreground) {
    const auto colour = static_cast<size_t>(want.foreground) % kColourCount;
    out += Cached(foregrounds_, foregroundKnown_, colour,
                  [&] { return codes_.foreground(static_cast<int>(colour)); });
  }
  if (want.background >= 0 && want.background != style_.background) {
    const auto colour = static_cast<size_t>(want.background) % kColourCount;
    out += Cached(backgrounds_, backgroundKnown_, colour,
                  [&] { return codes_.background(static_cast<int>(colour)); });
  }
  style_ = want;
  styleAttribute_ = attribute;
}

bool ScreenPainter::FillGap(const Cell* row, int rowIndex, int column, std::string& out) {
  if (rowIndex != row_ || column_ < 0 || column <= column_ || column - column_ > kLongestGap) return false;
  for (int gap = column_; gap < column; ++gap) {
    if (row[gap].attr != styleAttribute_) return false;
  }
  for (int gap = column_; gap < column; ++gap) AppendGlyph(row[gap].ch, out);
  column_ = column;
  return true;
}

void ScreenPainter::MoveTo(int row, int column, std::string& out) {
  if (row == row_ && column == column_) return;
  const auto index = static_cast<size_t>(row * kColumns + column);
  out += Cached(moves_, moveKnown_, index, [&] { return codes_.moveTo(row, column); });
  row_ = row;
  column_ = column;
}

void ScreenPainter::Paint(const Screen& screen, std::string& out) {
  const auto& cells = screen.Cells();
  const bool everything = !current_;
  if (everything) {
    // Cleared in plain attributes, so that no colour is left in the blanks.
    out += codes_.resetAttributes;
    out += codes_.clearScreen;
    style_ = Style{};
    styleValid_ = true;
    styleAttribute_ = -1;
    row_ = column_ = -1;
  }
  for (int row = 0; row < kRows; ++row) {
    // A row whose cells took no new value since the last paint is skipped
    // unread; one that changed and changed back sends nothing either.
    const uint32_t changes = screen.RowChanges(row + 1);
    if (!everything && changes == paintedRowChanges_[static_cast<size_t>(row)]) continue;
    paintedRowChanges_[static_cast<size_t>(row)] = changes;
    const size_t first = static_cast<size_t>(row * kColumns);
    if (!everything && std::memcmp(&cells[first], &shadow_[first], sizeof(Cell) * kColumns) == 0) continue;
    const int lastColumn = lastCellScrolls_ && row == kRows - 1 ? kColumns - 1 : kColumns;
    for (int column = 0; column < lastColumn; ++column) {
      const Cell& cell = cells[first + static_cast<size_t>(column)];
      Cell& shown = shadow_[first + static_cast<size_t>(column)];
      if (!everything && cell == shown) {
        // An unchanged stretch is passed over a word of cells at a time.
        while (column + 1 + kCellsPerWord <= lastColumn &&
               SameWord(&cells[first + static_cast<size_t>(column + 1)],
                        &shadow_[first + static_cast<size_t>(column + 1)])) {
          column += kCellsPerWord;
        }
        continue;
      }
      shown = cell;
      if ((row != row_ || column != column_) && !FillGap(&cells[first], row, column, out))
        MoveTo(row, column, out);
      if (!styleValid_ || cell.attr != styleAttribute_) SetStyle(cell.attr, out);
      AppendGlyph(cell.ch, out);
      // After the last column the terminal may wait to wrap: its cursor
      // place is not to be relied on.
      if (column + 1 < kColumns) {
        column_ = column + 1;
      } else {
        row_ = column_ = -1;
      }
    }
  }
  current_ = true;
  PlaceCursor(screen, out);
}

void ScreenPainter::PlaceCursor(const Screen& screen, std::string& out) {
  const int column = screen.CursorColumn();
  const int row = screen.CursorRow();
  int visibility = 0;
  if (screen.Shape() != CursorShape::Hidden && Screen::OnScreen(column, row)) {
    visibility = screen.Shape() == CursorShape::Block && !codes_.strongCursor.empty() ? 2 : 1;
  }
  if (visibility != 0) MoveTo(row - 1, column - 1, out);
  if (visibility != visibility_) {
    // The block cursor is the normal one made more visible.
    if (visibility == 0) {
      out += codes_.hideCursor;
    } else {
      out += codes_.showCursor;
      if (visibility == 2) out += codes_.strongCursor;
    }
    visibility_ = visibility;
  }
}

}  // namespace platform::terminal
