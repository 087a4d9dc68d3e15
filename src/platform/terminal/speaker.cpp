#include "platform/terminal/speaker.h"

#include <linux/kd.h>
#include <sys/ioctl.h>

#include <csignal>

namespace platform::terminal {
namespace {

constexpr int kTimerHertz = 1193180;
// The console whose tone is in use, for the signal handlers.
volatile sig_atomic_t toneFd = -1;

}  // namespace

int ToneDivisor(int hertz) {
  if (hertz <= 0) return 0;
  const int divisor = kTimerHertz / hertz;
  if (divisor < 1) return 1;
  if (divisor > 65535) return 65535;
  return divisor;
}

bool BellLimiter::Allow(int64_t nowMs) {
  if (rung_ && nowMs - lastMs_ < 1000 / kBellsPerSecond && nowMs >= lastMs_) return false;
  rung_ = true;
  lastMs_ = nowMs;
  return true;
}

Speaker::Speaker(int ttyFd, void (*ringBell)()) : fd_(ttyFd), ringBell_(ringBell) {
  // Only a virtual console answers KDGETMODE; switching its tone off proves
  // that the program may use it.
  int mode = 0;
  consoleTone_ = ::ioctl(fd_, KDGETMODE, &mode) == 0 && ::ioctl(fd_, KIOCSOUND, 0) == 0;
  if (consoleTone_) toneFd = fd_;
}

void Speaker::ToneOn(int hertz, int64_t nowMs) {
  if (consoleTone_) {
    ::ioctl(fd_, KIOCSOUND, ToneDivisor(hertz));
    return;
  }
  if (hertz > 0 && limiter_.Allow(nowMs) && ringBell_ != nullptr) ringBell_();
}

void Speaker::ToneOff() {
  if (consoleTone_) ::ioctl(fd_, KIOCSOUND, 0);
}

void Speaker::SilenceFromSignal() {
  const int fd = toneFd;
  if (fd >= 0) ::ioctl(fd, KIOCSOUND, 0);
}

}  // namespace platform::terminal
