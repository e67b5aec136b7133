// The helper's start-up sequence and the opening of the game's line.
#pragma once

#include <string>

[[noreturn]] void ZvhMain(int NumArgs, char** ArgList);
void InitModem();
// The GUI's links to the layers above it and to the real window: the window opens at the first
// graphics mode, and every present draws the console's cells first.
void InstallGuiHooks();
// The practice game's save file beside a data file: its name with ".game" for its extension.
std::string PracticeSaveFile(const std::string& data_file);
// "N" as the second argument: start where the last session ended, orientation done.
void TakeLastSession(int NumArgs, char** ArgList);
// The data file's number from the first argument; 0 (the menu) when absent or not an entry.
int DataFileArgument(int NumArgs, char** ArgList);

// What the player is told when the game's line will not open: the line as given (the device,
// HOST:PORT or ssh:// address; the configured port's device without one), the reason, and
// what to check on Linux.
struct LineOpenFailure {
  std::string line, reason, hint;
};
LineOpenFailure DescribeLineFailure(const std::string& where, int port, const std::string& reason);
