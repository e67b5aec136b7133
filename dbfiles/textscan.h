// A cursor over the bytes of a file that reads the text parts of the program's formats the way
// the run time's formatted input does: numbers and words skip the whitespace before them, a
// width limits a number's characters, and the cursor never passes the end (or a limit set
// before it).
#pragma once
#include <cstddef>
#include <cstdint>

struct TextScan {
  const uint8_t* data;
  size_t end;  // reads stop here (the file's length, or less)
  size_t pos;

  TextScan(const uint8_t* d, size_t n) : data(d), end(n), pos(0) {}

  void SkipSpace();
  // A decimal number with an optional sign, at most width characters after the whitespace (0:
  // no limit). Saturates far beyond any 32-bit value, so callers can range-check.
  bool Number(int64_t* value, int width = 0);
  // A word of non-whitespace characters. Fails when it is longer than cap - 1.
  bool Word(char* out, size_t cap);
  // One character after the whitespace.
  bool Char(char* out);
  // n raw bytes.
  bool Bytes(void* out, size_t n);
  bool AtEnd() const { return pos >= end; }
};

inline bool ScanIsSpace(uint8_t c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// Little-endian 16-bit values of the binary parts.
inline uint16_t LoadU16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}
