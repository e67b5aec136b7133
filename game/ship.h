// The player's ship in the practice game: holds and what they carry, fighters, disruptors,
// credits, experience, the scanner and the hyper drive. Energy, turns and time are the prompt's
// ShipStatus. A session starts from SessionOptions::ship.
#pragma once

namespace game {

// The inventory items of ships and planets: the six products, then colonists. Colonists take
// holds like products; planets also store energy, which needs no holds.
enum Item { kColonists = 6, kItems = 7 };

struct Ship {
  int holds = 50;
  int cargo[kItems] = {};
  long credits = 20000;
  long experience = 0;
  long fighters = 200;
  int disruptors = 10;
  int scanner_class = 4;  // 0 none, 1 to 3 density scans, 4 and up also MRI scans
  bool hyper_drive = false;

  int Used() const {
    int used = 0;
    for (int c : cargo) used += c;
    return used;
  }
  int Free() const { return holds - Used(); }
};

}  // namespace game
