// The end of the program after a fatal file problem: the message is already on the screen;
// wait for a key, then leave with the exit code. The message is repeated on standard error
// once the screen is given back, so that it outlives the program's own screen.
#pragma once
#include <string>

#include "platform/waitinput.h"

[[noreturn]] void ExitAfterKey(int code, const std::string& message);
// The same without waiting for a key.
[[noreturn]] void ExitNow(int code, const std::string& message);
// What ended the program, as the object of "ended by": "a signal", "the terminal hanging up".
const char* AbandonCause(Abandon why);
