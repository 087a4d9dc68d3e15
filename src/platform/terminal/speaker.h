// The PC speaker on a terminal: the console's tone generator on a Linux
// virtual console that lets the program use it; elsewhere the terminal bell,
// rung when a tone starts and no more often than kBellsPerSecond.
#pragma once

#include <cstdint>

namespace platform::terminal {

inline constexpr int kBellsPerSecond = 4;

// The divisor of the PC timer (1193180 Hz) that plays hertz; 0 means silence.
int ToneDivisor(int hertz);

// Lets a bell ring at most kBellsPerSecond.
class BellLimiter {
 public:
  bool Allow(int64_t nowMs);

 private:
  bool rung_ = false;
  int64_t lastMs_ = 0;
};

class Speaker {
 public:
  // ttyFd: the terminal; ringBell: rings the terminal bell.
  Speaker(int ttyFd, void (*ringBell)());

  bool UsesConsoleTone() const { return consoleTone_; }
  void ToneOn(int hertz, int64_t nowMs);
  void ToneOff();

  // Silences the console tone with one system call; safe in a signal
  // handler.
  static void SilenceFromSignal();

 private:
  int fd_;
  void (*ringBell_)();
  bool consoleTone_ = false;
  BellLimiter limiter_;
};

}  // namespace platform::terminal
