// Reading a typed quantity or sector number: digits only, at most what fits.
#pragma once

#include <string>

namespace game {

// The number typed, or fallback for an empty answer; -1 when it holds anything but digits.
inline long TypedNumber(const std::string& answer, long fallback) {
  if (answer.empty()) return fallback;
  long n = 0;
  for (char c : answer) {
    if (c < '0' || c > '9') return -1;
    if (n < 100000000) n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace game
