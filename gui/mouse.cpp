// The mouse driver's calls over the pointing device, and the click poll.
#include "gui/mouse.h"

#include "gui/textout.h"
#include "platform/console.h"
#include "platform/mousedev.h"
#include "platform/waitinput.h"

// Presents the pointing device as a mouse driver whose calls answer in static records. mPos and
// mReleased share one record, so either overwrites the other's result, and both copy it to the
// view that cursor points at; cursor is null until one of them has run. ButtonClick polls through
// mReleased and leaves the place in MouseX and MouseY, and WaitKeyOrClick repeats that poll.
int16_t MouseX, MouseY;
int16_t mHideOn;
resetRec* theMouse;
void* mouse;
mLoc* cursor;
const char MouseType[6][8] = {"Invalid", "Bus", "Serial", "InPort", "PS/2", "HP"};

namespace {
resetRec reset_rec;
locRec loc_rec;
mInfo info_rec;
mLoc loc_view;

void View(const locRec& r) {
  loc_view.button = r.buttonStatus;
  loc_view.count = r.opCount;
  loc_view.x_pos = r.column;
  loc_view.y_pos = r.row;
  cursor = &loc_view;
}
}  // namespace

resetRec* mReset() {
  reset_rec.exists = MouseDevPresent() ? -1 : 0;
  reset_rec.nButtons = reset_rec.exists ? 2 : 0;
  if (reset_rec.exists) MouseDevReset();
  return &reset_rec;
}

void mShow() { MouseDevShow(); }
void mHide() { MouseDevHide(); }

locRec* mPos() {
  int x, y;
  MouseDevPos(&x, &y);
  loc_rec.buttonStatus = static_cast<int16_t>(MouseDevHeld());
  loc_rec.column = static_cast<int16_t>(x);
  loc_rec.row = static_cast<int16_t>(y);
  View(loc_rec);
  return &loc_rec;
}

void mMove(int newCol, int newRow) { MouseDevWarp(newCol, newRow); }

locRec* mReleased(int button) {
  int x, y;
  loc_rec.opCount = static_cast<int16_t>(MouseDevReleased(button, &x, &y));
  loc_rec.buttonStatus = static_cast<int16_t>(MouseDevHeld());
  loc_rec.column = static_cast<int16_t>(x);
  loc_rec.row = static_cast<int16_t>(y);
  View(loc_rec);
  return &loc_rec;
}

// Each call changes one axis of the driver's range and keeps the other.
void mColRange(int hmin, int hmax) {
  int ymin, ymax;
  MouseDevRangeOf(nullptr, nullptr, &ymin, &ymax);
  MouseDevRange(hmin, hmax, ymin, ymax);
}

void mRowRange(int vmin, int vmax) {
  int xmin, xmax;
  MouseDevRangeOf(&xmin, &xmax, nullptr, nullptr);
  MouseDevRange(xmin, xmax, vmin, vmax);
}

mInfo* mInformation() {
  info_rec.Type = MouseDevPresent() ? 4 : 0;
  info_rec.MajorVers = 1;
  info_rec.MinorVers = 0;
  info_rec.Irq = 0;
  return &info_rec;
}

void mView(int Left, int Top, int Right, int Bottom) {
  mColRange(Left, Right);
  mRowRange(Top, Bottom);
}

void* Mouseinit(int /*Swap*/) {
  theMouse = mReset();
  if (!theMouse->exists) {
    // 46 is the length of the text with its newline and has to change with it.
    StdoutWrite("Mouse not active.  Press any key to continue.\n", 46);
    getch();
    return nullptr;
  }
  ConsoleMouseReporting(true);
  mShow();
  return theMouse;
}

// Button 1 is asked only when button 0 reports no release. MouseX and MouseY are overwritten by a
// poll without a click too, so they mark a click only after a result of 1.
int ButtonClick() {
  locRec* r = mReleased(0);
  MouseX = r->column;
  MouseY = r->row;
  if (r->opCount != 0) return 1;
  r = mReleased(1);
  MouseX = r->column;
  MouseY = r->row;
  return r->opCount != 0;
}

bool WaitKeyOrClick() {
  for (;;) {
    if (ButtonClick()) return false;
    if (kbhit()) return true;
    WaitInput(20);
  }
}

void HideMouse() {
  mHide();
  mHideOn = 1;
}

void MouseReset() {
  MouseX = MouseY = 0;
  mHideOn = 0;
  theMouse = nullptr;
  mouse = nullptr;
  cursor = nullptr;
  MouseDevFreeRange();
}
