// One event of the loop: idle, a clock tick or a key.
#pragma once

#include <cstdint>

struct Event {
  enum Type : int16_t { kIdle = 0, kTick = 1, kKey = 2 };
  int16_t type = kIdle;
  int16_t key = 0;    // key events: the character, or 256 + the second code
  int32_t time = 0;   // tick events: the clock time in seconds
};

// Fills the event without waiting: a waiting key first, then a new second,
// else idle.
void ReadEvent(Event& event);
// Forgets the last tick, so that the next call without a key delivers one.
void ResetEventSource();
