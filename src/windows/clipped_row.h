// One row of a window's client area written in coloured pieces from the
// cursor: nothing goes past the right edge, and the rest of the row can be
// filled with blanks.
#pragma once

#include <cstdint>
#include <string_view>

class ClippedRow {
 public:
  // The cursor stands at the row's first column; width is the client width.
  explicit ClippedRow(int width) : width_(width) {}

  // Writes as much of the piece as still fits.
  void Put(std::string_view piece, uint8_t attribute);
  // Blanks from the cursor to the right edge.
  void FillRest(uint8_t attribute);

 private:
  int width_;
  int used_ = 0;
};
