// Time: the wall clock, a millisecond counter and delay. In virtual mode delay() advances the
// counter at once, so tests run paced sends and time-outs without waiting.
#pragma once
#include <cstdint>
#include <ctime>

int64_t ClockMs();         // monotonic milliseconds (virtual in virtual mode)
time_t ClockTime();        // seconds since 1970 (advances with virtual time too)
void delay(unsigned ms);   // blocks in real mode; advances the virtual clock in virtual mode
void ClockUseVirtual(bool on, time_t start = 1000000000);
bool ClockIsVirtual();
void ClockAdvance(int64_t ms);  // virtual mode only
