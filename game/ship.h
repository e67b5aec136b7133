// The player's ship as the practice game keeps it: what the info screen shows, the holds with
// their one kind of cargo, and the ship's fighters and devices. The energy, turns and time of
// the prompt stay in ShipStatus, the exploration probes with the session.
#pragma once

#include <string>
#include <vector>

#include "game/universe.h"

namespace game {

constexpr int kNoCargo = -1;
constexpr int kColonists = kProducts;  // a cargo index past the products

// Hold words of the info screen, per cargo index (products, then colonists).
extern const char* const kHoldWords[kProducts + 1];

struct Ship {
  std::string rank = "Lieutenant";
  long experience = 1250;
  long disposition = 0;
  std::string ship_class = "Explorer";
  bool hyper_drive = false;
  int holds = 50;
  int cargo = kNoCargo;  // what the holds carry: a product, kColonists or kNoCargo
  int cargo_amount = 0;
  long fighters = 30000;
  int mines = 5;
  int disruptors = 2;
  int shields = 100;
  int scanner = 4;
  long credits = 25000;
  std::vector<std::string> devices = {"Atmos Processor", "Ion Cannon"};

  int EmptyHolds() const { return holds - cargo_amount; }
};

}  // namespace game
