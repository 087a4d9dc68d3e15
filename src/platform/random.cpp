#include "platform/random.h"

#include "platform/console.h"

namespace platform {

uint32_t Random::state_ = 1;

void Random::Seed(uint16_t seed) { state_ = seed; }

void Random::SeedFromClock() { Seed(static_cast<uint16_t>(Seconds())); }

int16_t Random::Next() {
  state_ = state_ * 1103515245u + 12345u;
  return static_cast<int16_t>((state_ / 65536u) % 32768u);
}

int32_t Random::Draw(int32_t n) {
  // Product and quotient in 32 bits, as the game's arithmetic has it.
  return static_cast<int32_t>(static_cast<int64_t>(n) * Next() / 32768);
}

}  // namespace platform
