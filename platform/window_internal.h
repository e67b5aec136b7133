// What the window's files share: the SDL window, the redraw its events ask for, the presenter's
// mapping between window and framebuffer pixels, and the watch on the X display.
#pragma once
#include <SDL.h>

#include <string>

SDL_Window* WindowSdl();  // nullptr while closed
// The window's pixels were lost or moved (exposed, resized): draw again at the next present.
void WindowNeedsRedraw();
// The player's close: the window closes and the flag for the caller goes up.
void WindowClosedByPlayer();

// The presenter (window_present.cpp): through an SDL renderer (GL where there is a GPU) or the
// window surface (no GL: our own scaling, only the changed rectangles sent).
bool WindowPresenterOpen(SDL_Window* w, bool renderer, std::string* error);
void WindowPresenterClose();
void WindowPresenterAbandon();  // the display is gone: forgets SDL's objects without a call
// Draws page 0 where it changed (everything when `all`); false when nothing was drawn. Counts
// the frames that converted pixels.
bool WindowPresenterShow(bool all);
bool WindowPresenterUsesRenderer();
// Window pixels to framebuffer pixels (outside the picture: beyond 0..639 x 0..479), and the
// window pixel in the middle of a framebuffer pixel.
void WindowToPage(int wx, int wy, int* x, int* y);
void WindowFromPage(int x, int y, int* wx, int* wy);
// The window point where framebuffer pixel (x, y) begins: its top left corner, for ranges.
void WindowEdgeFromPage(int x, int y, int* wx, int* wy);

// The X display's watch (window_x11.cpp): error handlers on SDL's connection.
void WindowX11Watch(SDL_Window* w);
bool WindowX11Lost();       // the connection to the server broke
void WindowX11Settle();     // after the window's destroy, before SDL's video ends
bool WindowX11Destroyed();  // someone else destroyed the window
// After each SDL call that may reach the display: the window goes if the display or the window
// did (true then). WindowTellGone then calls the caller's hook, once, outside any SDL call.
bool WindowCheckLost();
void WindowTellGone();
// A local server with direct rendering (DRI or NVIDIA's GLX): GL there is the GPU's.
bool WindowX11HasGpu(SDL_Window* w);
// Why no connection was made to the local display `name` (":N"), or "".
std::string WindowX11Reason(const char* name);
