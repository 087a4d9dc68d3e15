#include "platform/screen.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "platform/cp437.h"

namespace platform {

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

void Screen::PutText(std::string_view bytes) {
  // As PutChar for each byte, with the row and its visible columns worked
  // out once.
  const int64_t count = static_cast<int64_t>(bytes.size());
  if (count == 0) return;
  if (row_ >= 1 && row_ <= kRows) {
    const int64_t first = std::max<int64_t>(column_, 1);
    const int64_t last = std::min<int64_t>(int64_t{column_} + count - 1, kColumns);
    Cell* row = &cells_[static_cast<size_t>((row_ - 1) * kColumns)];
    uint32_t changed = 0;
    for (int64_t column = first; column <= last; ++column) {
      changed += Store(row[column - 1], Cell{static_cast<uint8_t>(bytes[static_cast<size_t>(column - column_)]), attr_});
    }
    rowChanges_[static_cast<size_t>(row_ - 1)] += changed;
    cellChanges_ += changed;
  }
  constexpr int64_t kFarthest = 1 << 20;
  if (column_ < kFarthest) column_ = static_cast<int>(std::min(int64_t{column_} + count, kFarthest));
  version_ += static_cast<uint64_t>(count);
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
