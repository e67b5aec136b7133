// PARMRK decoding as a three-state machine.
#include "platform/line_parmrk.h"

// Turns marked input into data and status pairs one byte at a time, with state_ carrying an
// unfinished FF or FF 00 over to the next call. A pending overrun lands on the first entry emitted
// and is then cleared.
void ParmrkDecoder::Emit(uint8_t c, uint8_t lsr, LineByte* out, size_t* count) {
  if (overrun_) {
    lsr |= kLsrOverrun;
    overrun_ = false;
  }
  out[(*count)++] = LineByte{c, static_cast<uint8_t>(kLsrIdle | lsr)};
}

size_t ParmrkDecoder::Decode(const uint8_t* in, size_t n, LineByte* out) {
  size_t count = 0;
  for (size_t i = 0; i < n; i++) {
    uint8_t c = in[i];
    switch (state_) {
      case kData:
        if (c == 0xFF) {
          state_ = kAfterFF;
        } else {
          Emit(c, 0, out, &count);
        }
        break;
      case kAfterFF:
        if (c == 0xFF) {
          Emit(0xFF, 0, out, &count);
          state_ = kData;
        } else if (c == 0x00) {
          state_ = kAfterFF00;
        } else {
          // Not a marker the kernel writes; keep both bytes rather than lose one.
          Emit(0xFF, 0, out, &count);
          Emit(c, 0, out, &count);
          state_ = kData;
        }
        break;
      case kAfterFF00:
        if (c == 0x00) {
          Emit(0, kLsrBreak, out, &count);
        } else {
          // FF 00 41 gives one entry, 41, flagged as a parity error with parity on and as framing
          // otherwise.
          Emit(c, parity_ ? kLsrParity : kLsrFraming, out, &count);
        }
        state_ = kData;
        break;
    }
  }
  return count;
}
