// The sector display: what the game prints when the ship enters or looks at a sector.
// Its lines, in this order, are the ones the helper's screen handlers read:
//   "Sector   : <n> in <where>."            the number is followed by a blank
//   "Outposts : <name>, class (<k>)"        only with a port
//   "Planets  : <name>, class (<letter>)"   only with planets; each line holds "class ("
//   "Warps lead to Sector(s) : - a - b - c" every number after a "- ", the line ends in CR LF
// The helper reads a warp only after a separator, so even the first one gets its "- ".
#pragma once

#include <string>

#include "game/universe.h"

namespace game {

std::string SectorScreen(const Universe& u, int sector);

}  // namespace game
