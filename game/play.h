// The practice game's play beyond looking around and trading: moving along routes, planets,
// scans, mine disruptors, and fights. The session owns one Play and hands it its commands; the
// Play works on the session's ship, deployed fighters and question (dialog.h).
//
// Each dialogue keeps to the texts the helper's routines wait for; the files cmd_*.cpp hold one
// dialogue each, with its texts beside its rules. Every dialogue ends at a prompt: the command
// prompt, or a menu that asks the next question.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/dialog.h"
#include "game/screen_fighters.h"
#include "game/screen_prompt.h"
#include "game/ship.h"
#include "game/universe.h"
#include "game/world.h"

namespace game {

class Play {
 public:
  struct Hooks {
    std::function<void(const std::string&)> emit;  // output, through the session's pager
    std::function<void(const std::string&)> ask;   // a prompt or question, never split by it
    std::function<void(int)> entered;              // the ship has come into a sector
    std::function<void()> deployment_menu;         // back to the session's deployment menu
  };
  Play(const Universe& u, Ship* ship, const WorldOptions& world, ShipStatus* status, int* sector,
       Dialog* dialog, std::map<int, Deployment>* deployed, Hooks hooks);

  void Travel(int to);  // a sector number typed at the command prompt
  void CmdLand();
  void CmdScan();
  void CmdAttack();
  void AskDisruptorTarget();  // a choice of the deployment menu

  const Ship& ShipNow() const { return *ship_; }
  World& WorldNow() { return world_; }
  // Fighters the player has left in sector s (the hyper drive homes in on them).
  long& DeployedIn(int s) { return (*deployed_)[s].count; }

 private:
  // cmd_route.cpp
  void Prompt();
  bool SpendTurn();
  void Step(int to);
  void Arrive(int to);
  void Enter(int to);
  void RouteChoice(std::vector<int> route);
  void Express(const std::vector<int>& route);
  void HyperJump(const std::vector<int>& route);
  // cmd_fight.cpp
  void Encounter();
  void LaunchAtFighters(const std::string& count);
  void AttackShip(EnemyShip* ship);
  // cmd_planet.cpp
  void LandOn(PlanetState* p);
  void PlanetMenu(PlanetState* p);
  void Inventory(PlanetState* p);
  void Transfer(PlanetState* p, int item, bool up);
  void PressKey(PlanetState* p);
  void LiftOff(PlanetState* p);
  // cmd_scan.cpp
  void DensityScan();
  void MriScan();
  // cmd_deploy.cpp
  void FireDisruptor(const std::string& target);

  const Universe& u_;
  Ship* ship_;
  World world_;
  ShipStatus* status_;
  int* sector_;
  int prev_sector_;
  Dialog* dialog_;
  std::map<int, Deployment>* deployed_;
  Hooks hooks_;
  std::function<void(const std::string&)> emit_;
  std::function<void(const std::string&)> ask_;
};

}  // namespace game
