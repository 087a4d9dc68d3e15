#include "platform/screen.h"

#include <algorithm>
#include <bit>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/cp437.h"

namespace platform {
namespace {

// Four cells as they lie in memory, as one word: only where a cell is two
// bytes, glyph first, in a little-endian word.
constexpr bool kFourCellWords =
    std::endian::native == std::endian::little && sizeof(Cell) == 2 && offsetof(Cell, ch) == 0;

// A one in the low byte of each of a word's four cells.
constexpr uint64_t kEachCell = 0x0001000100010001u;

// The attribute in all four cells of a word.
constexpr uint64_t FourAttributes(uint8_t attr) { return uint64_t{attr} * (kEachCell << 8); }

// Four text bytes spread out to the low bytes of a word's four cells.
uint64_t SpreadFour(const char* bytes) {
  uint32_t packed;
  std::memcpy(&packed, bytes, sizeof packed);
  uint64_t spread = packed;
  spread = (spread | spread << 16) & 0x0000FFFF0000FFFFu;
  return (spread | spread << 8) & 0x00FF00FF00FF00FFu;
}

// The number of the word's four cells that differ, from the two words'
// exclusive or: a cell's top bit ends up set where any of its bits is.
uint32_t ChangedCells(uint64_t difference) {
  constexpr uint64_t kLowBits = 0x7FFF7FFF7FFF7FFFu;
  const uint64_t anySet = (((difference & kLowBits) + kLowBits) | difference) & ~kLowBits;
  // Those four bits added up in the top cell.
  return static_cast<uint32_t>(((anySet >> 15) * kEachCell) >> 48);
}

}  // namespace

Screen::Screen() { Reset(); }

void Screen::Reset() {
  attr_ = 7;
  shape_ = CursorShape::Underline;
  Clear();
}

void Screen::Clear() {
  const Cell blank{' ', attr_};
  for (size_t row = 0; row < kRows; ++row) {
    const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(row * kColumns);
    const auto end = first + kColumns;
    if (std::all_of(first, end, [&](const Cell& cell) { return cell == blank; })) continue;
    std::fill(first, end, blank);
    ++rowChanges_[row];
    ++cellChanges_;
  }
  column_ = 1;
  row_ = 1;
  ++version_;
}

void Screen::GotoXY(int column, int row) {
  column_ = column;
  row_ = row;
  ++version_;
}

void Screen::SetCursorShape(CursorShape shape) {
  shape_ = shape;
  ++version_;
}

void Screen::PutChar(uint8_t ch) {
  if (OnScreen(column_, row_)) {
    const uint32_t changed =
        Store(cells_[static_cast<size_t>((row_ - 1) * kColumns + (column_ - 1))], Cell{ch, attr_});
    rowChanges_[static_cast<size_t>(row_ - 1)] += changed;
    cellChanges_ += changed;
  }
  if (column_ < 1 << 20) ++column_;
  ++version_;
}

template <typename GlyphAt, typename FourGlyphsAt>
void Screen::PutRun(int64_t count, const GlyphAt& glyphAt, const FourGlyphsAt& fourGlyphsAt) {
  // The row and its visible columns are worked out once for the run.
  if (count <= 0) return;
  if (row_ >= 1 && row_ <= kRows) {
    const int64_t first = std::max<int64_t>(column_, 1);
    const int64_t last = std::min<int64_t>(int64_t{column_} + count - 1, kColumns);
    Cell* row = &cells_[static_cast<size_t>((row_ - 1) * kColumns)];
    uint32_t changed = 0;
    int64_t column = first;
    if constexpr (kFourCellWords) {
      // Windows are drawn whole on every pass, so most cells are written
      // as they were: four cells are compared in one go.
      const uint64_t attributes = FourAttributes(attr_);
      const int64_t start = column_;
      for (; column + 3 <= last; column += 4) {
        const int64_t at = column - start;
        const uint64_t written = attributes | fourGlyphsAt(at);
        uint64_t shown;
        std::memcpy(&shown, &row[column - 1], sizeof shown);
        if (shown == written) continue;
        std::memcpy(static_cast<void*>(&row[column - 1]), &written, sizeof written);
        changed += ChangedCells(shown ^ written);
      }
    }
    for (; column <= last; ++column)
      changed += Store(row[column - 1], Cell{glyphAt(column - column_), attr_});
    rowChanges_[static_cast<size_t>(row_ - 1)] += changed;
    cellChanges_ += changed;
  }
  constexpr int64_t kFarthest = 1 << 20;
  if (column_ < kFarthest) column_ = static_cast<int>(std::min(int64_t{column_} + count, kFarthest));
  version_ += static_cast<uint64_t>(count);
}

void Screen::PutText(std::string_view bytes) {
  const char* text = bytes.data();
  PutRun(
      static_cast<int64_t>(bytes.size()), [text](int64_t i) { return static_cast<uint8_t>(text[i]); },
      [text](int64_t i) { return SpreadFour(text + i); });
}

void Screen::PutRepeated(uint8_t ch, int count) {
  const uint64_t four = ch * kEachCell;
  PutRun(count, [ch](int64_t) { return ch; }, [four](int64_t) { return four; });
}

void Screen::PutCharAt(int column, int row, uint8_t ch) {
  GotoXY(column, row);
  PutChar(ch);
}

void Screen::Print(std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '\n':
        column_ = 1;
        if (row_ < kRows) ++row_;
        break;
      case '\r':
        column_ = 1;
        break;
      case '\t':
        do PutChar(' ');
        while ((column_ - 1) % 8 != 0 && column_ <= kColumns);
        break;
      default:
        PutChar(static_cast<uint8_t>(c));
    }
  }
  ++version_;
}

void Screen::Printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n > 0) {
    std::vector<char> buffer(static_cast<size_t>(n) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    Print(std::string_view(buffer.data(), static_cast<size_t>(n)));
  }
  va_end(args);
}

const Cell& Screen::At(int column, int row) const {
  static const Cell kOutside{};
  if (!OnScreen(column, row)) return kOutside;
  return cells_[static_cast<size_t>((row - 1) * kColumns + (column - 1))];
}

std::string Screen::RowText(int row) const {
  std::string out;
  for (int c = 1; c <= kColumns; ++c) AppendUtf8(out, Cp437ToUnicode(At(c, row).ch));
  return out;
}

std::string Screen::Text() const {
  std::string out;
  for (int r = 1; r <= kRows; ++r) out += RowText(r) + "\n";
  return out;
}

std::string Screen::AttributeGrid() const {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kColumns; ++c) {
      uint8_t a = At(c, r).attr;
      out += kHex[a >> 4];
      out += kHex[a & 15];
    }
    out += '\n';
  }
  return out;
}

Screen& TheScreen() {
  static Screen screen;
  return screen;
}

}  // namespace platform
