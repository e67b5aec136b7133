// The console device as ANSI.SYS over the BIOS teletype handled what reached it: control bytes,
// ESC[ sequences, and every other byte a CP437 glyph. A line feed only moves down: turning '\n'
// into CR LF was the text-mode stream's business, above this layer.
//
// The parser keeps no buffer: a sequence is at most kMaxParams numbers saturating at kMaxValue,
// so any run of bytes costs constant memory. Sequences ANSI.SYS did not know (private markers,
// intermediates, unknown finals) are dropped whole; a byte that cannot be part of a sequence
// ends it and is then handled as ordinary output.
#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/console_internal.h"

namespace {
ConsoleGrid& g = console_grid;

enum Class : uint8_t { kGlyph, kNul, kCr, kLf, kBs, kTab, kBel, kEsc };

constexpr std::array<uint8_t, 256> MakeClasses() {
  std::array<uint8_t, 256> c{};  // kGlyph
  c[0x00] = kNul;
  c[0x07] = kBel;
  c[0x08] = kBs;
  c[0x09] = kTab;
  c[0x0A] = kLf;
  c[0x0D] = kCr;
  c[0x1B] = kEsc;
  return c;
}
constexpr std::array<uint8_t, 256> kClass = MakeClasses();

// ANSI colour number -> PC colour bits (the PC puts blue in bit 0, red in bit 2).
constexpr uint8_t kAnsiToPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr int kMaxParams = 16;
constexpr int kMaxValue = 9999;

enum State : uint8_t { kGround, kEscape, kEscIntermediate, kCsi };

struct Parser {
  State state;
  bool foreign;  // private marker, sub-parameter or intermediate: not an ANSI.SYS sequence
  int n;         // index of the parameter being read (kMaxParams once they are full)
  int param[kMaxParams];
} p;

int Param(int i, int dflt) {
  int v = i <= p.n && i < kMaxParams ? p.param[i] : 0;
  return v == 0 ? dflt : v;
}

void Sgr(int v) {
  uint8_t& a = g.attr;
  if (v == 0) {
    a = 7;
    g.reversed = false;
  } else if (v == 1) {
    a |= 0x08;
  } else if (v == 5) {
    a |= 0x80;
  } else if (v == 7) {
    if (!g.reversed) a = (a & 0x88) | ((a & 0x07) << 4) | ((a >> 4) & 0x07);
    g.reversed = true;
  } else if (v == 8) {
    a = (a & 0xF0) | ((a >> 4) & 0x07);
  } else if (v >= 30 && v <= 37) {
    a = (a & 0xF8) | kAnsiToPc[v - 30];
  } else if (v >= 40 && v <= 47) {
    a = (a & 0x8F) | (kAnsiToPc[v - 40] << 4);
  }
}

void (*reply_sink)(const char* data, size_t len) = nullptr;

void ReportCursor() {
  char reply[32];
  const int n = snprintf(reply, sizeof reply, "\x1b[%d;%dR", g.y + 1, g.x + 1);
  if (reply_sink && n > 0) reply_sink(reply, static_cast<size_t>(n));
}

void EraseDisplay(int how) {
  if (how == 2) {
    clrscr();
  } else if (how == 0) {
    ConsoleGridErase(g.y, g.x, kConsoleCols);
    for (int y = g.y + 1; y < g.rows; ++y) ConsoleGridErase(y, 0, kConsoleCols);
  } else if (how == 1) {
    for (int y = 0; y < g.y; ++y) ConsoleGridErase(y, 0, kConsoleCols);
    ConsoleGridErase(g.y, 0, g.x + 1);
  }
}

void EraseLine(int how) {
  if (how == 0) ConsoleGridErase(g.y, g.x, kConsoleCols);
  if (how == 1) ConsoleGridErase(g.y, 0, g.x + 1);
  if (how == 2) ConsoleGridErase(g.y, 0, kConsoleCols);
}

void Dispatch(uint8_t final) {
  if (p.foreign) return;
  const int last_row = g.rows - 1, last_col = kConsoleCols - 1;
  switch (final) {
    case 'H':
    case 'f':
      gotoxy(Param(1, 1), Param(0, 1));
      break;
    case 'A':
      g.y = std::max(0, g.y - Param(0, 1));
      break;
    case 'B':
      g.y = std::min(last_row, g.y + Param(0, 1));
      break;
    case 'C':
      g.x = std::min(last_col, g.x + Param(0, 1));
      break;
    case 'D':
      g.x = std::max(0, g.x - Param(0, 1));
      break;
    case 'J':
      EraseDisplay(Param(0, 0));
      break;
    case 'K':
      EraseLine(Param(0, 0));
      break;
    case 'm':
      for (int i = 0; i <= p.n && i < kMaxParams; ++i) Sgr(p.param[i]);
      break;
    case 's':
      g.saved_x = g.x;
      g.saved_y = g.y;
      break;
    case 'u':
      g.x = g.saved_x;
      g.y = std::min(g.saved_y, last_row);
      break;
    case 'n':
      if (Param(0, 0) == 6) ReportCursor();
      break;
    default:
      break;
  }
}

void StartCsi() {
  p.state = kCsi;
  p.foreign = false;
  p.n = 0;
  for (int& v : p.param) v = 0;
}

// DOS expanded a tab into blanks up to the next multiple of 8 before the device saw it.
void TabForward() {
  static const uint8_t kSpace = ' ';
  do ConsoleGridPutRun(&kSpace, 1);
  while (g.x % 8 != 0);
}

void Control(uint8_t c) {
  switch (kClass[c]) {
    case kCr:
      g.x = 0;
      break;
    case kLf:
      ConsoleGridLineFeed();
      break;
    case kBs:
      if (g.x > 0) --g.x;
      break;
    case kTab:
      TabForward();
      break;
    case kBel:
      g.bell = true;
      break;
    case kEsc:
      p.state = kEscape;
      break;
    default:
      break;  // NUL
  }
}

// One byte of a sequence; returns false when the byte ended it without belonging to it.
bool SequenceByte(uint8_t c) {
  if (c < 0x20 || c > 0x7E) {
    p.state = kGround;
    return false;
  }
  switch (p.state) {
    case kEscape:
      if (c == '[')
        StartCsi();
      else if (c < 0x30)
        p.state = kEscIntermediate;
      else
        p.state = kGround;  // a two-byte escape: ignored
      return true;
    case kEscIntermediate:
      if (c >= 0x30) p.state = kGround;
      return true;
    default:
      break;
  }
  if (c >= '0' && c <= '9') {
    if (p.n < kMaxParams) p.param[p.n] = std::min(p.param[p.n] * 10 + (c - '0'), kMaxValue);
  } else if (c == ';') {
    if (p.n < kMaxParams) ++p.n;
  } else if (c < 0x40) {
    p.foreign = true;  // ':', '<' '=' '>' '?', or an intermediate
  } else {
    p.state = kGround;
    Dispatch(c);
  }
  return true;
}
}  // namespace

void ConsoleParserReset() {
  p.state = kGround;
}

void ConsoleWrite(const char* data, size_t len) {
  const uint8_t* s = reinterpret_cast<const uint8_t*>(data);
  const uint8_t* end = s + len;
  // The game's stream comes a byte at a time, and most bytes are plain glyphs.
  if (len == 1 && p.state == kGround && kClass[*s] == kGlyph && !console_last_words_on) {
    ConsoleGridPutGlyph(*s);
    return;
  }
  if (console_last_words_on)
    for (size_t i = 0; i < len; ++i) ConsoleLastWordsByte(s[i]);
  while (s < end) {
    if (p.state != kGround) {
      if (SequenceByte(*s)) {
        ++s;
        continue;
      }
    }
    const uint8_t* run = s;
    while (s < end && kClass[*s] == kGlyph) ++s;
    if (s > run) ConsoleGridPutRun(run, static_cast<size_t>(s - run));
    if (s < end) Control(*s++);
  }
}

void ConsoleSetReplySink(void (*sink)(const char* data, size_t len)) {
  reply_sink = sink;
}

void ConsolePutc(char c) {
  ConsoleWrite(&c, 1);
}

void ConsolePuts(const char* text) {
  size_t n = 0;
  while (text[n]) ++n;
  ConsoleWrite(text, n);
}
