// Receiving one character: show it, keep it in the scroll-back buffer and the capture file, and
// swallow ANSI sequences (shown and stored, but never captured or offered to the matchers).
#include <cstring>

#include "comm/async.h"
#include "comm/capture.h"
#include "comm/refusal.h"
#include "comm/scrollback.h"
#include "comm/stream.h"
#include "db/settings.h"
#include "gui/terminal.h"
#include "gui/textout.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/waitinput.h"

unsigned char ch;
int16_t Code;
int16_t LostChar, LostCount;
int16_t EchoOff;
void (*ReceiveTap)(char c);

namespace {

void Display(char c) {
  if (GuiModeOn) {
    if (c == '\n')
      CrtScroll();
    else
      PutChar(c);
  } else if (c == '\n') {
    ConsoleWrite("\r\n", 2);  // the text-mode stream's line end: a bare LF starts at column 1
  } else {
    ConsoleWrite(&c, 1);
  }
}

// The next character of an escape sequence. A sequence that stalls for a second may be given up
// with ESC, so a peer that stops half-way cannot hang the program; other keys typed meanwhile
// stay queued for the main loop.
bool SequenceChar(char* c) {
  int64_t start = ClockMs();
  for (;;) {
    int status = Async_Receive(Port, c);
    if (status != 0) {
      RefusalTaken();
      return true;
    }
    if (WaitAbandon() != Abandon::None) return false;
    if (ClockMs() - start >= 1000) {
      kbhit();  // brings the terminal's keys into the queue
      if (ConsoleTakeKey(27) || ConsoleInputExhausted()) return false;
    }
    WaitInput(10);
  }
}

int ReadSequence() {
  ZVAnsiOn = 1;
  char c;
  while (SequenceChar(&c)) {
    if (c == '\r' || c == '\n') return 0;
    if (!EchoOff) {
      if (GuiModeOn && c >= 'A' && c <= 'J') {
        EraseEol();
      } else if (GuiModeOn) {
        PutChar(c);
      } else {
        ConsoleWrite(&c, 1);
      }
      ScrollStore(static_cast<uint8_t>(c));
    }
    if (c >= 'A' && c != '[') return 0;
  }
  return 0;
}

}  // namespace

// What the game's window and scroll-back get of a character. False: a backspace in the window
// that the player did not type, which is dropped.
bool AsyncReceiveShown(char c) {
  if (GuiModeOn && c == '\b' && KbData != '\b') return false;
  Display(c);
  ScrollStore(static_cast<uint8_t>(c));
  return true;
}

// A character with a line error, one the ring lost before it, or the start of an escape
// sequence: the whole receipt in its order.
int AsyncReceiveUnusual(char c, int status) {
  if (!EchoOff) {
    if (GuiModeOn && c == '\b' && KbData != '\b') return 0;
    Display(c);
  }
  if (status != 1 && static_cast<uint8_t>(c) == 0xFF) {
    Puts("Buffer overrun.  Make comm buffer larger and/or turn off capture file.");
    getch();
    return 0;
  }
  if (status == 99) {
    LostChar = static_cast<uint8_t>(c);
    LostCount++;
  }
  if (!EchoOff) ScrollStore(static_cast<uint8_t>(c));
  if (c != 27) {
    CaptureChar(c);
    RefusalKeep(c);
    if (ReceiveTap) ReceiveTap(c);
    return 1;
  }
  return ReadSequence();
}

void StreamReset() {
  ch = 0;
  Code = 0;
  LostChar = LostCount = 0;
  EchoOff = 0;
  MoreIndex = 0;
  PressIndex = 0;
  RefusalReset();
  ReceiveTap = nullptr;
}
