// Ending the helper in order: line closed with the modem lines up, files saved.
#pragma once

[[noreturn]] void ExitCode();
void ExitBody();
