// The formatted-input cursor shared by the configuration and data-file readers.
#include "dbfiles/textscan.h"

#include <cstring>

namespace {
// Reads numbers, words, single characters and raw bytes through one shared position, pos, which
// moves past an item only when the read succeeds. Bytes takes data exactly where pos stands, while
// the other reads skip whitespace first, even when they then fail.
bool IsDigit(uint8_t c) {
  return c >= '0' && c <= '9';
}
// Beyond this, digits are still consumed but no longer added, so v cannot overflow 64 bits.
constexpr int64_t kSaturate = int64_t{1} << 40;
}  // namespace

void TextScan::SkipSpace() {
  while (pos < end && ScanIsSpace(data[pos])) pos++;
}

bool TextScan::Number(int64_t* value, int width) {
  SkipSpace();
  size_t p = pos;
  // With width 3, "12345" gives 123 and leaves pos at the 4.
  size_t stop = width > 0 && end - p > static_cast<size_t>(width) ? p + width : end;
  bool negative = false;
  if (p < stop && (data[p] == '-' || data[p] == '+')) negative = data[p++] == '-';
  if (p >= stop || !IsDigit(data[p])) return false;
  int64_t v = 0;
  while (p < stop && IsDigit(data[p])) {
    if (v < kSaturate) v = v * 10 + (data[p] - '0');
    p++;
  }
  *value = negative ? -v : v;
  pos = p;
  return true;
}

bool TextScan::Word(char* out, size_t cap) {
  SkipSpace();
  size_t p = pos;
  while (p < end && !ScanIsSpace(data[p])) p++;
  size_t len = p - pos;
  if (len == 0 || len >= cap) return false;
  memcpy(out, data + pos, len);
  out[len] = 0;
  pos = p;
  return true;
}

bool TextScan::Char(char* out) {
  SkipSpace();
  if (pos >= end) return false;
  *out = static_cast<char>(data[pos++]);
  return true;
}

bool TextScan::Bytes(void* out, size_t n) {
  if (end - pos < n) return false;
  memcpy(out, data + pos, n);
  pos += n;
  return true;
}
