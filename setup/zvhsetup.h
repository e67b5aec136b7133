// The setup program: load or ask, the option list, the data-file list, save, start the helper.
#pragma once

#include "platform/waitinput.h"

namespace Setup {

// Everything before the hand-over: returns once the configuration has been saved. A failed
// save ends the program with code 1 after a key, the message repeated on standard error.
void BuildCFGdata();
void Configure();
// Replaces the setup program by the main program (argv[1], else "zvhelp") found beside it.
[[noreturn]] void StartMainProgram(int argc, char** argv);
int Main(int argc, char** argv);
// The end after a signal or a hang-up: says which, saves nothing.
[[noreturn]] void Abandoned(Abandon why);

}  // namespace Setup
