// The main loop: mouse, keyboard, modem, in that order, none of them blocking.
#pragma once
#include <string>

// One pass; returns false when nothing happened (the caller may then sleep in poll).
bool MainLoopPass();
[[noreturn]] void MainLoop();
// The window went by itself (the player's close, the display lost): text mode at once, from
// wherever the helper is; what follows is on the terminal.
void WindowGoneToText();
// A player script the loop runs once it has started (--script): at its first second without
// input, or five seconds on with a game that never pauses. Empty: none.
extern std::string MainLoopScript;
