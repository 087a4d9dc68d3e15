// Parts of the screen as UTF-8 text, cell by cell.
#pragma once

#include <string>

#include "platform/cp437.h"
#include "platform/screen.h"

// width cells of a row from a column on.
inline std::string CellsText(int column, int row, int width) {
  std::string text;
  for (int c = column; c < column + width; ++c) {
    platform::AppendUtf8(text, platform::Cp437ToUnicode(platform::TheScreen().At(c, row).ch));
  }
  return text;
}
