// One line through the parser: every field, keyword test and conversion.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "text/cdt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  CDT cdt(text.c_str());
  if (std::strlen(cdt.line) > 255) std::abort();
  cdt.StripNewline();
  if (cdt.line[0] == '.') cdt.SkipDots();
  cdt.Is(0, "FRAME");
  for (int16_t n = 0; n <= 8; ++n) {
    const char* field = cdt.Field(n);
    if (std::strlen(field) > 255) std::abort();
    IntOr(field, 7);
    LongOr(field, 7);
    ColourOr(field, 7);
    // Whatever the parser reads, written back through QuoteField, reads as
    // itself and leaves the next field in place.
    std::string value = field;
    std::string written = QuoteField(value.c_str()) + ",tail";
    if (written.size() > 255) continue;
    CDT again(written.c_str());
    if (value != again.Field(0)) std::abort();
    if (std::strcmp(again.Field(1), "tail") != 0) std::abort();
  }
  return 0;
}
