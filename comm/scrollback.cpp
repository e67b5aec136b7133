// The scroll-back buffer. ScrollBuffer holds ScrollLength + 1 bytes; ScrollIndex is where the
// next byte goes and wraps to 0 at ScrollLength; 0xFF marks bytes never written. Line bounds are
// found only when the player scrolls, so storing a byte costs one write.
//
// The view's Pointer walks the ring 0 .. ScrollLength - 1, and every walk ends where it meets
// the newest text. A backspace at 0 leaves ScrollIndex at ScrollLength, a place the walks never
// reach; there the view takes the newest text to end at 0, where the byte after next goes.
#include "comm/scrollback.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "db/settings.h"
#include "gui/terminal.h"
#include "gui/textout.h"
#include "platform/console.h"

uint8_t* ScrollBuffer;
uint16_t ScrollIndex;
uint16_t Pointer;
int16_t ScrollingOn;
static char scroll_line[1025];
char* ScrollLine = scroll_line;

namespace {

bool Usable() { return ScrollBuffer && ScrollLength > 0; }

// Where the walks stop: ScrollIndex, brought into the ring.
uint16_t Newest() {
  return ScrollIndex < ScrollLength ? ScrollIndex : 0;
}

void StepBack() { Pointer = Pointer == 0 ? ScrollLength - 1 : Pointer - 1; }
void StepForward() {
  Pointer++;
  if (Pointer >= ScrollLength) Pointer = 0;
}

// Returns false when the oldest text was reached.
bool LineBack() {
  StepBack();
  while (ScrollBuffer[Pointer] != '\n' && Pointer != Newest()) StepBack();
  return Pointer != Newest();
}

bool LineForward() {
  StepForward();
  while (ScrollBuffer[Pointer] != '\n' && Pointer != Newest()) StepForward();
  return Pointer != Newest();
}

void LinesBack(int n) {
  for (int k = 0; k < n; k++)
    if (!LineBack()) break;
}

void EnterScrollMode() {
  if (ScrollingOn) return;
  ScrollingOn = 1;
  Pointer = Newest();
  StepBack();
  LinesBack(CrtMax);
}

}  // namespace

bool ScrollAllocate() {
  ScrollFree();
  ScrollBuffer = new (std::nothrow) uint8_t[ScrollLength + 1u];
  if (!ScrollBuffer) return false;
  memset(ScrollBuffer, 0xFF, ScrollLength + 1u);
  ScrollIndex = 0;
  return true;
}

void ScrollFree() {
  delete[] ScrollBuffer;
  ScrollBuffer = nullptr;
}

void ScrollStore(uint8_t c) {
  if (!Usable()) return;
  if (c == '\b') {
    ScrollIndex = ScrollIndex == 0 ? ScrollLength : ScrollIndex - 1;
    return;
  }
  ScrollBuffer[ScrollIndex] = c;
  if (++ScrollIndex >= ScrollLength) ScrollIndex = 0;
}

void PageUp() {
  if (!Usable()) return;
  EnterScrollMode();
  if (Pointer == Newest()) return;
  LinesBack(CrtMax);
  FillScreen(Pointer);
}

void ArrowUp() {
  if (!Usable()) return;
  EnterScrollMode();
  if (Pointer == Newest()) return;
  LinesBack(1);
  FillScreen(Pointer);
}

static void LinesDown(int n) {
  if (!Usable() || !ScrollingOn) return;
  for (int k = 0; k < n; k++) {
    if (!LineForward()) {
      ScrollingOn = 0;
      return;
    }
  }
  FillScreen(Pointer);
}

void PageDown() { LinesDown(CrtMax); }
void ArrowDown() { LinesDown(1); }

void ScrollHome() {
  if (!Usable()) return;
  ScrollingOn = 1;
  Pointer = ScrollBuffer[Newest()] == 0xFF ? 0 : Newest();
  FillScreen(Pointer);
}

void ScrollEnd() {
  if (!Usable()) return;
  ScrollingOn = 1;
  Pointer = Newest();
  StepBack();
  LinesBack(CrtMax);
  FillScreen(Pointer);
  ScrollingOn = 0;
}

void FillScreen(uint16_t From) {
  if (!Usable()) return;
  clrscr();
  uint16_t saved = Pointer;
  Pointer = From;
  bool end = false;
  for (int row = 1; row <= CrtMax && !end; row++) {
    size_t n = 0;
    for (;;) {
      StepForward();
      if (Pointer == Newest()) {
        end = true;
        break;
      }
      uint8_t b = ScrollBuffer[Pointer];
      if (b == '\n') break;
      // Never-written bytes of a buffer that has not wrapped are not text.
      if (b != 0xFF && n < 1024) ScrollLine[n++] = static_cast<char>(b);
    }
    ScrollLine[n] = 0;
    gotoxy(1, row);
    if (!strstr(ScrollLine, "[2J")) ConsoleWrite(ScrollLine, n);
  }
  Pointer = saved;
}

void SaveScroll() {
  FILE* f = fopen("scroll.txt", "wb");
  if (!f) {
    Puts("Unable to open scroll file");
    return;
  }
  uint8_t head[2] = {static_cast<uint8_t>(ScrollIndex & 0xFF),
                     static_cast<uint8_t>(ScrollIndex >> 8)};
  bool ok = fwrite(head, 1, 2, f) == 2;
  if (ScrollBuffer) ok = ok && fwrite(ScrollBuffer, 1, ScrollLength + 1u, f) == ScrollLength + 1u;
  ok = (fclose(f) == 0) && ok;
  if (!ok) Puts("Unable to write scroll file");
}

void RestoreScroll() {
  FILE* f = fopen("scroll.txt", "rb");
  if (!f) {
    Puts("Unable to open scroll file");
    return;
  }
  // A file saved with another buffer size could put the index outside this buffer: refuse it.
  uint8_t head[2];
  bool ok = ScrollBuffer && fread(head, 1, 2, f) == 2;
  uint16_t index = ok ? static_cast<uint16_t>(head[0] | head[1] << 8) : 0;
  ok = ok && index <= ScrollLength;
  uint8_t* data = ok ? new (std::nothrow) uint8_t[ScrollLength + 2u] : nullptr;
  ok = data && fread(data, 1, ScrollLength + 2u, f) == ScrollLength + 1u;
  fclose(f);
  if (ok) {
    memcpy(ScrollBuffer, data, ScrollLength + 1u);
    ScrollIndex = index;
    ScrollingOn = 0;
  } else {
    Puts("Scroll file does not fit this scroll back buffer");
  }
  delete[] data;
}

void ScrollReset() {
  ScrollFree();
  ScrollIndex = Pointer = 0;
  ScrollingOn = 0;
}
