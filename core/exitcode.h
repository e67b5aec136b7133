// Ending the helper in order: line closed with the modem lines up, files saved.
#pragma once
#include "platform/waitinput.h"

// Exit code of an end whose final save failed: the session's data did not reach the disk.
constexpr int kExitSaveFailed = 4;

[[noreturn]] void ExitCode();
// Returns false when the data file or the configuration could not be saved.
bool ExitBody();
// The orderly end after an abandon (signal, hang-up, line gone), from the main loop or from
// inside any wait.
[[noreturn]] void AbandonExit(Abandon why);
// The orderly end where the graphics display's end cannot be survived (inside Xlib's handler).
[[noreturn]] void DisplayLostExit();
