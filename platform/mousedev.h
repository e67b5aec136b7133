// The pointing device behind the mouse driver calls: release counts per button, the position of
// the last press or release, the held buttons, a show/hide counter and the pointer's range.
// Fed by the console's decoded terminal clicks in text mode (and by the graphics window later);
// tests feed it directly.
#pragma once

void MouseDevReset();                // forgets counts and held buttons; pointer hidden
bool MouseDevPresent();              // a pointer source exists (a terminal or a window)
void MouseDevSetPresent(bool present);
void MouseDevEvent(int button, bool pressed, int x, int y);
int MouseDevHeld();                  // bit 0 left, bit 1 right
// Releases of the button since the last query of it (then reset), and where the last release was.
int MouseDevReleased(int button, int* x, int* y);
void MouseDevPos(int* x, int* y);
void MouseDevMove(int x, int y);      // the pointer moved (its source reports where)
// The program moves the pointer: placed as MouseDevMove does, and the move kept for the
// pointer's source to make (the window warps the system pointer), taken once.
void MouseDevWarp(int x, int y);
bool MouseDevTakeWarp(int* x, int* y);
void MouseDevShow();
void MouseDevHide();
int MouseDevShown();                 // the driver's counter: > 0 visible
// The program limits the pointer to a range: positions are clamped to it, and the pointer's
// source confines the real pointer to it (the window holds the system pointer inside it).
void MouseDevRange(int xmin, int xmax, int ymin, int ymax);
// The range, and whether the program set it (false: the whole screen by default).
bool MouseDevRangeOf(int* xmin, int* xmax, int* ymin, int* ymax);
// Back to the whole screen, unconfined: the source the range was set for has gone.
void MouseDevFreeRange();
// The lowest the show counter has been since the last call (then it starts from its value now):
// whether something hid the pointer while it drew.
int MouseDevLowestShown();
