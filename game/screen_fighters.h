// The list of deployed fighters (command "G"):
//   "Your Fighters"
//   "  Sector:   123   Fighters:   15T Team Defensive"   one line per sector, in sector order
// Counts of 10,000 and more are written in thousands with a T, of 10,000,000 and more in
// millions with an M; the helper keeps the number and the unit. Nothing else on the screen
// holds "Sector:", "Command", "Selection" or "Your Mines", which end the helper's list.
#pragma once

#include <map>
#include <string>

namespace game {

// The fighter modes by the number the player types, 0 to kFighterModes - 1: the names the
// helper's deployment option shows for the same numbers.
constexpr int kFighterModes = 9;
extern const char* const kFighterModeNames[kFighterModes];

struct Deployment {
  long count = 0;
  int mode = 0;
};

std::string FightersScreen(const std::map<int, Deployment>& deployed);
std::string FighterCount(long count);

// Leaving fighters (key F of the deployment menu) asks "... in this sector? " for the count, then
// "... selection: " for the mode, as the helper's deploying routine expects.
std::string NoFightersMessage();
std::string ForeignFightersMessage();  // a landmark's people hold the sector
std::string DeployCountQuestion(long carried);
std::string DeployModeQuestion();
std::string DeployedMessage(long count, int sector);

}  // namespace game
