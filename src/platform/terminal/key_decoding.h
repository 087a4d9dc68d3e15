// From what curses reads to keys in DOS form.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::terminal {

// One input from wget_wch: a character (isKeyCode false) or a curses key
// code (isKeyCode true). Gives the DOS bytes of the key: a byte 1-255, or 0
// and the second code of an extended key; empty when the input has no DOS
// form (a NUL, a character outside code page 437, an unknown key). A resize
// is not a key and gives nothing either.
std::vector<uint8_t> DecodeCursesKey(int wch, bool isKeyCode);

// The keys of the numeric keypad in application mode, which many terminal
// descriptions leave out: each sequence gets a key code of its own (see
// KeypadKeyCode), which decodes to what the key types.
struct KeypadKey {
  const char* sequence;
  char types;  // the character; '\r' for Enter
};
extern const KeypadKey kKeypadKeys[18];
int KeypadKeyCode(char types);

}  // namespace platform::terminal
