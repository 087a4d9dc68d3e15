// Two's-complement arithmetic of the typing engine's 16- and 32-bit counts:
// they wrap on overflow as the machine's registers do, without undefined
// behaviour.
#pragma once

#include <cstdint>

constexpr int16_t Wrap16(int32_t value) { return static_cast<int16_t>(static_cast<uint16_t>(value)); }
constexpr int16_t Add16(int16_t a, int16_t b) { return Wrap16(int32_t{a} + int32_t{b}); }

constexpr int32_t Add32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
constexpr int32_t Sub32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
constexpr int32_t Mul32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
