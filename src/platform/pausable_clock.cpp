#include "platform/pausable_clock.h"

#include <utility>

namespace platform {

PausableClock::PausableClock(std::function<int64_t()> source, int64_t startMs)
    : source_(std::move(source)), offset_(startMs - source_()), standing_(startMs), lastRead_(startMs) {}

int64_t PausableClock::Now() {
  lastRead_ = Paused() ? standing_ : source_() + offset_;
  return lastRead_;
}

void PausableClock::Pause(Reason reason) {
  if (!Paused()) standing_ = source_() + offset_;
  reasons_ |= reason;
}

void PausableClock::Resume(Reason reason) {
  if (!Paused()) return;
  reasons_ &= ~static_cast<unsigned>(reason);
  if (Paused()) return;
  // On from the very millisecond it stood at: no second is skipped or
  // counted twice.
  offset_ = standing_ - source_();
  lastRead_ = standing_;
}

void PausableClock::ForgetUnseenStop() {
  // While paused this changes nothing: Resume sets the offset anew.
  offset_ = lastRead_ - source_();
}

}  // namespace platform
