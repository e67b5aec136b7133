// Writers of the game-status screen and the avoided-sectors list.
#include "game/screen_status.h"

#include "game/ansi.h"

namespace game {
namespace {

// Builds the status and avoided-sectors texts as strings; nothing here sends output or changes
// game state. Each returned string ends in kNormal. This table fixes the order of the landmark
// lines, and each entry indexes both the name and the sector lookup.
const Landmark kStatusOrder[kLandmarks] = {kStarbase, kKrella, kRigel, kEarth, kAltair, kGorn};

}  // namespace

std::string GameStatusScreen(const Universe& u, int sector) {
  std::string out = std::string("\r\n") + kTitle + "Game Status\r\n\r\n" + kLabel +
                    "Location - Sector " + kNumber + std::to_string(sector) + "\r\n\r\n" + kLabel +
                    "Landmarks:\r\n";
  for (Landmark l : kStatusOrder) {
    std::string name = kLandmarkNames[l];
    // Fills names to eight characters so the dashes line up: a five-letter name gets three blanks.
    // A longer name would be cut.
    name.resize(8, ' ');
    out += std::string("  ") + kName + name + " - " + kNumber +
           std::to_string(u.LandmarkSector(l)) + "\r\n";
  }
  return out + kNormal;
}

std::string AvoidedScreen(const std::set<int>& avoided) {
  std::string out = std::string("\r\n") + kTitle + "Avoided Sectors\r\n" + kText +
                    "---------------\r\n" + kNumber;
  int column = 0;
  for (int s : avoided) {
    std::string n = std::to_string(s);
    // Right-aligns in six columns: 123 gets three blanks, a five-digit number one. The cap at 5
    // keeps the unsigned subtraction from wrapping.
    out += std::string(6 - std::min<size_t>(n.size(), 5), ' ') + n;
    if (++column == 10) {
      out += "\r\n";
      column = 0;
    }
  }
  // A tenth number has already ended its row, so only a partly filled row needs this.
  if (column) out += "\r\n";
  if (avoided.empty()) out += std::string(kText) + "(none)\r\n";
  return out + "\r\n" + kNormal;
}

std::string AvoidQuestion() {
  return std::string(kPrompt) + "Sector to avoid or allow again (Enter: none)? " + kNormal;
}

std::string AvoidToggledMessage(int sector, bool avoided) {
  return std::string(kText) + "Sector " + std::to_string(sector) +
         (avoided ? " is now avoided.\r\n" : " is no longer avoided.\r\n") + kNormal;
}

}  // namespace game
