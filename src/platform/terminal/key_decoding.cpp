#include "platform/terminal/key_decoding.h"

#include "platform/cp437.h"
#include "platform/terminal/curses_include.h"

namespace platform::terminal {

const KeypadKey kKeypadKeys[18] = {
    {"\033OM", '\r'}, {"\033Oj", '*'}, {"\033Ok", '+'}, {"\033Om", '-'}, {"\033On", '.'}, {"\033Oo", '/'},
    {"\033OX", '='},  {"\033Op", '0'}, {"\033Oq", '1'}, {"\033Or", '2'}, {"\033Os", '3'}, {"\033Ot", '4'},
    {"\033Ou", '5'},  {"\033Ov", '6'}, {"\033Ow", '7'}, {"\033Ox", '8'}, {"\033Oy", '9'}, {"\033Ol", ','},
};

namespace {

// Key codes above curses' own, one per character a keypad key types.
constexpr int kKeypadCodeBase = KEY_MAX + 1;

// Second codes of the PC keyboard's extended keys.
int ExtendedCode(int key) {
  if (key >= KEY_F(1) && key <= KEY_F(10)) return 59 + (key - KEY_F(1));
  switch (key) {
    case KEY_F(11):
      return 133;
    case KEY_F(12):
      return 134;
    case KEY_BTAB:
      return 15;
    case KEY_HOME:
    case KEY_A1:
      return 71;
    case KEY_UP:
      return 72;
    case KEY_PPAGE:
    case KEY_A3:
      return 73;
    case KEY_LEFT:
      return 75;
    case KEY_B2:
      return 76;
    case KEY_RIGHT:
      return 77;
    case KEY_END:
    case KEY_C1:
      return 79;
    case KEY_DOWN:
      return 80;
    case KEY_NPAGE:
    case KEY_C3:
      return 81;
    case KEY_IC:
      return 82;
    case KEY_DC:
      return 83;
    default:
      return 0;
  }
}

}  // namespace

int KeypadKeyCode(char types) { return kKeypadCodeBase + static_cast<unsigned char>(types); }

std::vector<uint8_t> DecodeCursesKey(int wch, bool isKeyCode) {
  if (isKeyCode) {
    if (wch > kKeypadCodeBase && wch < kKeypadCodeBase + 128)
      return DecodeCursesKey(wch - kKeypadCodeBase, false);
    if (wch == KEY_ENTER) return {13};
    if (wch == KEY_BACKSPACE) return {8};
    const int code = ExtendedCode(wch);
    if (code == 0) return {};
    return {0, static_cast<uint8_t>(code)};
  }
  if (wch <= 0) return {};  // NUL would read as the start of an extended key
  if (wch == '\r' || wch == '\n') return {13};
  if (wch == 127 || wch == 8) return {8};
  if (wch < 127) return {static_cast<uint8_t>(wch)};
  // Other characters go through the code page; a glyph that lives on a
  // control byte (such as the smiling face on 1) would read as a control key,
  // so only the upper half is taken.
  const int byte = UnicodeToCp437(static_cast<char32_t>(wch));
  if (byte < 128) return {};
  return {static_cast<uint8_t>(byte)};
}

}  // namespace platform::terminal
