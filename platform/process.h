// Process calls: replace this program by another, run the command interpreter, end.
// The test backend records the calls instead of making them.
#pragma once
#include <string>
#include <vector>

// Replaces the running program. Returns only on failure, with errno set.
void ProcessReplace(const std::string& path, const std::vector<std::string>& args);
// The player's shell: SHELL, else /bin/sh.
std::string ProcessShellPath();
// Runs the player's shell on the host terminal and returns when it exits, or at once after an
// abandon (a signal, the line gone), once the shell has been hung up.
int ProcessShell();
// Restores the host terminal and ends the program.
[[noreturn]] void ProcessExit(int code);
// Path of the running program's own executable (for finding its siblings).
std::string ProcessSelfPath();

void ProcessUseTest(bool on);
// Called by ProcessExit before the program ends; a hook that does not return (a test that
// throws back to its own frame) keeps the process alive.
void ProcessSetExitHook(void (*hook)(int code));
struct ProcessCall {
  std::string what;   // "replace" or "shell"
  std::string path;
  std::vector<std::string> args;
};
const std::vector<ProcessCall>& ProcessCalls();
void ProcessClearCalls();
