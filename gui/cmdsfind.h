// The menus the terminal strip shows in graphics mode, as the mouse sees them: the command
// letter drawn in each slot, and the click that turns a slot back into a command.
#pragma once
#include <cstdint>

constexpr int MaxCmdsSlots = 20;
extern char CmdsArray[MaxCmdsSlots];    // letter of each slot; 0 where nothing is drawn
extern const int16_t CmdsTypeLines[5];  // rows per column of menu types 1 to 5 (0: one column)

// A click at (x, y) on an entry of the menu CmdsType names: sets Command (or SubCommand),
// InputSector and DestSector as the entry's command wants them and returns 1; 0 when the click
// hit no entry.
int CmdsFind(int x, int y);
