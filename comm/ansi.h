// Colour output of the helper's own messages, the colour class of a sector, and the stop prompt
// that the automation routines show between steps.
#pragma once

void AnsiPrint(const char* Parameters);
int SelectColor(int Sector);
int EscMsg(int Delay, const char* InText);
