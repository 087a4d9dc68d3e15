/*
 * Cuts comma-delimited lines into fields and supplies the text helpers the readers share. A CDT
 * holds one line, a start position and two flags: Read or a constructor sets them up, SkipChar
 * moves pos past a prefix, and Field walks on from pos. Extract does the parsing for both skipping
 * and copying, so the two cannot disagree on where a field ends. Field writes to static storage,
 * so two threads must not use it at once. QuoteField is the reverse of Extract and depends on the
 * order of kMarks.
 */
#include "text/cdt.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "text/ascii.h"

namespace {

// One less than the size of CDT::line, so fieldBuffer holds the longest field a line can give,
// with its NUL.
constexpr int16_t kLineChars = 255;

// Field results of every CDT live here; see CDT::Field.
char fieldBuffer[kLineChars + 1];

struct Mark {
  char opening;
  char closing;
};
// Tested once each, in this order.
constexpr std::array<Mark, 6> kMarks = {
    {{'"', '"'}, {'\'', '\''}, {'<', '>'}, {'[', ']'}, {'{', '}'}, {'(', ')'}}};

int16_t LineLength(const char* line) { return static_cast<int16_t>(std::strlen(line)); }

// An index into line, kept within the text: anything outside reads as its end.
int16_t ClampIndex(const char* line, int16_t index) {
  int16_t length = LineLength(line);
  // A negative index goes to the end, not to the start, so a bad start yields an empty field.
  return index < 0 || index > length ? length : index;
}

// The decimal number at the start of text, wrapped to 32 bits.
uint32_t ParseDecimal(const char* text) {
  const char* p = SkipSpace(text);
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  uint32_t value = 0;
  // Unsigned arithmetic wraps where signed overflow would be undefined. The first character that
  // is no digit ends the number.
  for (; *p >= '0' && *p <= '9'; ++p) value = value * 10u + static_cast<uint32_t>(*p - '0');
  return negative ? 0u - value : value;
}

struct ColourName {
  const char* name;
  int16_t value;
};
constexpr std::array<ColourName, 16> kColours = {{{"BLACK", 0},
                                                  {"BLUE", 1},
                                                  {"GREEN", 2},
                                                  {"CYAN", 3},
                                                  {"RED", 4},
                                                  {"MAGENTA", 5},
                                                  {"BROWN", 6},
                                                  {"LIGHTGRAY", 7},
                                                  {"DARKGRAY", 8},
                                                  {"LIGHTBLUE", 9},
                                                  {"LIGHTGREEN", 10},
                                                  {"LIGHTCYAN", 11},
                                                  {"LIGHTRED", 12},
                                                  {"LIGHTMAGENTA", 13},
                                                  {"YELLOW", 14},
                                                  {"WHITE", 15}}};

}  // namespace

CDT::CDT() { Reset(); }

CDT::CDT(const char* text) {
  CopyField(line, text);
  Reset();
}

void CDT::Reset() {
  pos = 0;
  skipBlanks = 1;
  trimFields = 1;
}

bool CDT::Read(std::FILE* file) {
  bool read = file != nullptr && std::fgets(line, sizeof line, file) != nullptr;
  if (!read) line[0] = '\0';
  Reset();
  return read;
}

void CDT::StripNewline() {
  int16_t length = LineLength(line);
  for (int16_t i = ClampIndex(line, pos); i < length; ++i) {
    if (line[i] == '\n') line[i] = '\0';
  }
}

void CDT::SkipChar(char c) {
  pos = ClampIndex(line, pos);
  while (IsWhiteSpace(line[pos])) ++pos;
  // A NUL would match the terminator and carry the next loop past the end of the text.
  if (c == '\0') return;
  while (line[pos] == c) ++pos;
}

int16_t CDT::Extract(char* out, int16_t start) const {
  int16_t i = ClampIndex(line, start);
  if (skipBlanks) {
    while (IsWhiteSpace(line[i])) ++i;
  }
  char closing = ',';
  // i moves on inside the loop, so marks nested in table order are both opened: "[a]" in double
  // quotes gives a, while ["a"] gives "a" with its quotes.
  for (const Mark& mark : kMarks) {
    if (line[i] == mark.opening) {
      closing = mark.closing;
      ++i;
    }
  }
  int16_t copied = 0;
  // Without its closing mark a field runs to the end of the line, commas included.
  while (line[i] != '\0' && line[i] != closing) {
    if (out != nullptr) out[copied++] = line[i];
    ++i;
  }
  while (line[i] != '\0' && line[i] != ',') ++i;
  if (out != nullptr) {
    out[copied] = '\0';
    // Blanks inside marks belong to the field, so only an unmarked one is trimmed.
    if (closing == ',' && trimFields) TrimRight(out);
  }
  return i;
}

// In "EXERCISE, 3" field 0 ends at index 8; field 1 starts at 9, skips the blank and gives "3". A
// field past the last is empty, and a negative n reads as 0.
const char* CDT::Field(int16_t n) const {
  int16_t i = ClampIndex(line, pos);
  fieldBuffer[0] = '\0';
  for (int16_t k = 0; k < n && line[i] != '\0'; ++k) {
    i = Skip(i);
    if (line[i] == ',') ++i;
  }
  Extract(fieldBuffer, i);
  return fieldBuffer;
}

// key must not be the result of an earlier Field call, as the buffer is refilled before the
// comparison.
bool CDT::Is(int16_t n, const char* key) const { return EqualsIgnoreCase(Field(n), key); }

// A NUL is not white space, which is what stops the skipping loops at the end of a text.
bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool EqualsIgnoreCase(const char* a, const char* b) {
  if (a == nullptr) a = "";
  if (b == nullptr) b = "";
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (AsciiUpper(*a) != AsciiUpper(*b)) return false;
  }
  // True only if both texts ended together: RED against REDDISH stops with a NUL against a D.
  return *a == *b;
}

const char* SkipSpace(const char* text) {
  if (text == nullptr) return nullptr;
  while (IsWhiteSpace(*text)) ++text;
  return text;
}

char* TrimRight(char* text) {
  if (text == nullptr) return nullptr;
  size_t end = std::strlen(text);
  while (end > 0 && IsWhiteSpace(text[end - 1])) --end;
  text[end] = '\0';
  return text;
}

char* StripNewlines(char* text) {
  if (text == nullptr) return nullptr;
  for (char* p = text; *p != '\0'; ++p) {
    if (*p == '\n') {
      *p = '\0';
      break;
    }
  }
  return text;
}

char* BlankControlCharacters(char* text, Tabs tabs) {
  if (text == nullptr) return nullptr;
  for (char* p = text; *p != '\0'; ++p) {
    // Where char is signed, a byte above 127 would be negative, count as below 32 and be blanked.
    const auto byte = static_cast<unsigned char>(*p);
    if ((byte < 32 && !(byte == '\t' && tabs == Tabs::kKeep)) || byte == 127) *p = ' ';
  }
  return text;
}

// Only the low 16 bits are kept, so "65537" gives 1. A text that holds something other than a
// number gives 0, not the fallback.
int16_t IntOr(const char* text, int16_t fallback) {
  if (text == nullptr || *text == '\0') return fallback;
  return static_cast<int16_t>(static_cast<uint16_t>(ParseDecimal(text) & 0xFFFFu));
}

int32_t LongOr(const char* text, int32_t fallback) {
  if (text == nullptr || *text == '\0') return fallback;
  return static_cast<int32_t>(ParseDecimal(text));
}

// A first digit decides for the number, which is not held to 0 to 15. A leading blank or sign
// leads to the names, matches none and gives the fallback.
int16_t ColourOr(const char* text, int16_t fallback) {
  if (text == nullptr || *text == '\0') return fallback;
  if (*text >= '0' && *text <= '9') return IntOr(text, fallback);
  for (const ColourName& colour : kColours) {
    if (EqualsIgnoreCase(text, colour.name)) return colour.value;
  }
  return fallback;
}

std::string QuoteField(const char* text) {
  std::string field = text == nullptr ? "" : text;
  // erase throws for a position past the end, so the npos of a text without a line feed is cut to
  // the size, which removes nothing.
  field.erase(std::min(field.find('\n'), field.size()));
  // front and back below need at least one character.
  if (field.empty()) return field;
  bool needsMarks =
      field.find(',') != std::string::npos || IsWhiteSpace(field.front()) || IsWhiteSpace(field.back());
  // Marks after the one chosen are still tested against the first character,
  // so a text beginning with one of those would lose it.
  size_t firstUsable = 0;
  // A text can be enclosed in the mark it begins with: [a becomes [[a]. In double quotes it would
  // lose its bracket, as Extract would open both marks.
  for (size_t k = 0; k < kMarks.size(); ++k) {
    if (field.front() == kMarks[k].opening) {
      needsMarks = true;
      firstUsable = k;
    }
  }
  if (!needsMarks) return field;
  for (size_t k = firstUsable; k < kMarks.size(); ++k) {
    if (field.find(kMarks[k].closing) == std::string::npos) {
      return kMarks[k].opening + field + kMarks[k].closing;
    }
  }
  return field;
}

// memmove allows text to lie within field. A null text leaves an empty field, and bytes after the
// NUL keep their old contents.
void CopyField(char* field, size_t size, const char* text) {
  if (field == nullptr || size == 0) return;
  size_t length = 0;
  if (text != nullptr) {
    while (length + 1 < size && text[length] != '\0') ++length;
    std::memmove(field, text, length);
  }
  field[length] = '\0';
}
