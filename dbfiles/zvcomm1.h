// The configuration file, read and written by both programs.
#pragma once

int LoadCFGdata(int Kinds);
void SaveCFGdata();
[[noreturn]] void BuildCFGdata(const char* ArgList);
