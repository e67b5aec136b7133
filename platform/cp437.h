// Code page 437, the PC's character set, to Unicode and UTF-8 for the host terminal.
#pragma once
#include <cstdint>

struct Cp437Utf8Seq {
  char bytes[3];
  uint8_t len;  // 1 to 3
};

uint16_t Cp437ToUnicode(uint8_t c);
const Cp437Utf8Seq& Cp437Utf8(uint8_t c);
// The PC code for a character typed on the host: ASCII as itself, else a code from 0x80 up;
// -1 when the PC had no such character.
int UnicodeToCp437(uint32_t u);
