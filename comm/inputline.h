// Keyboard line input: a number ended by a command key, and a line of text.
#pragma once

void GetInputNumber(char* TermChar);
int GetInputLine(int MaxChar);
// The decimal value at the start of InputLine (a ':' and what follows do not count).
int InputNumberValue();
