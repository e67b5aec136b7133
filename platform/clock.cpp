// Real and virtual time.
#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace {
// Serves time either from the system clocks or from a counter that moves only through delay and
// ClockAdvance, with virtual_on choosing the source for every call.
bool virtual_on = false;
int64_t virtual_ms = 0;
time_t virtual_start = 0;
}  // namespace

int64_t ClockMs() {
  if (virtual_on) return virtual_ms;
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

time_t ClockTime() {
  // Whole seconds only: 1999 virtual ms add 1.
  if (virtual_on) return virtual_start + static_cast<time_t>(virtual_ms / 1000);
  return time(nullptr);
}

void delay(unsigned ms) {
  if (virtual_on) {
    virtual_ms += ms;
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Elapsed virtual time restarts at 0 on each call, even when virtual mode was already on.
void ClockUseVirtual(bool on, time_t start) {
  virtual_on = on;
  virtual_ms = 0;
  virtual_start = start;
}

bool ClockIsVirtual() { return virtual_on; }

void ClockAdvance(int64_t ms) {
  if (virtual_on) virtual_ms += ms;
}
