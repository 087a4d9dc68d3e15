/*
 * Draws one hand as text art and fills the finger that types the next key. SetKey asks the
 * selector for hand, finger and shift, stores the answers and marks the window dirty. Draw then
 * paints the art, the key's cap, the finger and the shift marker in that order, as the art would
 * wipe out what was drawn before it. The strokes are placed by the rows and columns of the art, so
 * the two tables must change together.
 */
#include "typing/hands.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/screen.h"
#include "text/ascii.h"
#include "typing/selector.h"

namespace {

using HandArt = std::array<const char*, 10>;

// Indexed by hand, then by client row. Each row is 12 characters wide, an escaped backslash
// counting as one.
constexpr std::array<HandArt, 2> kHandArt = {{
    {
        "            ",
        "     _      ",
        "  ,-| |-,   ",
        ",-| | | |   ",
        "| | | | |   ",
        "| ` ` ` |/')",
        "|       ' / ",
        "|        /  ",
        " \\_    _/   ",
        "  |    |    ",
    },
    {
        "            ",
        "      _     ",
        "   ,-| |-,  ",
        "   | | | |-,",
        "   | | | | |",
        "(`\\|       |",
        " \\         |",
        "  \\        |",
        "   \\_    _/ ",
        "    |    |  ",
    },
}};

// The cells that fill one finger, running from its tip towards the palm.
struct FingerStroke {
  // The key's cap goes two rows above this one, so it must be at least 2.
  int16_t startRow;
  int16_t startColumn;
  int16_t strokeLength;
  int16_t rowStep;
  // Not 0 only for the thumbs, which slant towards the palm; the other fingers run straight down.
  int16_t columnStep;
  // The tip has its own character, so that a finger can begin halfway down a cell.
  uint8_t firstChar;
  uint8_t nextChar;
};

constexpr uint8_t kFullBlock = 219;
constexpr uint8_t kLowerHalf = 220;

// Per hand: thumb, index, middle, ring, little.
constexpr std::array<std::array<FingerStroke, 5>, 2> kFingerStrokes = {{
    {{
        {6, 9, 2, 1, -1, kFullBlock, kFullBlock},
        {2, 7, 3, 1, 0, kLowerHalf, kFullBlock},
        {2, 5, 3, 1, 0, kFullBlock, kFullBlock},
        {2, 3, 3, 1, 0, kLowerHalf, kFullBlock},
        {3, 1, 2, 1, 0, kLowerHalf, kFullBlock},
    }},
    {{
        {6, 2, 2, 1, 1, kFullBlock, kFullBlock},
        {2, 4, 3, 1, 0, kLowerHalf, kFullBlock},
        {2, 6, 3, 1, 0, kFullBlock, kFullBlock},
        {2, 8, 3, 1, 0, kLowerHalf, kFullBlock},
        {3, 10, 2, 1, 0, kLowerHalf, kFullBlock},
    }},
}};

// The marker row lies just below the art; the left hand's sits under its
// thumb side.
constexpr std::array<int16_t, 2> kShiftColumn = {7, 0};
constexpr int16_t kShiftRow = 10;
constexpr uint8_t kShiftColour = 0x75;
constexpr uint8_t kNoShiftColour = 0x0F;

// The key's cap: its capital letter; a code outside a byte shows as a blank.
uint8_t KeyCap(int16_t ch) { return ch >= 0 && ch <= 255 ? static_cast<uint8_t>(AsciiUpper(ch)) : ' '; }

}  // namespace

// Any hand but 1 becomes 0, as hand_ indexes tables of two entries.
HandWindow::HandWindow(int16_t hand, WindowManager* owner, int16_t x, int16_t y, int16_t width,
                       int16_t height)
    : Window(owner, x, y, width, height), hand_(hand == 1 ? int16_t{1} : int16_t{0}) {}

// keySelector must be set before this call, since finger and shift are worked out here and not in
// Draw. finger becomes -1 when the other hand types ch, but shift is stored whichever hand does.
void HandWindow::SetKey(int16_t ch) {
  key = ch;
  if (keySelector != nullptr) {
    finger = keySelector->HandOf(ch) == hand_ ? keySelector->FingerOf(ch) : int16_t{-1};
    shift = keySelector->NeedsShift(ch);
  } else {
    finger = -1;
    shift = 0;
  }
  MarkDirty();
}

void HandWindow::Draw() {
  auto& screen = platform::TheScreen();
  const auto hand = static_cast<std::size_t>(hand_);
  // finger is a public field, so its range is checked before it indexes the stroke table.
  const bool filled = finger >= 0 && finger <= 4;
  const auto plain = static_cast<uint8_t>(colour);
  // Setting all foreground bits brightens the outline of the hand in use and keeps its background:
  // 0x17 becomes 0x1F.
  const auto outline = filled ? static_cast<uint8_t>(colour | 0x0F) : plain;
  // The client area in blanks with the art over it: the blanks go only
  // where no art comes, as the art covers the levels' hand windows whole.
  const auto artRows = static_cast<int16_t>(kHandArt[hand].size());
  const int16_t width = Width();
  for (int16_t row = 0; row < std::max(artRows, Height()); ++row) {
    GotoXY(0, row);
    int16_t drawn = 0;
    if (row < artRows) {
      const std::string_view line = kHandArt[hand][static_cast<std::size_t>(row)];
      screen.SetAttribute(outline);
      screen.PutText(line);
      drawn = static_cast<int16_t>(line.size());
    }
    if (row < Height() && drawn < width) {
      screen.SetAttribute(plain);
      screen.PutRepeated(' ', width - drawn);
    }
  }
  if (filled) {
    const FingerStroke& stroke = kFingerStrokes[hand][static_cast<std::size_t>(finger)];
    // finger may be set while there is no selector; the current course then gives the colour.
    const KeyCourse& course = keySelector != nullptr ? keySelector->Course() : KeyCourse::Current();
    screen.SetAttribute(static_cast<uint8_t>(course.FingerColour(hand_, finger)));
    // For the left index finger the cap stands at column 7, row 0, the half block at row 2 and
    // full blocks at rows 3 and 4. The left thumb goes from column 9, row 6 to column 8, row 7.
    GotoXY(stroke.startColumn, static_cast<int16_t>(stroke.startRow - 2));
    screen.PutChar(KeyCap(key));
    int16_t column = stroke.startColumn;
    int16_t row = stroke.startRow;
    for (int16_t i = 0; i < stroke.strokeLength; ++i) {
      GotoXY(column, row);
      screen.PutChar(i == 0 ? stroke.firstChar : stroke.nextChar);
      column = static_cast<int16_t>(column + stroke.columnStep);
      row = static_cast<int16_t>(row + stroke.rowStep);
    }
  }
  // Written on every draw, as the blanks wipe out the marker of an earlier key.
  GotoXY(kShiftColumn[hand], kShiftRow);
  screen.SetAttribute(shift ? kShiftColour : kNoShiftColour);
  screen.PutText(shift ? " SHIFT " : "       ");
}
