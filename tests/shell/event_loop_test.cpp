/*
 * Reads events one at a time from scripted keys and a clock set by hand, and checks their order:
 * waiting keys first, then one tick for a new second, then idle. The source is reset before each
 * test so that no earlier tick counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/memory_backend.h"
#include "shell/event.h"

namespace {

class EventSource : public testing::Test {
 protected:
  void SetUp() override {
    ResetEventSource();
    mem.SetTime(1000);
  }
  Event Next() {
    Event e;
    ReadEvent(e);
    return e;
  }
  platform::MemoryBackend mem;
};

TEST_F(EventSource, FirstTurnWithoutKeyTicksThenIdles) {
  Event e = Next();
  EXPECT_EQ(e.type, Event::kTick);
  EXPECT_EQ(e.time, 1000);
  EXPECT_EQ(Next().type, Event::kIdle);
}

TEST_F(EventSource, ExtendedKeyIsOneEvent) {
  mem.QueueKey(platform::kKeyF10 /* 256 + 68 */);
  Event e = Next();
  EXPECT_EQ(e.type, Event::kKey);
  EXPECT_EQ(e.key, 324);
  EXPECT_NE(Next().type, Event::kKey);
}

// Ticks are recorded as negative times and idle turns as 0. Three seconds pass at once, yet only
// 1003 is reported.
TEST_F(EventSource, KeysComeBeforeTheTickAndMissedSecondsAreNotMadeUp) {
  Next();  // tick for 1000
  mem.QueueText("abc");
  mem.Advance(3000);
  std::vector<int> order;
  for (int i = 0; i < 6; ++i) {
    Event e = Next();
    order.push_back(e.type == Event::kKey ? e.key : e.type == Event::kTick ? -e.time : 0);
  }
  EXPECT_EQ(order, (std::vector<int>{'a', 'b', 'c', -1003, 0, 0}));
}

}  // namespace
