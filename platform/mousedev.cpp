// The pointing device as the mouse driver kept it: per button the releases since the last
// query and where the last one was, the held buttons, the pointer's position inside its range,
// and the show counter (show raises it to at most 1, hide lowers it without limit, > 0 shows).
// A range the program sets also confines the real pointer, until its window goes.
//
// The default range covers the 640x480 graphics screen, which contains the text screen's
// 640x200 (or 640x240) virtual pixels, so clicks from either reach the program unclamped.
#include "platform/mousedev.h"

#include <algorithm>
#include <utility>

namespace {
struct Release {
  int count, x, y;
};

struct MouseState {
  bool present;
  Release released[2];
  int held;
  int shown;
  int x, y;
  int xmin, xmax, ymin, ymax;
  bool warp;      // a move by the program that the pointer's source has not made yet
  bool confined;  // the program set the range
  int lowest;     // the show counter's low-water mark
};

constexpr MouseState kReset = {false, {}, 0, 0, 320, 96, 0, 639, 0, 479, false, false, 0};
MouseState m = kReset;

bool ValidButton(int b) {
  return b == 0 || b == 1;
}

void Place(int x, int y) {
  m.x = std::clamp(x, m.xmin, m.xmax);
  m.y = std::clamp(y, m.ymin, m.ymax);
}
}  // namespace

void MouseDevReset() {
  const bool present = m.present;
  m = kReset;
  m.present = present;
}

bool MouseDevPresent() {
  return m.present;
}
void MouseDevSetPresent(bool present) {
  m.present = present;
}

void MouseDevEvent(int button, bool pressed, int x, int y) {
  Place(x, y);
  if (!ValidButton(button)) return;
  const int bit = 1 << button;
  if (pressed) {
    m.held |= bit;
    return;
  }
  m.held &= ~bit;
  Release& r = m.released[button];
  ++r.count;
  r.x = m.x;
  r.y = m.y;
}

int MouseDevHeld() {
  return m.held;
}

int MouseDevReleased(int button, int* x, int* y) {
  if (!ValidButton(button)) return 0;
  Release& r = m.released[button];
  if (x) *x = r.x;
  if (y) *y = r.y;
  return std::exchange(r.count, 0);
}

void MouseDevPos(int* x, int* y) {
  if (x) *x = m.x;
  if (y) *y = m.y;
}

void MouseDevMove(int x, int y) {
  Place(x, y);
}

void MouseDevWarp(int x, int y) {
  Place(x, y);
  m.warp = true;
}

bool MouseDevTakeWarp(int* x, int* y) {
  if (x) *x = m.x;
  if (y) *y = m.y;
  return std::exchange(m.warp, false);
}

void MouseDevShow() {
  if (m.shown < 1) ++m.shown;
}
void MouseDevHide() {
  --m.shown;
  m.lowest = std::min(m.lowest, m.shown);
}
int MouseDevShown() {
  return m.shown;
}

void MouseDevRange(int xmin, int xmax, int ymin, int ymax) {
  if (xmin > xmax) std::swap(xmin, xmax);
  if (ymin > ymax) std::swap(ymin, ymax);
  m.xmin = xmin;
  m.xmax = xmax;
  m.ymin = ymin;
  m.ymax = ymax;
  m.confined = true;
  Place(m.x, m.y);
}

bool MouseDevRangeOf(int* xmin, int* xmax, int* ymin, int* ymax) {
  if (xmin) *xmin = m.xmin;
  if (xmax) *xmax = m.xmax;
  if (ymin) *ymin = m.ymin;
  if (ymax) *ymax = m.ymax;
  return m.confined;
}

void MouseDevFreeRange() {
  m.xmin = kReset.xmin, m.xmax = kReset.xmax, m.ymin = kReset.ymin, m.ymax = kReset.ymax;
  m.confined = false;
}

int MouseDevLowestShown() {
  return std::exchange(m.lowest, m.shown);
}
