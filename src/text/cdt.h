// The parser of one comma-delimited directive line, and the text helpers
// the data-file readers share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

class CDT {
 public:
  CDT();
  explicit CDT(const char* text);

  void Reset();
  // Reads the next line of an open file (the line feed stays in the text);
  // false, with an empty line, at the end of the file.
  bool Read(std::FILE* file);
  // The line ends at its first line feed from pos on.
  void StripNewline();
  // Moves pos over white space, then over every following c.
  void SkipChar(char c);
  void SkipDots() { SkipChar('.'); }
  // Takes the field that begins at start into out (at least 256 bytes, or
  // null); returns the index where the field ends.
  int16_t Extract(char* out, int16_t start) const;
  int16_t Skip(int16_t start) const { return Extract(nullptr, start); }
  // Field n from pos, in a buffer shared by every CDT: valid until the next
  // Field or Is call on any CDT.
  const char* Field(int16_t n) const;
  bool Is(int16_t n, const char* key) const;

  int16_t pos = 0;
  int16_t skipBlanks = 1;
  int16_t trimFields = 1;
  char line[256] = {};
};

bool IsWhiteSpace(char c);
// Compares without regard to case of the letters a to z.
bool EqualsIgnoreCase(const char* a, const char* b);
const char* SkipSpace(const char* text);
char* TrimRight(char* text);
char* StripNewlines(char* text);
// Turns each control character (below 32, and 127) of the text into a
// blank: no key types one, so material holding it could never be finished.
// A reader that expands tabs keeps them.
enum class Tabs { kKeep, kBlank };
char* BlankControlCharacters(char* text, Tabs tabs);
// A decimal number taken to 16 bits, or the default for an empty text.
int16_t IntOr(const char* text, int16_t fallback);
// The same decimal number taken to 32 bits, or the default for an empty text.
int32_t LongOr(const char* text, int32_t fallback);
// A colour by number or by one of the sixteen palette names, or the default.
int16_t ColourOr(const char* text, int16_t fallback);
// The text as a field of a written line that CDT::Field reads back
// unchanged: enclosed in opening and closing marks when it holds a comma,
// begins with a mark or white space, or ends with white space. It stops at
// its first line feed. A text that no mark can hold is returned as it stands.
std::string QuoteField(const char* text);
// Copies text into a fixed field of size bytes, cut to size - 1 characters.
void CopyField(char* field, size_t size, const char* text);
template <size_t N>
void CopyField(char (&field)[N], const char* text) {
  CopyField(field, N, text);
}
