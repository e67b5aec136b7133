// Decoder of the kernel's marked input (PARMRK) into bytes with an 8250 line status.
//
//   FF FF    a data byte FF
//   FF 00 00 a break: byte 0 with the break bit
//   FF 00 x  x received with a parity error (framing when the line has no parity)
//
// A marked sequence may be split across reads: the decoder keeps its place between calls. An
// overrun reported by the driver's counters marks the next byte decoded.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/line.h"

class ParmrkDecoder {
 public:
  // The kernel cannot tell parity from framing errors; with no parity only framing can occur.
  explicit ParmrkDecoder(bool parity = false) : parity_(parity) {}
  void SetParity(bool parity) { parity_ = parity; }
  void MarkOverrun() { overrun_ = true; }
  // Decodes n raw bytes into out, which must hold n + 1 entries (an FF left from the previous
  // call followed by a byte that is no marker yields two). Returns the number of entries.
  size_t Decode(const uint8_t* in, size_t n, LineByte* out);

 private:
  enum State { kData, kAfterFF, kAfterFF00 };
  void Emit(uint8_t c, uint8_t lsr, LineByte* out, size_t* count);
  State state_ = kData;
  bool parity_;
  bool overrun_ = false;
};
