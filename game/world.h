// What changes in the practice universe while a player plays it, besides the ports' stock and
// the player's fighters (the session's): the ports that caught the player robbing, the planets'
// stores and owners, and the dangers: enemy fighters that hold a
// sector, enemy ships, and mines. The dangers are drawn from the seed when asked for (never in
// sector 1 or a landmark sector), and tests may place them by hand through WorldOptions.
// Planets are numbered 1 up in sector order, as the game shows them ("<12>").
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/ship.h"
#include "game/universe.h"

namespace game {

struct EnemyShip {
  std::string name;
  int strength = 0;  // fighters it takes to destroy
  int initial = 0;
};

struct WorldOptions {
  std::map<int, int> enemy_fighters;  // sector -> fighters; 0 removes a drawn one
  std::map<int, int> mines;           // sector -> mines
  std::map<int, int> ship_strength;   // sector -> an enemy ship of this strength
  bool dangers = false;               // draw dangers from the seed (the zvgame program does)
};

enum class Owner { kNobody, kPlayer, kNatives, kPublic };

struct PlanetState {
  int number = 0;
  int sector = 0;
  std::string name;
  char klass = 'M';
  Owner owner = Owner::kNobody;
  long stock[kColonists + 1] = {};  // the products, then colonists
  long energy = 0;
};

class World {
 public:
  World(const Universe& u, const WorldOptions& options);

  // A port that has caught the player robbing it trades no more.
  bool Busted(int s) const { return busted_.count(s) > 0; }
  void Bust(int s) { busted_.insert(s); }

  // The planets of sector s, in the order the sector display lists them.
  std::vector<PlanetState*> PlanetsIn(int s);
  PlanetState* PlanetNumbered(int n);

  int& EnemyFighters(int s) { return enemy_fighters_[s]; }
  int EnemyFightersIn(int s) const;
  EnemyShip* ShipIn(int s);
  void RemoveShip(int s) { ships_.erase(s); }
  int& Mines(int s) { return mines_[s]; }
  int MinesIn(int s) const;
  // Fighters of a landmark's people: deploying there is refused.
  bool ForeignFighters(int s) const;

  // The saved game's entries of the world (save.cpp): the busted ports, the planets, and the
  // dangers left. Restoring starts from no busted ports and no
  // dangers (ClearDangers); LoadEntry is false on an entry it does not
  // know or whose values do not fit, and changes nothing unless commit.
  void SaveEntries(std::string* out) const;
  void ClearDangers();
  bool LoadEntry(const std::string& key, const std::string& values, bool commit);

 private:
  const Universe& u_;
  std::set<int> busted_;
  std::vector<PlanetState> planets_;  // index number - 1
  std::map<int, int> enemy_fighters_;
  std::map<int, EnemyShip> ships_;
  std::map<int, int> mines_;
};

}  // namespace game
