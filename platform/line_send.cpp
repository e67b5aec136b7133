// Sending several bytes as one send: the whole of it shares one time-out, so a peer that stops
// reading holds a send for that time at most, however long it is.
#include <algorithm>

#include "platform/clock.h"
#include "platform/line.h"

size_t Line::SendBlock(const uint8_t* data, size_t n, int timeout_ms) {
  const int64_t deadline = ClockMs() + timeout_ms;
  size_t sent = 0;
  while (sent < n) {
    const int64_t left = std::max<int64_t>(deadline - ClockMs(), 0);
    if (Send(data[sent], static_cast<int>(left)) != 0) break;
    ++sent;
  }
  return sent;
}
