// The graphics window: page 0 of the graphics library shown in an SDL2 window through the
// palette, scaled by a whole factor and letterboxed, and the window's keys and mouse fed to the
// console's key queue (as the PC's codes) and to the pointing device (in framebuffer pixels).
//
// At most one window. Closing it by hand closes it and raises a flag for the caller; it never
// ends the program. Losing it otherwise (the display gone, the window destroyed from outside)
// does the same. Everything here runs on the thread that opened the window.
#pragma once
#include <cstdint>
#include <string>

#include "platform/graphics.h"

constexpr const char* kWindowTitle = "Zorvane Helper";

// Opens the window (true at once when it is open), on a desktop's video driver only: x11 or
// wayland, or the dummy driver where SDL_VIDEODRIVER asks for it (tests). False with the reason
// in *error where there is no display or it cannot be reached; nothing is left half open.
bool WindowOpen(std::string* error);
void WindowClose();  // safe when closed
bool WindowIsOpen();
// The window went without the program closing it: the player's close button, the display
// lost, the window destroyed from outside. True from then until the next WindowOpen.
bool WindowPlayerClosed();
// Called once each time the window goes by itself (WindowPlayerClosed), from the key poll or
// the wait that noticed it, after the window is closed: the caller's switch to text mode.
void WindowSetOnGone(void (*fn)());
// Where the display's connection breaks (Xlib would end the process at once): the program's
// orderly end, called from inside Xlib's handler; it must not return. The window is left to the
// process's end.
void WindowSetDisplayLostEnd(void (*end)());
// "surface" or "renderer": how frames reach the window (no GL, or SDL's renderer).
const char* WindowPresentPath();

// Shows page 0 when it or the palette changed since the last frame, or the window needs
// redrawing (exposed, resized). True when a frame was drawn.
bool WindowPresent();
// Called at the start of every present, to bring page 0 up to date with what is drawn lazily
// (the console's cells). Null: nothing.
void WindowSetBeforePresent(void (*fn)());
// Milliseconds until the waits may present again: frames go at most 60 a second, so a game
// streaming text costs the display's copy of a frame once a frame, not once a packet. 0: now.
int WindowPresentDueMs();
// Frames drawn since the window opened (a frame converts what changed).
uint64_t WindowFramesPresented();

// Reads the window's pending events into the key queue and the pointing device. True when a
// key, a click or the close came (so a wait need not sleep).
bool WindowPump();
// The descriptor that becomes readable when the window has events (the display connection),
// or -1: no window, or a driver without one (the caller then waits in short slices).
int WindowWaitFd();

// The whole factor the window starts with on a desktop of w x h usable pixels: 2 where a
// doubled framebuffer fits, else 1.
int WindowScaleFor(int w, int h);
// 6-bit palette entry to an opaque ARGB8888 pixel (63 becomes 255).
uint32_t WindowArgb(GraphicsRgb6 c);
// Converts 640x480 colour indices through a 16-entry ARGB table into rows of out_pitch bytes.
void WindowConvertFrame(const uint8_t* indices, const uint32_t argb[16], void* out, int out_pitch);
