/*
 * Polls for one event, remembering the last second delivered so that a second is not reported
 * twice.
 */
#include "shell/event.h"

#include "platform/console.h"

namespace {
int32_t lastTick = 0;
}

void ResetEventSource() { lastTick = 0; }

void ReadEvent(Event& event) {
  const int32_t now = platform::Seconds();
  event.type = Event::kIdle;
  if (platform::KeyWaiting()) {
    event.type = Event::kKey;
    event.key = static_cast<int16_t>(platform::ReadKey());
    // Leaves lastTick alone, so a tick that is due is put off, not lost.
    return;
  }
  if (now != lastTick) {
    lastTick = now;
    event.type = Event::kTick;
    event.time = now;
  }
}
