// The helper's start-up sequence and the opening of the game's line.
#pragma once

[[noreturn]] void ZvhMain(int NumArgs, char** ArgList);
void InitModem();
// "N" as the second argument: start where the last session ended, orientation done.
void TakeLastSession(int NumArgs, char** ArgList);
