// Code page 437: the character set of the PC text screen.
#pragma once

#include <cstddef>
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

// How many bytes the UTF-8 character that starts with lead takes (1 to 4);
// 0 when no character starts with it.
size_t Utf8Length(uint8_t lead);
// One UTF-8 character at the start of text: its length (1 to 4) with the
// character in ch; 0 when no whole character starts there (a stray lead
// byte, a bad continuation byte, an over-long form, or the text ends inside it).
size_t DecodeUtf8(std::string_view text, char32_t& ch);

// The screen byte of a typed character: printable ASCII as itself, anything
// else only as a glyph of the upper half (a glyph on a control byte would
// read as a control key); -1 when it has none.
int TypedCharacterToCp437(char32_t ch);
// Text given in UTF-8 as the keyboard would give it: each character's
// screen byte, the characters without one (control characters too) and
// malformed bytes dropped.
std::string TypedTextToCp437(std::string_view text);

}  // namespace platform
