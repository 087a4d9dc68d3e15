#include "platform/terminal/terminfo_strings.h"

#include "platform/terminal/colour_mapping.h"
#include "platform/terminal/curses_include.h"
// term.h defines a macro for every capability name; it stays in this file.
#if __has_include(<ncursesw/term.h>)
#include <ncursesw/term.h>
#else
#include <term.h>
#endif

namespace platform::terminal {
namespace {

char* Lookup(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1) || value[0] == '\0') return nullptr;
  return value;
}

std::string expanded;
int Append(int ch) {
  expanded += static_cast<char>(ch);
  return ch;
}

std::string Expand(const char* text) {
  expanded.clear();
  if (text != nullptr) tputs(text, 1, Append);
  return expanded;
}

}  // namespace

std::string TerminfoString(const char* name) { return Expand(Lookup(name)); }

bool HasTerminfoString(const char* name) { return Lookup(name) != nullptr; }

std::string CursorAddress(int row, int column) {
  const char* cup = Lookup("cup");
  if (cup == nullptr) return {};
  return Expand(tiparm(cup, row, column));
}

std::string ColourString(bool foreground, int colour) {
  if (const char* ansi = Lookup(foreground ? "setaf" : "setab")) return Expand(tiparm(ansi, colour));
  // The older capability numbers the colours the PC way: red and blue
  // swapped, which the same swap undoes.
  const char* pc = Lookup(foreground ? "setf" : "setb");
  if (pc == nullptr) return {};
  return Expand(tiparm(pc, DosToAnsiColour(colour)));
}

bool TerminfoFlag(const char* name) { return tigetflag(name) > 0; }

void BlankTerminfoString(const char* name) {
  if (char* value = Lookup(name)) value[0] = '\0';
}

}  // namespace platform::terminal
