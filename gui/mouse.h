// The mouse driver calls and the click poll. The driver's results come back in static records
// that the next call of the same function overwrites.
#pragma once
#include <cstdint>

struct resetRec {
  int16_t exists;
  int16_t nButtons;
};
struct locRec {
  int16_t buttonStatus;
  int16_t opCount;
  int16_t column;
  int16_t row;
};
struct mInfo {
  int16_t Type, MajorVers, MinorVers, Irq;
};
struct mLoc {
  int16_t button, count, x_pos, y_pos;
  int16_t spare[10];
};

extern int16_t MouseX, MouseY;
extern int16_t mHideOn;
extern resetRec* theMouse;
extern void* mouse;  // what Mouseinit returned
extern mLoc* cursor;
extern const char MouseType[6][8];

resetRec* mReset();
void mShow();
void mHide();
locRec* mPos();
void mMove(int newCol, int newRow);
locRec* mReleased(int button);
void mColRange(int hmin, int hmax);
void mRowRange(int vmin, int vmax);
mInfo* mInformation();
void mView(int Left, int Top, int Right, int Bottom);
void* Mouseinit(int Swap);
int ButtonClick();
// Waits for a key (true; it stays queued) or a click (false, with MouseX and MouseY set),
// whichever comes first; the click is polled first, as the main loop does.
bool WaitKeyOrClick();
void HideMouse();
void MouseReset();
