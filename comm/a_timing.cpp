// The hundredths counter: hundredths of a second since local midnight, as the BIOS tick count
// gave it, taken from the platform clock so that it follows virtual time in tests.
//
// Virtual time is exact: its seconds are whole parts of its millisecond counter. The real wall
// clock's seconds are not aligned with the monotonic millisecond counter, so in real time the
// time of day is read once and then advanced by the millisecond counter, which keeps the
// counter steady (it never steps back at a second boundary).
#include <ctime>

#include "comm/async.h"
#include "platform/clock.h"

namespace {
constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;

int64_t SecondsSinceMidnight() {
  time_t now = ClockTime();
  tm local{};
  localtime_r(&now, &local);
  return local.tm_hour * 3600LL + local.tm_min * 60LL + local.tm_sec;
}

bool anchored = false;
int64_t anchor_clock_ms = 0;  // ClockMs() when the real time of day was read
int64_t anchor_day_ms = 0;    // milliseconds since local midnight then
}  // namespace

uint32_t GetSystemHundreths() {
  int64_t now = ClockMs();
  int64_t ms;
  if (ClockIsVirtual()) {
    ms = SecondsSinceMidnight() * 1000 + now % 1000;
  } else {
    if (!anchored) {
      anchored = true;
      anchor_clock_ms = now;
      anchor_day_ms = SecondsSinceMidnight() * 1000;
    }
    ms = (anchor_day_ms + (now - anchor_clock_ms)) % kDayMs;
  }
  return static_cast<uint32_t>(ms / 10);
}

uint16_t DeltaTime(uint32_t start) {
  return static_cast<uint16_t>(GetSystemHundreths() - start);
}
