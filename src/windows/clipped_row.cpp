/*
 * Counts the columns written so far and cuts each piece to what remains.
 */
#include "windows/clipped_row.h"

#include <algorithm>

#include "platform/screen.h"

void ClippedRow::Put(std::string_view piece, uint8_t attribute) {
  // The max keeps a negative width from becoming a huge size_t; width 10 with 8 used leaves 2.
  const size_t room = static_cast<size_t>(std::max(width_ - used_, 0));
  piece = piece.substr(0, std::min(piece.size(), room));
  auto& screen = platform::TheScreen();
  screen.SetAttribute(attribute);
  screen.PutText(piece);
  used_ += static_cast<int>(piece.size());
}

void ClippedRow::FillRest(uint8_t attribute) {
  auto& screen = platform::TheScreen();
  screen.SetAttribute(attribute);
  if (used_ < width_) {
    screen.PutRepeated(' ', width_ - used_);
    used_ = width_;
  }
}
