// The program's one pseudo-random generator: the 15-bit linear congruential
// generator of the C standard's example, so that draws of the form
// n x R / 32768 always stay below n.
#pragma once

#include <cstdint>

namespace platform {

class Random {
 public:
  static void Seed(uint16_t seed);
  // Seeds from the clock time in seconds.
  static void SeedFromClock();
  // The next number, 0 to 32767.
  static int16_t Next();
  // A choice among n: n x R / 32768 in 32-bit integers, so 0 to n - 1.
  static int32_t Draw(int32_t n);

 private:
  static uint32_t state_;
};

}  // namespace platform
