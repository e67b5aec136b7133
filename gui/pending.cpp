// Without a graphics screen there are no panels to refresh or buttons to find.
#include "gui/panels.h"

int16_t DigitsValue;

void RefreshReadouts() {}
void RefreshGauges() {}
void AutoPilotFcn() {}
int ButtonFind(int, int) { return 0; }
void SoundSelected() {}
void DisplayDigitsValue(int) {}
void ButtonsOff() {}
