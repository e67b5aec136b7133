// The main loop: mouse, keyboard, modem, in that order, none of them blocking.
#pragma once

// One pass; returns false when nothing happened (the caller may then sleep in poll).
bool MainLoopPass();
[[noreturn]] void MainLoop();
