// The command prompt, two lines:
//   "[ Energy  <e> Turns <t> Time <m> ] (?=help) "
//   "Command? "
// " Energy  " starts the energy, turns and time the helper reads (no colon before a number: its
// number reader stops there); "(?=help) " is where the helper takes its next automatic step,
// and "Command?" where it notes the prompt. The status comes first because the helper's
// routines, after a lift-off, a route or a trade, read the energy and then wait for "Command".
#pragma once

#include <string>

namespace game {

struct ShipStatus {
  long energy = 0;
  int turns = 0;
  int time_left = 0;  // minutes
};

std::string CommandPrompt(const ShipStatus& status);

}  // namespace game
