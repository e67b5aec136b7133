// The command prompt, one line:
//   "Command? [ Energy  <e> Turns <t> Time <m> ] (?=help) "
// "Command?" is where the helper notes the prompt, " Energy  " starts the energy, turns and
// time it reads (no colon before a number: its number reader stops there), and the prompt ends
// with "(?=help) ", the text on which the helper takes its next automatic step.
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
