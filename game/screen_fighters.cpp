// Writer of the deployed-fighters list.
#include "game/screen_fighters.h"

#include "game/ansi.h"

namespace game {

// Builds the texts about fighters left in sectors: the list, the questions for count and mode, and
// the replies. A mode is a plain index into this one table, which both the list and the mode
// question use. Saved games keep the index too, so reordering the names would change the mode of
// fighters already saved.
const char* const kFighterModeNames[kFighterModes] = {
    "Personal Defensive", "Personal Offensive", "Team Defensive",
    "Team Offensive",     "Negative Defensive", "Negative Offensive",
    "Positive Defensive", "Positive Offensive", "Recon"};

namespace {

// Text as wide as the column or wider comes back whole, which also keeps the unsigned subtraction
// from wrapping around.
std::string RightAligned(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace

// The division drops the rest: 15999 gives 15T, while 9999 is still written in full.
std::string FighterCount(long count) {
  if (count >= 10000000) return std::to_string(count / 1000000) + "M";
  if (count >= 10000) return std::to_string(count / 1000) + "T";
  return std::to_string(count);
}

std::string FightersScreen(const std::map<int, Deployment>& deployed) {
  std::string out =
      std::string("\r\n") + kTitle + "Your Fighters" + kText + " in the universe\r\n\r\n";
  // The map yields its sectors in rising order. Each mode must already be within 0 to
  // kFighterModes - 1.
  for (const auto& [sector, d] : deployed) {
    out += std::string("  ") + kLabel + "Sector: " + kNumber +
           RightAligned(std::to_string(sector), 5) + " " + kLabel + "  Fighters: " + kNumber +
           RightAligned(FighterCount(d.count), 6) + " " + kText + kFighterModeNames[d.mode] +
           "\r\n";
  }
  if (deployed.empty()) out += std::string(kText) + "  none deployed\r\n";
  return out + kNormal;
}

std::string ForeignFightersMessage() {
  return std::string("\r\n") + kWarning + "The fighters in this sector aren't yours.\r\n" + kNormal;
}

std::string NoFightersMessage() {
  return std::string("\r\n") + kWarning + "You don't have any fighters.\r\n" + kNormal;
}

std::string DeployCountQuestion(long carried) {
  return std::string(kText) + "You carry " + std::to_string(carried) + " fighters.\r\n" + kPrompt +
         "How many fighters do you want to leave in this sector? " + kNormal;
}

std::string DeployModeQuestion() {
  std::string out = std::string(kText) + "Modes:";
  // m % 3 is 0 for modes 0, 3 and 6, which start a new line, so nine modes make three rows.
  for (int m = 0; m < kFighterModes; ++m)
    out += std::string(m % 3 ? "   " : "\r\n  ") + std::to_string(m) + " " + kFighterModeNames[m];
  return out + "\r\n" + kPrompt + "Enter your selection (0-" + std::to_string(kFighterModes - 1) +
         "): " + kNormal;
}

std::string DeployedMessage(long count, int sector) {
  return std::string(kText) + std::to_string(count) + " fighters now guard sector " +
         std::to_string(sector) + ".\r\n" + kNormal;
}

}  // namespace game
