// The trigger table: texts that announce the game's screens, matched one received character
// at a time.
#pragma once
#include "db/state.h"

extern char ScanString[MaxScan][20];

// Advances every trigger on c in table order and runs the actions of those it completes.
void TriggerMatch(char c);
void TriggersReset();
// Tests watch a trigger complete by putting their own action in its place; returns the old one.
using TriggerAction = void (*)();
TriggerAction TriggerSwapAction(int t, TriggerAction action);
