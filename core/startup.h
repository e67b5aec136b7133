// The helper's start-up sequence and the opening of the game's line.
#pragma once

[[noreturn]] void ZvhMain(int NumArgs, char** ArgList);
void InitModem();
