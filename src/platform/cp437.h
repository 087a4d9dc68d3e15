// Code page 437: the character set of the PC text screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The Unicode character that a screen byte shows (byte 0 shows as a blank).
char32_t Cp437ToUnicode(uint8_t byte);
// The byte that shows a Unicode character, or -1 when code page 437 has none.
int UnicodeToCp437(char32_t ch);

void AppendUtf8(std::string& out, char32_t ch);
std::string Cp437ToUtf8(std::string_view bytes);
// Appends the CP437 form of UTF-8 text to out; control characters below 0x20
// pass through. Returns false when some character had no CP437 form (it is
// dropped) or the UTF-8 was malformed.
bool Utf8ToCp437(std::string_view text, std::string& out);

}  // namespace platform
