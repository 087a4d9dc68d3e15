// Strings of the current terminal's terminfo entry, ready to write directly
// to the terminal (outside curses' own output), and the sequences its keys
// send.
#pragma once

#include <string>
#include <vector>

#include "platform/terminal/key_decoding.h"

namespace platform::terminal {

// The capability with its padding worked out; empty when the terminal has
// none.
std::string TerminfoString(const char* name);
bool HasTerminfoString(const char* name);
// Moves the cursor to a 0-based row and column; empty without cursor
// addressing.
std::string CursorAddress(int row, int column);
// Sets the foreground or background to a colour number (ANSI order); empty
// when the terminal cannot.
std::string ColourString(bool foreground, int colour);
// A boolean capability, such as "am".
bool TerminfoFlag(const char* name);
// Empties a capability for the rest of the run, so curses sends nothing for
// it either.
void BlankTerminfoString(const char* name);
// What the entry's keys that have a DOS form send, for the key decoder.
std::vector<KeySequence> TerminfoKeySequences();

}  // namespace platform::terminal
