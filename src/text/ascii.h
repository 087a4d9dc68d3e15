// The case of the ASCII letters; every other value, a code page 437 letter
// too, stays as it is. Keys and file bytes come as char, uint8_t or int16_t.
#pragma once

template <typename C>
constexpr C AsciiUpper(C c) {
  return c >= 'a' && c <= 'z' ? static_cast<C>(c - 'a' + 'A') : c;
}

template <typename C>
constexpr C AsciiLower(C c) {
  return c >= 'A' && c <= 'Z' ? static_cast<C>(c - 'A' + 'a') : c;
}
