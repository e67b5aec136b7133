// The practice game's changing state, built from the universe and its seed.
#include "game/world.h"

#include "game/rng.h"

namespace game {
namespace {

const char* const kShipNames[] = {"Krellan Trooper", "Gorn Gunship", "Rigelian Cruiser",
                                  "Altairan Frigate", "pirate Scout"};

// A planet's stores follow from its number, so that every session of a seed starts alike.
void Stock(PlanetState* p) {
  // The operators apply from left to right, so the remainder is taken before the last
  // multiplication and the stock is 0 to 900 in hundreds. Planet 3 gets 111 % 10 * 100 = 100, then
  // 200 and 300. The other products stay at 0.
  for (int i = 0; i < 3; ++i) p->stock[i] = (p->number * 37 + i * 11) % 10 * 100;
  p->stock[kColonists] = p->number * 13 % 5 * 100;
  p->energy = 5000;
}

}  // namespace

World::World(const Universe& u, const WorldOptions& options) : u_(u) {
  for (int s = 1; s <= u.NumSectors(); ++s) {
    for (const Planet& pl : u.Planets(s)) {
      PlanetState p;
      // The number is one more than the planets stored so far, which keeps number - 1 equal to the
      // index that PlanetNumbered() uses.
      p.number = static_cast<int>(planets_.size()) + 1;
      p.sector = s;
      p.name = pl.name;
      p.klass = pl.klass;
      Stock(&p);
      if (s == 1) {
        p.owner = Owner::kPublic;  // the colonists' home world
        p.stock[kColonists] = 1000000;
      } else if (u.LandmarkAt(s) != kLandmarks) {
        // This covers every planet in a landmark sector, also one that the generator's random step
        // added there.
        p.owner = Owner::kNatives;
      }
      planets_.push_back(p);
    }
  }
  if (options.dangers) {
    Rng rng(u.Seed() ^ 0xD4A6E3B1u);
    for (int s = 2; s <= u.NumSectors(); ++s) {
      // All draws for a sector come before the landmark test, so skipping a landmark does not
      // shift the random sequence of the sectors after it. Drawn fighters are 5 to 40, ship
      // strengths 40 to 100 in tens, and mines 10 to 80.
      int fighters = rng.Chance(3) ? 5 + rng.Below(36) : 0;
      int ship = rng.Chance(2) ? 40 + 10 * rng.Below(7) : 0;
      int mines = rng.Chance(4) ? 10 + rng.Below(71) : 0;
      int name = rng.Below(5);
      if (u.LandmarkAt(s) != kLandmarks) continue;
      if (fighters) enemy_fighters_[s] = fighters;
      if (ship) ships_[s] = {kShipNames[name], ship, ship};
      if (mines) mines_[s] = mines;
    }
  }
  // The options come after the draw so that they replace what it placed. A count of 0 stays as an
  // entry that reads as none, while a ship strength of 0 or less erases the ship.
  for (auto [s, n] : options.enemy_fighters) enemy_fighters_[s] = n;
  for (auto [s, n] : options.mines) mines_[s] = n;
  for (auto [s, n] : options.ship_strength) {
    if (n > 0)
      ships_[s] = {kShipNames[s % 5], n, n};
    else
      ships_.erase(s);
  }
}

std::vector<PlanetState*> World::PlanetsIn(int s) {
  std::vector<PlanetState*> out;
  // The pointers lead into planets_ itself, so changes through them change the world. They hold
  // only as long as the vector does not reallocate.
  for (PlanetState& p : planets_)
    if (p.sector == s) out.push_back(&p);
  return out;
}

PlanetState* World::PlanetNumbered(int n) {
  return n >= 1 && n <= static_cast<int>(planets_.size()) ? &planets_[n - 1] : nullptr;
}

int World::EnemyFightersIn(int s) const {
  // A lookup with find() leaves the map as it is, where the [] of EnemyFighters() would add an
  // entry of 0 for each sector asked about.
  auto it = enemy_fighters_.find(s);
  return it == enemy_fighters_.end() ? 0 : it->second;
}

EnemyShip* World::ShipIn(int s) {
  auto it = ships_.find(s);
  return it == ships_.end() ? nullptr : &it->second;
}

int World::MinesIn(int s) const {
  auto it = mines_.find(s);
  return it == mines_.end() ? 0 : it->second;
}

bool World::ForeignFighters(int s) const {
  Landmark l = u_.LandmarkAt(s);
  return l == kRigel || l == kGorn || l == kKrella || l == kAltair;
}

}  // namespace game
