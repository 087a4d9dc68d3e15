// The game's clock, which stands while the game is paused, on a fake source.
#include "platform/pausable_clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using platform::PausableClock;

class PausableClockTest : public testing::Test {
 protected:
  int64_t source = 500'000;
  PausableClock clock{[this] { return source; }, 10'000};
};

TEST_F(PausableClockTest, StartsWhereToldAndFollowsTheSource) {
  EXPECT_EQ(clock.Now(), 10'000);
  source += 1'234;
  EXPECT_EQ(clock.Now(), 11'234);
  EXPECT_FALSE(clock.Paused());
}

TEST_F(PausableClockTest, StandsWhilePausedAndGoesOnFromTheSameMillisecond) {
  source += 900;  // 10.900 s: second 10 is nearly over
  clock.Pause(PausableClock::kStopped);
  EXPECT_TRUE(clock.Paused());
  source += 8'000;
  EXPECT_EQ(clock.Now(), 10'900);
  clock.Resume(PausableClock::kStopped);
  EXPECT_EQ(clock.Now(), 10'900) << "no jump at the resume";
  source += 99;
  EXPECT_EQ(clock.Now() / 1000, 10) << "second 10 keeps the part it had left";
  source += 1;
  EXPECT_EQ(clock.Now(), 11'000);
}

TEST_F(PausableClockTest, StandsUntilEveryReasonIsTakenBack) {
  clock.Pause(PausableClock::kWindowTooSmall);
  source += 1'000;
  clock.Pause(PausableClock::kStopped);
  clock.Pause(PausableClock::kStopped);  // held once, however often given
  source += 1'000;
  clock.Resume(PausableClock::kStopped);
  source += 1'000;
  EXPECT_TRUE(clock.Paused());
  EXPECT_EQ(clock.Now(), 10'000) << "the window is still too small";
  clock.Resume(PausableClock::kWindowTooSmall);
  EXPECT_FALSE(clock.Paused());
  source += 250;
  EXPECT_EQ(clock.Now(), 10'250);
  // Taking back a reason that does not hold changes nothing.
  clock.Resume(PausableClock::kStopped);
  source += 250;
  EXPECT_EQ(clock.Now(), 10'500);
}

TEST_F(PausableClockTest, AStopSeenOnlyAfterwardsCountsFromTheLastReading) {
  source += 3'000;
  EXPECT_EQ(clock.Now(), 13'000);
  source += 400;    // the game ran on without looking at the clock
  source += 8'000;  // then was stopped from outside
  clock.ForgetUnseenStop();
  EXPECT_EQ(clock.Now(), 13'000);
  source += 600;
  EXPECT_EQ(clock.Now(), 13'600);
}

TEST_F(PausableClockTest, AnUnseenStopAfterASeenOneTakesNothingMore) {
  // The program's own stop, then its continue signal told as one from outside.
  source += 2'000;
  clock.Pause(PausableClock::kStopped);
  source += 8'000;
  clock.Resume(PausableClock::kStopped);
  clock.ForgetUnseenStop();
  EXPECT_EQ(clock.Now(), 12'000);
  // Told while the clock stands (the window too small): it stands on, and
  // goes on from where it stood.
  clock.Pause(PausableClock::kWindowTooSmall);
  source += 5'000;
  clock.ForgetUnseenStop();
  EXPECT_TRUE(clock.Paused());
  clock.Resume(PausableClock::kWindowTooSmall);
  source += 10;
  EXPECT_EQ(clock.Now(), 12'010);
}

// Pauses of every kind in any order, with the source moving in uneven steps:
// the clock never goes back, and it moves by exactly the time it ran.
TEST_F(PausableClockTest, NeverGoesBackAndCountsOnlyTheTimeItRan) {
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t range) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % range;
  };
  int64_t ran = 0;
  int64_t last = clock.Now();
  for (int step = 0; step < 20'000; ++step) {
    const auto reason = next(2) == 0 ? PausableClock::kStopped : PausableClock::kWindowTooSmall;
    switch (next(5)) {
      case 0:
        clock.Pause(reason);
        break;
      case 1:
        clock.Resume(reason);
        break;
      case 2:
        clock.ForgetUnseenStop();
        break;
      default: {
        const int64_t now = clock.Now();
        ASSERT_GE(now, last) << "step " << step;
        last = now;
        break;
      }
    }
    const int64_t advance = next(1500);
    // Each advance while running is read at once, so an unseen stop takes
    // none of it back.
    const bool running = !clock.Paused();
    source += advance;
    if (running) {
      ran += advance;
      last = clock.Now();
    }
  }
  EXPECT_EQ(last, 10'000 + ran);
}

}  // namespace
