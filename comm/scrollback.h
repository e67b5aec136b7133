// The scroll-back buffer: every displayed byte of the game's stream in a flat ring, paged with
// the cursor keys, saved to and restored from "scroll.txt".
#pragma once
#include <cstdint>

extern uint8_t* ScrollBuffer;
extern uint16_t ScrollIndex;
extern uint16_t Pointer;
extern int16_t ScrollingOn;
extern char* ScrollLine;

// Allocates ScrollLength + 1 bytes filled with 0xFF; false when there is no memory.
bool ScrollAllocate();
void ScrollFree();
void ScrollStore(uint8_t c);  // as the receiver stores each displayed byte
void PageUp();
void PageDown();
void ArrowUp();
void ArrowDown();
void ScrollHome();
void ScrollEnd();
void FillScreen(uint16_t From);
void SaveScroll();
void RestoreScroll();
void ScrollReset();
