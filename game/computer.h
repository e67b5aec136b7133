// The ship's computer: its prompt, the interrogation menu and its two reports of what the player
// knows, as the helper's k and r commands read them.
//
// Each report starts with a heading whose first "M" is its last letter ("... 08:00 PM"), so the
// numbers follow at once; then one line per sector in ascending order. The known-sectors report
// gives the sector and six warps (0 for none), the known-ports report the sector, the port class
// and five signed quantities (+ the port sells, - it buys, 0 it does not trade). The menu that
// follows begins with a capital letter, which ends the helper's number list.
#pragma once

#include <string>
#include <vector>

#include "game/universe.h"

namespace game {

std::string ComputerActivated();
std::string ComputerPrompt();
std::string ComputerDeactivated();
std::string ComputerHelp();  // "?": the computer's commands
std::string InterrogationMenu();
std::string InterrogationPrompt();
// `known` holds one flag per sector (index 0 unused); clock_text is the "hh:mm PM" of the heading.
std::string KnownSectorsReport(const Universe& u, const std::vector<bool>& known,
                               const std::string& clock_text);
std::string KnownPortsReport(const Universe& u, const std::vector<bool>& known,
                             const std::string& clock_text);

}  // namespace game
