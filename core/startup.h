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
