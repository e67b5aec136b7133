// Writer of the command prompt.
#include "game/screen_prompt.h"

#include "game/ansi.h"

namespace game {

// Puts energy, turns and time into one line; no line break follows, so the cursor stays behind it.
std::string CommandPrompt(const ShipStatus& s) {
  return std::string("\r\n") + kPrompt + "Command? " + kStatus + "[ Energy  " +
         std::to_string(s.energy) + " Turns " + std::to_string(s.turns) + " Time " +
         std::to_string(s.time_left) + " ]" + kPrompt + " (?=help) ";
}

}  // namespace game
