// The deployment menu and the launch of an exploration probe. The menu always ends with "<Q>uit"
// and "Selection? "; a refused probe ("don't have any", "Invalid Entry", "Don't know how") shows
// the menu again, so the helper leaves it with "Q".
#pragma once

#include <string>
#include <vector>

namespace game {

std::string DeploymentMenu(int probes);
std::string NoProbesMessage();
std::string TargetPrompt(int num_sectors);
std::string InvalidEntryMessage();
std::string NoPathMessage(int target);
// The probe's report: "Probe Path" and its sectors; the session then shows the display of each
// sector the probe enters, and where it ends.
std::string ProbePathLine(const std::vector<int>& path);
std::string ProbeEndMessage(int sector, int probes_left);

}  // namespace game
