// Planets: landing (one turn; with several planets the player selects the site by number), the
// planet's menu, claiming it, its inventory, and lifting off (20 units of energy). The inventory
// is open on the player's own planets and on Terra in sector 1, where colonists can be had; the
// home worlds of the landmarks' peoples cannot be claimed.
// The inventory items are the keys C (colonists), O F I A S X (the products) and E (energy,
// which takes no holds). The holds carry one kind of cargo at a time.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/answer.h"
#include "game/play.h"

namespace game {
namespace {

constexpr long kLiftOffEnergy = 20;
const char kItemKeys[] = "OFIASXCE";  // products, colonists, energy
constexpr int kEnergy = kColonists + 1;
const char* const kItemNames[kEnergy + 1] = {"Mineral Ore", "Farming Prd", "Industrials",
                                             "Firearms",    "Spice",       "Other",
                                             "Colonists",   "Energy"};

std::string N(long n) {
  return std::to_string(n);
}

const char* OwnerText(Owner o) {
  switch (o) {
    case Owner::kPlayer:
      return "you";
    case Owner::kNatives:
      return "its natives";
    case Owner::kPublic:
      return "the Federation";
    default:
      return "nobody";
  }
}

// Units of item k in the holds.
long Carried(const Ship& ship, int k) {
  return ship.cargo == k ? ship.cargo_amount : 0;
}

// Room in the holds for item k: none while they carry something else.
long RoomFor(const Ship& ship, int k) {
  return ship.cargo == kNoCargo || ship.cargo == k ? ship.EmptyHolds() : 0;
}

bool Open(const PlanetState* p) {
  return p->owner == Owner::kPlayer || p->owner == Owner::kPublic;
}

}  // namespace

void Play::CmdLand() {
  std::vector<PlanetState*> here = world_.PlanetsIn(*sector_);
  if (here.empty()) {
    emit_("\r\nThere are no planets in this sector.\r\n");
    Prompt();
    return;
  }
  if (here.size() == 1) {
    LandOn(here[0]);
    return;
  }
  std::string text = "\r\n";
  for (const PlanetState* p : here) text += "  <" + N(p->number) + "> " + p->name + "\r\n";
  emit_(text + "Select Site (planet number) ? ");
  dialog_->AskLine([this](const std::string& answer) {
    PlanetState* p = world_.PlanetNumbered(static_cast<int>(TypedNumber(answer, 0)));
    if (!p || p->sector != *sector_) {
      emit_("\r\nThere is no such planet here.\r\n");
      Prompt();
      return;
    }
    LandOn(p);
  });
}

void Play::LandOn(PlanetState* p) {
  if (status_->turns <= 0) {
    emit_("\r\nYou have NO turns left.\r\n");
    Prompt();
    return;
  }
  --status_->turns;
  ask_("\r\nLanding on " + p->name + ".  One Turn Consumed.\r\nPress a key to proceed. ");
  dialog_->PressKey([this, p] { PlanetMenu(p); });
}

void Play::PlanetMenu(PlanetState* p) {
  ask_("\r\n\r\nPlanet  : <" + N(p->number) + "> " + p->name + ", class " + p->klass +
       ", owned by " + OwnerText(p->owner) +
       "\r\n<I>nventory, <C>laim, <L>ift off\r\nEnter Selection ? ");
  dialog_->AskKey([this, p](char key) {
    if (key == 'I') {
      Inventory(p);
    } else if (key == 'C') {
      if (p->owner == Owner::kNobody || p->owner == Owner::kPlayer) {
        p->owner = Owner::kPlayer;
        emit_("\r\nThe planet is yours.\r\n");
      } else {
        emit_("\r\nYour Claim is refused: the planet belongs to " +
              std::string(OwnerText(p->owner)) + ".\r\n");
      }
      PlanetMenu(p);
    } else if (key == 'L') {
      LiftOff(p);
    } else {
      PlanetMenu(p);
    }
  });
}

void Play::LiftOff(PlanetState* p) {
  if (status_->energy < kLiftOffEnergy) {
    emit_("\r\n[ Energy " + N(status_->energy) + " Turns " + N(status_->turns) + " Time " +
          N(status_->time_left) + " ]\r\nInsufficient Energy to lift off.\r\n");
    PlanetMenu(p);
    return;
  }
  status_->energy -= kLiftOffEnergy;
  emit_("\r\nLifting off from " + p->name + ".\r\n");
  Prompt();
}

void Play::Inventory(PlanetState* p) {
  if (!Open(p)) {
    emit_("\r\nYou must Claim this planet before you can use its inventory.\r\n");
    PlanetMenu(p);
    return;
  }
  // The item's name ends its line: padded after the numbers, a name such as "Energy" would
  // read as the helper's energy line.
  char line[80];
  snprintf(line, sizeof line, "\r\n  %-3s %9s %9s  %s\r\n", "Key", "Planet", "Ship", "Item");
  std::string text = line;
  for (int k = 0; k <= kEnergy; ++k) {
    long planet = k == kEnergy ? p->energy : p->stock[k];
    long ship = k == kEnergy ? status_->energy : Carried(*ship_, k);
    snprintf(line, sizeof line, "  <%c> %9ld %9ld  %s\r\n", kItemKeys[k], planet, ship,
             kItemNames[k]);
    text += line;
  }
  ask_(text + "  <Q> Quit\r\nInventory Selection ? ");
  dialog_->AskKey([this, p](char key) {
    const char* at = strchr(kItemKeys, key);
    if (key == 'Q') {
      PlanetMenu(p);
      return;
    }
    if (!at) {
      emit_("\r\nNo such item.\r\n");
      PressKey(p);
      return;
    }
    int item = static_cast<int>(at - kItemKeys);
    emit_("\r\n<U>p to your ship, <D>own to the planet  Selection ? ");
    dialog_->AskKey([this, p, item](char way) {
      if (way == 'U' || way == 'D')
        Transfer(p, item, way == 'U');
      else
        Inventory(p);
    });
  });
}

void Play::Transfer(PlanetState* p, int item, bool up) {
  bool energy = item == kEnergy;
  long* planet = energy ? &p->energy : &p->stock[item];
  long on_ship = energy ? status_->energy : Carried(*ship_, item);
  long room = energy ? 1000000 : RoomFor(*ship_, item);
  long most = up ? std::min(*planet, room) : on_ship;
  if (most <= 0) {
    emit_(up && *planet > 0 ? "\r\nThere is NO room in your holds.\r\n"
                            : std::string("\r\nThere are NO units of ") + kItemNames[item] +
                                  (up ? " on the planet.\r\n" : " on your ship.\r\n"));
    PressKey(p);
    return;
  }
  emit_("\r\nEnter the number of units to move (0-" + N(most) + ") ? ");
  dialog_->AskLine([this, p, item, up, most, planet, energy](const std::string& answer) {
    long n = std::clamp(TypedNumber(answer, 0), 0L, most);
    long moved = up ? n : -n;
    *planet -= moved;
    if (energy) {
      status_->energy += moved;
    } else {
      ship_->cargo_amount += static_cast<int>(moved);
      ship_->cargo = ship_->cargo_amount > 0 ? item : kNoCargo;
    }
    emit_("\r\n" + N(n) + " units moved " + (up ? "up to your ship" : "down to the planet") +
          ".\r\n");
    PressKey(p);
  });
}

void Play::PressKey(PlanetState* p) {
  emit_("[Press Key] ");
  dialog_->PressKey([this, p] { Inventory(p); });
}

}  // namespace game
