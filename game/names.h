// Names of the practice game's ports and planets, made from syllables so that a seed always
// gives the same names. No name contains a text the helper watches for ("class (", "Sector").
#pragma once

#include <string>

#include "game/rng.h"

namespace game {

std::string MakePortName(Rng& rng);
std::string MakePlanetName(Rng& rng);

}  // namespace game
