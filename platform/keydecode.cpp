// Decodes what the xterm family and the linux console send for keys: CSI and SS3 sequences
// through tables, SGR (1006) and X10 mouse reports, UTF-8 typed characters mapped back to the
// PC's character set. A sequence that is not a key is swallowed whole; a byte that cannot
// continue one ends it and is decoded afresh. Only a lone ESC waits on the clock: once ESC [ or
// ESC O has come, the rest is awaited however it is split across reads.
#include "platform/keydecode.h"

#include <algorithm>

#include "platform/console.h"
#include "platform/cp437.h"

namespace {
constexpr int kMaxValue = 9999;

struct LetterKey {
  char final;
  int scan;
};
// CSI <modifiers> letter, and SS3 letter.
constexpr LetterKey kCsiLetters[] = {
    {'A', kScanUp},  {'B', kScanDown}, {'C', kScanRight}, {'D', kScanLeft}, {'H', kScanHome},
    {'F', kScanEnd}, {'P', kScanF1},   {'Q', kScanF2},    {'R', kScanF3},   {'S', kScanF4},
};
constexpr LetterKey kSs3Letters[] = {
    {'P', kScanF1},   {'Q', kScanF2},    {'R', kScanF3},   {'S', kScanF4},   {'A', kScanUp},
    {'B', kScanDown}, {'C', kScanRight}, {'D', kScanLeft}, {'H', kScanHome}, {'F', kScanEnd},
};
// The linux console's ESC [ [ A..E.
constexpr LetterKey kLinuxLetters[] = {
    {'A', kScanF1}, {'B', kScanF2}, {'C', kScanF3}, {'D', kScanF4}, {'E', kScanF5},
};

struct TildeKey {
  int number;
  int scan;
};
// CSI number <;modifiers> ~
constexpr TildeKey kTildeKeys[] = {
    {1, kScanHome}, {2, kScanIns}, {3, kScanDel}, {4, kScanEnd}, {5, kScanPgUp}, {6, kScanPgDn},
    {7, kScanHome}, {8, kScanEnd}, {11, kScanF1}, {12, kScanF2}, {13, kScanF3},  {14, kScanF4},
    {15, kScanF5},  {17, kScanF6}, {18, kScanF7}, {19, kScanF8}, {20, kScanF9},  {21, kScanF10},
};

template <size_t N>
int FindLetter(const LetterKey (&table)[N], uint8_t final) {
  for (const LetterKey& k : table)
    if (k.final == final) return k.scan;
  return 0;
}

int FindTilde(int number) {
  for (const TildeKey& k : kTildeKeys)
    if (k.number == number) return k.scan;
  return 0;
}

bool IsFinal(uint8_t c) {
  return c >= 0x40 && c <= 0x7E;
}
}  // namespace

void KeyDecoder::Reset() {
  state_ = kGround;
  x10_button_ = -1;
}

void KeyDecoder::Feed(const uint8_t* data, size_t len, int64_t now_ms) {
  Tick(now_ms);
  now_ = now_ms;
  for (size_t i = 0; i < len; ++i) Step(data[i]);
}

void KeyDecoder::Tick(int64_t now_ms) {
  if (state_ == kEsc && now_ms - esc_at_ >= kEscWaitMs) {
    state_ = kGround;
    Key(27);
  }
}

int KeyDecoder::PendingMs(int64_t now_ms) const {
  if (state_ != kEsc) return -1;
  return static_cast<int>(std::max<int64_t>(0, kEscWaitMs - (now_ms - esc_at_)));
}

void KeyDecoder::Step(uint8_t c) {
  switch (state_) {
    case kGround:
      Ground(c);
      break;
    case kEsc:
      Escape(c);
      break;
    case kCsi:
      Csi(c);
      break;
    case kSs3:
      Ss3(c);
      break;
    case kLinuxF:
      LinuxF(c);
      break;
    case kX10:
      X10(c);
      break;
    case kUtf8:
      Utf8(c);
      break;
  }
}

void KeyDecoder::Ground(uint8_t c) {
  if (c == 0x1B) {
    state_ = kEsc;
    esc_at_ = now_;
  } else if (c < 0x80) {
    Key(c == 0x7F ? 8 : c);
  } else if (c >= 0xC2 && c <= 0xF4) {
    utf8_need_ = c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    utf8_ = c & (0x3F >> utf8_need_);
    state_ = kUtf8;
  }  // other bytes cannot begin a character: dropped
}

// ESC followed by anything but [ or O is the ESC key and then that byte (Alt+key on xterm).
void KeyDecoder::Escape(uint8_t c) {
  if (c == '[') {
    StartCsi();
  } else if (c == 'O') {
    state_ = kSs3;
  } else {
    state_ = kGround;
    Key(27);
    Ground(c);
  }
}

void KeyDecoder::StartCsi() {
  state_ = kCsi;
  std::fill(param_, param_ + kMaxParams, 0);
  n_ = 0;
  csi_len_ = 0;
  marker_ = 0;
  foreign_ = false;
}

void KeyDecoder::Csi(uint8_t c) {
  const int pos = csi_len_++;
  if (c < 0x20 || c > 0x7E) {  // cannot be part of a sequence
    state_ = kGround;
    Ground(c);
  } else if (pos == 0 && c == '[') {
    state_ = kLinuxF;
  } else if (c >= '0' && c <= '9') {
    if (n_ < kMaxParams) param_[n_] = std::min(param_[n_] * 10 + (c - '0'), kMaxValue);
  } else if (c == ';' || c == ':') {
    if (n_ < kMaxParams) ++n_;
  } else if (c >= '<' && c <= '?') {
    if (pos == 0)
      marker_ = static_cast<char>(c);
    else
      foreign_ = true;
  } else if (c < 0x30) {
    foreign_ = true;  // intermediate
  } else {
    state_ = kGround;
    CsiFinal(c);
  }
}

void KeyDecoder::CsiFinal(uint8_t final) {
  if (foreign_) return;
  if (marker_ == '<') {
    if ((final == 'M' || final == 'm') && n_ >= 2)
      Mouse(param_[0], final == 'M', param_[1], param_[2]);
    return;
  }
  if (marker_) return;
  if (final == 'M' && csi_len_ == 1) {  // X10 report: three raw bytes follow
    state_ = kX10;
    x10_n_ = 0;
    return;
  }
  if (final == '~')
    Extended(FindTilde(param_[0]));
  else
    Extended(FindLetter(kCsiLetters, final));
}

void KeyDecoder::Ss3(uint8_t c) {
  if (IsFinal(c)) {
    state_ = kGround;
    Extended(FindLetter(kSs3Letters, c));
  } else if (c < 0x20 || c > 0x7E) {
    state_ = kGround;
    Ground(c);
  }  // parameter bytes (some terminals put modifiers here): skipped
}

void KeyDecoder::LinuxF(uint8_t c) {
  state_ = kGround;
  if (c < 0x20 || c > 0x7E)
    Ground(c);
  else
    Extended(FindLetter(kLinuxLetters, c));
}

void KeyDecoder::X10(uint8_t c) {
  x10_[x10_n_++] = c;
  if (x10_n_ < 3) return;
  state_ = kGround;
  const int code = x10_[0] - 32, col = x10_[1] - 32, row = x10_[2] - 32;
  if (code & (32 | 64)) return;  // motion, wheel
  if ((code & 3) == 3) {
    if (x10_button_ >= 0) Mouse(x10_button_, false, col, row);
    x10_button_ = -1;
  } else {
    x10_button_ = code & 3;
    Mouse(x10_button_, true, col, row);
  }
}

void KeyDecoder::Utf8(uint8_t c) {
  if ((c & 0xC0) != 0x80) {
    state_ = kGround;
    Ground(c);
    return;
  }
  utf8_ = (utf8_ << 6) | (c & 0x3F);
  if (--utf8_need_ > 0) return;
  state_ = kGround;
  int pc = UnicodeToCp437(utf8_);
  if (pc >= 0x80) Key(static_cast<uint8_t>(pc));
}

void KeyDecoder::Extended(int scan) {
  if (scan == 0) return;  // not a key the PC had: swallowed
  Key(0);
  Key(static_cast<uint8_t>(scan));
}

// Button codes as the terminal reports them: 0 left, 1 middle, 2 right, +32 motion, +64 wheel.
void KeyDecoder::Mouse(int button_code, bool pressed, int col, int row) {
  if (button_code & (32 | 64 | 128)) return;
  const int b = button_code & 3;
  if (b != 0 && b != 2) return;
  sink_.mouse(sink_.ctx, b == 0 ? 0 : 1, pressed, std::max(col, 1), std::max(row, 1));
}
