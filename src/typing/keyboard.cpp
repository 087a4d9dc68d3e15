/*
 * Draws the keyboard as rows of text, then prints the next key's cap again in its finger's colour.
 * The overprinting goes by position, so the cell table must agree with the row texts. SetKey only
 * stores the key and marks the window dirty; the colour is looked up at each draw.
 */
#include "typing/keyboard.h"

#include <array>
#include <cstring>
#include <string>

#include "platform/screen.h"
#include "typing/selector.h"

namespace {

constexpr std::array<const char*, 5> kKeyboardRows = {
    "[1] [2] [3] [4] [5] [6] [7] [8] [9] [0] [-] [=]      ",
    "  [Q] [W] [E] [R] [T] [Y] [U] [I] [O] [P] [[] []] []",
    "    [A] [S] [D] [F] [G] [H] [J] [K] [L] [;] [']      ",
    "      [Z] [X] [C] [V] [B] [N] [M] [<] [>] [?]        ",
    "              [     S P A C E B A R     ]            ",
};

// Where a letter's cap stands: the client row and the letter's place in the
// row's text.
struct KeyCell {
  char letter;
  int16_t row;
  int16_t column;
};

// Caps stand four columns apart: E, at k = 2 in a row starting at column 3, is at 3 + 4 * 2 = 11.
// The rows hold 10 + 9 + 7 = 26 letters; one more would overrun cells and stop the compilation.
constexpr std::array<KeyCell, 26> MakeKeyCells() {
  std::array<KeyCell, 26> cells{};
  constexpr struct {
    const char* letters;
    int16_t row;
    int16_t firstColumn;
  } kRows[] = {{"QWERTYUIOP", 1, 3}, {"ASDFGHJKL", 2, 5}, {"ZXCVBNM", 3, 7}};
  std::size_t n = 0;
  for (const auto& keyRow : kRows) {
    for (int16_t k = 0; keyRow.letters[k] != '\0'; ++k) {
      cells[n++] = {keyRow.letters[k], keyRow.row, static_cast<int16_t>(keyRow.firstColumn + 4 * k)};
    }
  }
  return cells;
}

constexpr std::array<KeyCell, 26> kKeyCells = MakeKeyCells();

}  // namespace

int16_t KeyColour(const Selector& selector, int16_t ch) {
  return selector.Course().FingerColour(selector.HandOf(ch), selector.FingerOf(ch));
}

KeyBoard::KeyBoard(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height)
    : Window(owner, x, y, width, height) {}

void KeyBoard::SetKey(int16_t ch) {
  key = ch;
  MarkDirty();
}

void KeyBoard::Draw() {
  auto& screen = platform::TheScreen();
  const int width = Width();
  screen.SetAttribute(static_cast<uint8_t>(colour));
  for (int16_t row = 0; row < Height(); ++row) {
    std::string text =
        row < static_cast<int16_t>(kKeyboardRows.size()) ? kKeyboardRows[static_cast<std::size_t>(row)] : "";
    // Pads or cuts the row to the client width. A negative width would turn into a huge size.
    text.resize(static_cast<std::size_t>(width > 0 ? width : 0), ' ');
    GotoXY(0, row);
    screen.PutText(text);
  }
  if (!highlight || keySelector == nullptr) return;
  screen.SetAttribute(static_cast<uint8_t>(KeyColour(*keySelector, key)));
  // key is compared as it stands, so only the code of a capital letter finds a cell.
  for (const KeyCell& cell : kKeyCells) {
    // Only caps that lie inside the window are overprinted.
    if (cell.letter != key || cell.row >= Height() || cell.column + 2 > width) continue;
    // The cap covers the brackets too: for E, columns 10 to 12 become -E-.
    GotoXY(static_cast<int16_t>(cell.column - 1), cell.row);
    const char cap[] = {'-', cell.letter, '-'};
    // cap has no NUL at its end, so its length is passed along.
    screen.PutText(std::string_view(cap, sizeof cap));
  }
}
