/*
 * Both speeds share one rounded division and differ only in the strokes they pass in.
 */
#include "typing/speed.h"

#include "typing/wrapping.h"

namespace {

int32_t PerMinuteOverFive(int32_t strokes, int32_t secs) {
  if (secs <= 0) return 0;
  // 100 strokes in 45 seconds give (1200 + 22) / 45 = 27.
  return Add32(Mul32(strokes, 12), secs / 2) / secs;
}

}  // namespace

int32_t WPM(int32_t keys, int32_t secs) { return PerMinuteOverFive(keys, secs); }

int32_t Adjusted(int32_t keys, int32_t errors, int32_t secs) {
  return PerMinuteOverFive(Sub32(keys, Mul32(5, errors)), secs);
}
