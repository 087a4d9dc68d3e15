// The game's clock: a steady source's time less the time the game stood
// paused (stopped, or its window too small to play in), so that the lesson
// clock counts only time in which the student could type.
#pragma once

#include <cstdint>
#include <functional>

namespace platform {

class PausableClock {
 public:
  // Why the clock stands; it stands while any of them holds.
  enum Reason : unsigned {
    kStopped = 1u << 0,         // the program is stopped (Ctrl-Z)
    kWindowTooSmall = 1u << 1,  // the window cannot show the game
  };

  // source gives milliseconds; the clock starts at startMs and moves as the
  // source does.
  PausableClock(std::function<int64_t()> source, int64_t startMs);

  // Milliseconds. Stands still while paused, and goes on from where it
  // stood: a pause never takes it back while the source goes forward.
  int64_t Now();
  bool Paused() const { return reasons_ != 0; }

  // Each reason is held once: giving it again changes nothing.
  void Pause(Reason reason);
  void Resume(Reason reason);

  // For a stop that the program did not see coming (one from outside,
  // noticed only when it goes on): the time since the clock was last read
  // does not count. While the clock stands it stays as it is.
  void ForgetUnseenStop();

 private:
  std::function<int64_t()> source_;
  int64_t offset_;    // the clock's time less the source's while running
  int64_t standing_;  // the clock's time while it stands
  int64_t lastRead_;  // the latest time Now gave
  unsigned reasons_ = 0;
};

}  // namespace platform
