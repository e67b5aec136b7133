// Two choices of the deployment menu (D): fighters left in the current sector, and mine
// disruptors fired into it or a neighbour, each destroying up to 20 mines. After fighters the
// game is back at the command prompt; after a disruptor at the menu.
#include <algorithm>

#include "game/play.h"

namespace game {
namespace {

constexpr int kMinesPerDisruptor = 20;
const char* const kModes[] = {"Personal Defensive", "Personal Offensive", "Team Defensive",
                              "Team Offensive",     "Negative Defensive", "Negative Offensive",
                              "Positive Defensive", "Positive Offensive", "Recon"};

std::string N(long n) {
  return std::to_string(n);
}

}  // namespace

void Play::AskDisruptorTarget() {
  emit_("\r\nTarget Sector ? ");
  dialog_.AskLine([this](const std::string& target) { FireDisruptor(target); });
}

void Play::DeployFighters() {
  if (world_.ForeignFighters(*sector_)) {
    emit_("\r\nThe fighters in this sector aren't yours.\r\n");
    Prompt();
    return;
  }
  if (ship_.fighters <= 0) {
    emit_("\r\nYou don't have any fighters.\r\n");
    Prompt();
    return;
  }
  emit_("\r\nYou carry " + N(ship_.fighters) +
        " fighters.  How many do you want to leave in this sector? ");
  dialog_.AskLine([this](const std::string& count) {
    long n = std::clamp(count.empty() ? 0L : std::stol(count), 0L, ship_.fighters);
    emit_("Fighter mode selection (0-8) ? ");
    dialog_.AskLine([this, n](const std::string& mode) {
      int m = std::clamp(mode.empty() ? 0 : std::stoi(mode), 0, 8);
      ship_.fighters -= n;
      world_.Deployed(*sector_) += n;
      emit_("\r\n" + N(n) + " fighters deployed in " + kModes[m] + " mode.\r\n");
      Prompt();
    });
  });
}

void Play::FireDisruptor(const std::string& target) {
  int s = target.empty() ? 0 : std::stoi(target);
  if (ship_.disruptors <= 0) {
    emit_("\r\nYou don't have any disruptors.\r\n");
  } else if (s != *sector_ && !(u_.Valid(s) && u_.HasWarp(*sector_, s))) {
    emit_("\r\nSector " + N(s) + " is Out of Range.\r\n");
  } else if (world_.MinesIn(s) == 0) {
    emit_("\r\nNo target: sector " + N(s) + " holds no mines.\r\n");
  } else {
    --ship_.disruptors;
    int& mines = world_.Mines(s);
    int destroyed = std::min(mines, kMinesPerDisruptor);
    mines -= destroyed;
    emit_("\r\nThe disruptor's sensor Indicates " + N(destroyed) + " mines destroyed.\r\n");
    if (mines == 0) emit_("All Mines in sector " + N(s) + " are gone.\r\n");
  }
  hooks_.deployment_menu();
}

}  // namespace game
