// What the planet cycles share: the cycle count against HaltCycle, the stop offer after each
// cycle, and the product menus.
#pragma once

// Offers the stop for two seconds with Text (a format with one %d, the cycles done).
bool CycleStopOffered(const char* Text, int Cycles);
// Prints the halt message and sounds the bugle call.
void CycleHalted(const char* Message);
// Reads keys until one is a digit from 0 to 3 that Accept takes; -1 on ESC.
int ChooseDigit(bool (*Accept)(int));
// The game's answer to a lift-off: true at the command prompt; its refusal (no energy) is
// quoted.
bool LiftedOff();
// A move of a cycle. CurrSector follows the ship (the sector the game showed last), so that
// no screen read while the ship is away, or after the cycle stopped there, is stored in the
// home sector; the caller keeps the home sector for the flight back.
int CycleMove(int Sector, int UseZVD);
