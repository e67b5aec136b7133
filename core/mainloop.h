// The main loop: mouse, keyboard, modem, in that order, none of them blocking.
#pragma once
#include <string>

// One pass; returns false when nothing happened (the caller may then sleep in poll).
bool MainLoopPass();
[[noreturn]] void MainLoop();
// A player script the loop runs once it has started (--script): at its first second without
// input, or five seconds on with a game that never pauses. Empty: none.
extern std::string MainLoopScript;
