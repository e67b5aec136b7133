// Writers of the deployment menu and the probe's messages.
#include "game/deploy.h"

#include "game/ansi.h"

namespace game {

// Builds the deployment and probe texts from the values passed in. Nothing here checks a target,
// counts probes or keeps state, so the caller picks the message that fits and passes numbers
// already up to date. Each text ends with kNormal, so its colours do not run on into the next
// output.
std::string DeploymentMenu(int probes) {
  return std::string("\r\n") + kTitle + "Deployment Menu\r\n" + kName + "<F>" + kText +
         "ighters   " + kName + "<D>" + kText + "isruptors   " + kName + "<E>" + kText +
         "xploration probes (" + std::to_string(probes) + ")   " + kName + "<Q>" + kText +
         "uit\r\n" + kPrompt + "Selection? " + kNormal;
}

std::string NoProbesMessage() {
  return std::string("\r\n") + kWarning + "You don't have any exploration probes.\r\n" + kNormal;
}

std::string TargetPrompt(int num_sectors) {
  return std::string("\r\n") + kPrompt + "Target Sector (1-" + std::to_string(num_sectors) + ")? " +
         kNormal;
}

std::string InvalidEntryMessage() {
  return std::string("\r\n") + kWarning + "Invalid Entry\r\n" + kNormal;
}

std::string NoPathMessage(int target) {
  return std::string("\r\n") + kWarning + "Don't know how to reach sector " +
         std::to_string(target) + ".\r\n" + kNormal;
}

std::string ProbePathLine(const std::vector<int>& path) {
  std::string out = std::string("\r\n") + kTitle + "Probe Path : " + kNumber;
  // The separator goes before each sector but the first: 3, 8, 12 becomes "3 > 8 > 12", and an
  // empty path leaves the heading alone.
  for (size_t i = 0; i < path.size(); ++i) out += (i ? " > " : "") + std::to_string(path[i]);
  return out + "\r\n" + kNormal;
}

std::string ProbeEndMessage(int sector, int probes_left) {
  return std::string("\r\n") + kText + "The probe self-destructs in sector " +
         std::to_string(sector) + ".  " + std::to_string(probes_left) +
         (probes_left == 1 ? " probe left.\r\n" : " probes left.\r\n") + kNormal;
}

}  // namespace game
