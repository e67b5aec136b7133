// The trigger table: texts that announce the game's screens, matched one received character
// at a time.
#pragma once
#include <cstdint>

#include "db/state.h"

extern char ScanString[MaxScan][20];

// Advances every trigger on c in table order and runs the actions of those it completes.
// Most characters neither continue a trigger nor start one: that test is inline.
extern uint64_t TriggerActiveMask, TriggerFirstCharMask[256];
void TriggerStep(char c);
inline void TriggerMatch(char c) {
  if (TriggerActiveMask | TriggerFirstCharMask[static_cast<unsigned char>(c)]) TriggerStep(c);
}
void TriggersReset();
// Tests watch a trigger complete by putting their own action in its place; returns the old one.
using TriggerAction = void (*)();
TriggerAction TriggerSwapAction(int t, TriggerAction action);
