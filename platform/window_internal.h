// What the window's files share: the SDL window, and the redraw its events ask for.
#pragma once
#include <SDL.h>

SDL_Window* WindowSdl();  // nullptr while closed
// The window's pixels were lost or moved (exposed, resized): draw again at the next present.
void WindowNeedsRedraw();
// The player's close: the window closes and the flag for the caller goes up.
void WindowClosedByPlayer();
