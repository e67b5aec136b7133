// The game-status screen (command "V") and the avoided-sectors list (command "O").
//   "Location - Sector 123"
//   "  Starbase - 45"   the six landmarks in this order: Starbase, Krella, Rigel, Earth, Altair,
//                       Gorn (the order the helper reads them in)
//   "Avoided Sectors"   title line, then a rule line, then the numbers, ten to a line, or
//                       "(none)"; the list is followed by a blank line
#pragma once

#include <set>
#include <string>

#include "game/universe.h"

namespace game {

std::string GameStatusScreen(const Universe& u, int sector);
std::string AvoidedScreen(const std::set<int>& avoided);
std::string AvoidQuestion();
std::string AvoidToggledMessage(int sector, bool avoided);

}  // namespace game
