// The GUI's panels and buttons as the rest of the program calls them.
#pragma once
#include <cstdint>

extern int16_t DigitsValue;  // the number the digit pad shows

void RefreshReadouts();
void RefreshGauges();
void AutoPilotFcn();
int ButtonFind(int x, int y);
void SoundSelected();
void DisplayDigitsValue(int Value);
void ButtonsOff();
