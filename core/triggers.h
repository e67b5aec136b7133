// The trigger table: texts that announce the game's screens, matched one received character
// at a time.
#pragma once
#include "db/state.h"

extern char ScanString[MaxScan][20];

// Advances every trigger on c in table order and runs the actions of those it completes.
void TriggerMatch(char c);
void TriggersReset();
