// The one pseudo-random generator and its draw among n.
#include "platform/random.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The 15-bit generator of the C standard's example, written out here.
struct ReferenceGenerator {
  explicit ReferenceGenerator(uint16_t seed) : next(seed) {}
  int32_t Next() {
    next = next * 1103515245u + 12345u;
    return static_cast<int32_t>((next / 65536u) % 32768u);
  }
  uint32_t next;
};

TEST(Random, FollowsTheFifteenBitGeneratorFromItsSeed) {
  for (uint16_t seed : {uint16_t{0}, uint16_t{1}, uint16_t{1000}, uint16_t{65535}}) {
    platform::Random::Seed(seed);
    ReferenceGenerator reference(seed);
    for (int i = 0; i < 2000; ++i)
      ASSERT_EQ(platform::Random::Next(), reference.Next()) << seed << ", draw " << i;
  }
}

TEST(Random, DrawAmongNIsNTimesTheNextNumberOver32768) {
  // Counts the game draws among (lanes, the lake's step, word and sentence
  // counts) and the widest a 32-bit product allows.
  for (int32_t n : {1, 2, 3, 5, 7, 10, 46, 100, 1000, 32767, 32768, 65535}) {
    const uint16_t seed = static_cast<uint16_t>(n * 7 + 1);
    platform::Random::Seed(seed);
    ReferenceGenerator reference(seed);
    for (int i = 0; i < 3000; ++i) {
      const int32_t r = reference.Next();
      const int32_t draw = platform::Random::Draw(n);
      ASSERT_EQ(draw, n * r / 32768) << "n " << n << ", R " << r;
      ASSERT_GE(draw, 0);
      ASSERT_LT(draw, n);
    }
  }
}

}  // namespace
