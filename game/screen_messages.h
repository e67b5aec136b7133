// The game's short messages: the greeting, the answers to a move and the farewell. None of them
// holds a text the helper watches for, except the farewell's "Returning to", on which the helper
// ends itself.
#pragma once

#include <string>

#include "game/universe.h"

namespace game {

std::string GreetingScreen(const Universe& u, int start_sector);
std::string WarpingMessage(int to);
std::string NoSuchSectorMessage(int sector, int num_sectors);
std::string AlreadyThereMessage(int sector);
std::string NoWarpMessage(int from, int to);
std::string NoTurnsMessage();
std::string InvalidCommandMessage();
std::string FarewellMessage();
// The saved game could not be written; problem is "file: reason".
std::string SaveFailedMessage(const std::string& problem);

}  // namespace game
