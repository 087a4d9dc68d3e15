/*
 * Walks the arguments from left to right and puts what the switches say into the current student
 * record, which must exist by then. A switch is "-" or "/", a letter in either case, and a value
 * joined directly to it; other arguments except "?" are only echoed. The check of student file
 * names is a pass of its own that changes no record, so it can run first. Ordinary messages go
 * through Out, which either prints them or adds them to a captured text.
 */
#include "shell/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/cp437.h"
#include "student/student.h"
#include "text/ascii.h"
#include "text/cdt.h"

namespace {

// Not owned: the string must outlive the capture. Null means standard output.
std::string* captured = nullptr;

// An empty argument is no switch, but a lone "-" is one whose letter is missing.
bool IsSwitch(const char* argument) { return argument[0] == '-' || argument[0] == '/'; }

// The switch letter in upper case, or 0 when there is none.
char SwitchLetter(const char* argument) { return argument[0] != '\0' ? AsciiUpper(argument[1]) : '\0'; }

void Out(const std::string& text) {
  if (captured != nullptr) {
    *captured += text;
  } else {
    std::fwrite(text.data(), 1, text.size(), stdout);
  }
}

}  // namespace

void SetCommandLineOutput(std::string* capture) { captured = capture; }

// Text without digits gives 0. Values from 32768 up wrap to negative ones, so "40000" gives
// -25536.
int16_t SwitchNumber(const char* text) {
  // Decimal, leading blanks skipped, one sign, up to the first non-digit;
  // kept modulo 65536 without overflowing anything on the way.
  const char* p = SkipSpace(text);
  bool negative = false;
  if (*p == '-' || *p == '+') negative = *p++ == '-';
  uint32_t value = 0;
  // The mask keeps value at 65535 or less, so the next step reaches at most 655359 and fits in 32
  // bits. "70000" becomes 7000, then 70000 - 65536 = 4464.
  for (; *p >= '0' && *p <= '9'; ++p) value = (value * 10u + static_cast<uint32_t>(*p - '0')) & 0xFFFFu;
  // "-5" becomes 65531, which reads as -5 in 16 bits. The mask matters for "-0", where the
  // subtraction gives 65536.
  if (negative) value = (0x10000u - value) & 0xFFFFu;
  return static_cast<int16_t>(static_cast<uint16_t>(value));
}

std::string UsageText(const char* argument) {
  const char c = std::strlen(argument) >= 3 ? argument[2] : '\0';
  std::string text = "TAVRION - Tavriad typing game\n";
  if (c == '?') return text;
  text +=
      "\n"
      "Usage:\n"
      "\tTAVRION\n"
      "options:\n"
      "\tTAVRION -?       Displays this usage message\n"
      "\tTAVRION -Dx      Select the difficulty level\n"
      "\t         A - Beginner, B - Advanced, C - Expert\n";
  if (c == 'M' || c == 'm') {
    text +=
        "other switches:\n"
        "\t-L       Set the length (seconds) for each lesson\n"
        "\t-Nname   Set the student name (-N to ask)\n"
        "\t-Sname   Select the student file (test)\n"
        "\t-T       Set the level 1 speed target (in WPM)\n";
  }
  return text;
}

void Usage(const char* argument) {
  Out(UsageText(argument));
  std::fflush(stdout);
  // The record is deliberately not saved: the usage text ends the run early.
  std::exit(3);
}

void ShowParameter(int16_t index, const char* argument) {
  // Holds just the fixed words and a 16-bit number; the argument, of any length, is joined on as a
  // string.
  char line[64];
  std::snprintf(line, sizeof line, "Parameter %d is [", index);
  Out(std::string(line) + argument + "]\n");
}

void SetDifficulty(const char* value) {
  Student* student = Student::Current();
  // Looks at the first character alone; a missing or different one leaves the difficulty as it
  // was.
  switch (value[0]) {
    case 'A':
    case 'a':
      student->Difficulty = 0;
      break;
    case 'B':
    case 'b':
      student->Difficulty = 1;
      break;
    case 'C':
    case 'c':
      student->Difficulty = 2;
      break;
    default:
      break;
  }
}

void ParseSwitch(const char* argument) {
  Student* student = Student::Current();
  // argument[0] is the "-" or "/"; the letter may be missing.
  const char letter = argument[0] != '\0' ? argument[1] : '\0';
  // For a lone "-", argument + 2 would lie beyond the closing zero, so the value points at that
  // zero and reads as empty.
  const char* value = letter != '\0' ? argument + 2 : argument + std::strlen(argument);
  switch (AsciiUpper(letter)) {
    case '?':
      // Never returns, so control does not fall into the next case.
      Usage(argument);
    case 'D':
      SetDifficulty(value);
      return;
    case 'L':
      // Without current settings the switch has no effect. A bare "-L" stores 0.
      if (LevelSettings* s = student->CurrentSettings()) s->lessonLength = SwitchNumber(value);
      return;
    case 'T':
      if (LevelSettings* s = student->CurrentSettings()) s->speedTarget = SwitchNumber(value);
      return;
    case 'N':
      // Typed into the shell in UTF-8: the name takes the screen's
      // characters, as keys typed into the name box do.
      CopyField(student->StudentName, platform::TypedTextToCp437(value).c_str());
      return;
    case 'S':
      student->Load(value, Student::kFileExtension);
      return;
    default:
      Out("Unrecognized switch [" + std::string(argument) + "]\n");
  }
}

std::string UnfitFileNameMessage(const char* argument) {
  if (!IsSwitch(argument) || SwitchLetter(argument) != 'S') return {};
  const char* name = argument + 2;
  if (Student::FileNameFits(name, Student::kFileExtension)) return {};
  // One place of the field is kept for the closing zero, hence the size less one.
  return std::string("tavrion: the student file name ") + name + Student::kFileExtension +
         " is too long; it may have at most " + std::to_string(sizeof Student::fileName - 1) +
         " characters\n";
}

void RefuseUnfitFileNames(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    // The usage text ends the run before any later switch is applied.
    if (std::strcmp(argument, "?") == 0 || (IsSwitch(argument) && SwitchLetter(argument) == '?')) return;
    const std::string message = UnfitFileNameMessage(argument);
    if (message.empty()) continue;
    // Empties standard output first, so that text written earlier does not appear after the
    // refusal.
    std::fflush(stdout);
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::exit(3);
  }
}

void ApplyArguments(int argc, char** argv) {
  // Counts just the arguments that are no switches: "-DA foo -T30 bar" shows foo as parameter 0
  // and bar as parameter 1.
  int16_t parameters = 0;
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    if (IsSwitch(argument)) {
      ParseSwitch(argument);
    } else if (std::strcmp(argument, "?") == 0) {
      Usage("");
    } else {
      ShowParameter(parameters++, argument);
    }
  }
}
