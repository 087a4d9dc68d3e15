/*
 * Passes the game's keyboard, clock, sound and display calls to the one installed backend, which
 * CurrentBackend looks up afresh on each call, so a replacement takes effect at once.
 */
#include "platform/console.h"

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {
Backend* installed = nullptr;
}

Backend* InstallBackend(Backend* backend) {
  Backend* old = installed;
  installed = backend;
  return old;
}

bool HasBackend() { return installed != nullptr; }

Backend& CurrentBackend() {
  if (installed == nullptr) {
    std::fputs("tavrion: no platform backend installed\n", stderr);
    std::abort();
  }
  return *installed;
}

bool KeyWaiting() { return CurrentBackend().KeyWaiting(); }

int ReadKey() {
  int key = CurrentBackend().ReadKeyByte();
  // The second byte must be taken here, or the next read would return it as a key of its own: 0
  // then 72 gives 328, kKeyUp.
  if (key == 0) key = kExtended + CurrentBackend().ReadKeyByte();
  return key;
}

void WaitAnyKey() { (void)ReadKey(); }

void WaitForKey(int timeoutMs) { CurrentBackend().WaitForKey(timeoutMs); }

int64_t Milliseconds() { return CurrentBackend().NowMilliseconds(); }

int32_t Seconds() { return static_cast<int32_t>(Milliseconds() / 1000); }

int MillisecondsToNextSecond() {
  int64_t ms = Milliseconds();
  int64_t rest = ms % 1000;
  // A negative clock leaves a negative remainder: -300 becomes 700, so 300 is returned.
  if (rest < 0) rest += 1000;
  return static_cast<int>(1000 - rest);
}

void Delay(int ms) {
  if (ms > 0) CurrentBackend().Delay(ms);
}

void ToneOn(int hertz) { CurrentBackend().ToneOn(hertz); }
void ToneOff() { CurrentBackend().ToneOff(); }

// Blocks for the tone's length; with ms at 0 or below, Delay returns at once.
void Beep(int hertz, int ms) {
  ToneOn(hertz);
  Delay(ms);
  ToneOff();
}

void Present() { CurrentBackend().Present(); }

}  // namespace platform
