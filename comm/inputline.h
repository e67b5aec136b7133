// Keyboard line input: a number ended by a command key, and a line of text.
#pragma once

void GetInputNumber(char* TermChar);
int GetInputLine(int MaxChar);
// The decimal value at the start of a typed text, read as atoi reads it (leading blanks, a sign,
// digits) but saturated at +-INT_MAX instead of wrapping: every range check then sees a number
// too large as too large, and its negation is still an int.
int DecimalValue(const char* text);
// DecimalValue of InputLine (a ':' and what follows do not count).
int InputNumberValue();
