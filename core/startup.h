// The helper's start-up sequence and the opening of the game's line.
#pragma once

[[noreturn]] void ZvhMain(int NumArgs, char** ArgList);
void InitModem();
// "N" as the second argument: start where the last session ended, orientation done.
void TakeLastSession(int NumArgs, char** ArgList);
// The data file's number from the first argument; 0 (the menu) when absent or not an entry.
int DataFileArgument(int NumArgs, char** ArgList);
