/*
 * Looks up capabilities in the terminfo entry that curses has loaded and turns them into bytes to
 * be written straight to the terminal. Lookup folds every kind of absence into null, tiparm fills
 * in parameters, and Expand has tputs work out the padding. The results gather in one shared
 * buffer before they are copied out, so two threads must not call in here at once.
 */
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

// tigetstr gives null for an absent capability and -1 for a name that is no string capability. The
// pointer leads into the library's own entry: never free it.
char* Lookup(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1) || value[0] == '\0') return nullptr;
  return value;
}

// tputs takes a bare function with no context argument, so Append needs a place outside itself to
// collect into.
std::string expanded;
int Append(int ch) {
  expanded += static_cast<char>(ch);
  return ch;
}

std::string Expand(const char* text) {
  expanded.clear();
  // The 1 is the number of lines affected, which scales proportional padding.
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
  // For example, red is 1 in ANSI order and goes out as 4.
  return Expand(tiparm(pc, DosToAnsiColour(colour)));
}

// tigetflag gives -1 for a name that is no boolean capability, so a plain test for non-zero would
// be wrong.
bool TerminfoFlag(const char* name) { return tigetflag(name) > 0; }

void BlankTerminfoString(const char* name) {
  // Writes into the library's own copy, so HasTerminfoString is false for this name from now on.
  if (char* value = Lookup(name)) value[0] = '\0';
}

std::vector<KeySequence> TerminfoKeySequences() {
  struct NamedKey {
    const char* capability;
    DosKey key;
  };
  // With Shift, the PC's grey cursor keys send their own codes.
  static const NamedKey kNamedKeys[] = {
      {"kf1", {0, 59}},   {"kf2", {0, 60}},   {"kf3", {0, 61}},   {"kf4", {0, 62}},   {"kf5", {0, 63}},
      {"kf6", {0, 64}},   {"kf7", {0, 65}},   {"kf8", {0, 66}},   {"kf9", {0, 67}},   {"kf10", {0, 68}},
      {"kf11", {0, 133}}, {"kf12", {0, 134}}, {"kcbt", {0, 15}},  {"khome", {0, 71}}, {"ka1", {0, 71}},
      {"kcuu1", {0, 72}}, {"kpp", {0, 73}},   {"ka3", {0, 73}},   {"kcub1", {0, 75}}, {"kb2", {0, 76}},
      {"kcuf1", {0, 77}}, {"kend", {0, 79}},  {"kc1", {0, 79}},   {"kcud1", {0, 80}}, {"knp", {0, 81}},
      {"kc3", {0, 81}},   {"kich1", {0, 82}}, {"kdch1", {0, 83}}, {"kent", {13}},     {"kHOM", {0, 71}},
      {"kri", {0, 72}},   {"kPRV", {0, 73}},  {"kLFT", {0, 75}},  {"kRIT", {0, 77}},  {"kEND", {0, 79}},
      {"kind", {0, 80}},  {"kNXT", {0, 81}},  {"kIC", {0, 82}},   {"kDC", {0, 83}},
  };
  std::vector<KeySequence> table;
  for (const NamedKey& named : kNamedKeys) {
    // The bytes stay unexpanded, since they are matched against input and not written out. Several
    // capabilities may lead to one key: khome, ka1 and kHOM all give {0, 71}.
    if (const char* bytes = Lookup(named.capability)) table.push_back({bytes, named.key});
  }
  return table;
}

}  // namespace platform::terminal
