// The player's info screen (command "I"). Every line is a label of 18 characters, a colon and
// the value, in this order: Rank, Disposition, Ship Class, Hyper Space Drive, Current Sector,
// Turns Remaining, Energy Units, Total Holds, Fighters, Mines / Disruptors, Shields, Scanner
// Class, Exploration Probes, Credits, Devices; then "Press Key", where the game waits.
//   "Rank              : 1,250 points, Lieutenant"   the experience is the first number
//   "Total Holds       : 50 - Min=20 Empty:30"      hold words; "Empty:" always comes
//   "Devices           : Atmos Processor, Ion Cannon ***"   the list ends in "***"
#pragma once

#include <string>

#include "game/screen_prompt.h"
#include "game/ship.h"

namespace game {

std::string InfoScreen(const Ship& ship, const ShipStatus& status, int sector, int eprobes);
// 12345 as "12,345", as the game prints credits and fighters.
std::string Grouped(long value);

}  // namespace game
