// Moving: a warp to an adjacent sector, or, for a distant one, the route the game calculates
// and its menu: one step, express warp along the route (a "~~~~~~" line and the sector display
// for every hop), or a hyper jump to the end, which finds its way by the player's fighters
// there ("Signal located"; without them "No Droid" signal). A sector held by enemy fighters
// stops the ship with the fight's menu.
#include <deque>

#include "game/play.h"
#include "game/screen_sector.h"

namespace game {
namespace {

constexpr long kJumpEnergy = 100;

std::string N(long n) { return std::to_string(n); }

}  // namespace

Play::Play(const Universe& u, const Ship& ship, const WorldOptions& world, ShipStatus* status,
           int* sector, Emit emit)
    : u_(u), ship_(ship), world_(u, world), status_(status), sector_(sector),
      prev_sector_(*sector), emit_(std::move(emit)) {}

void Play::Prompt() { emit_(CommandPrompt(*status_)); }

bool Play::SpendTurn() {
  if (status_->turns <= 0) {
    emit_("\r\nYou have NO turns left.\r\n");
    Prompt();
    return false;
  }
  --status_->turns;
  return true;
}

std::vector<int> ShortestRoute(const Universe& u, int from, int to) {
  std::vector<int> parent(u.NumSectors() + 1, 0);
  std::deque<int> queue = {from};
  parent[from] = from;
  while (!queue.empty() && parent[to] == 0) {
    int s = queue.front();
    queue.pop_front();
    for (int i = 0; i < u.WarpCount(s); ++i) {
      int w = u.Warp(s, i);
      if (parent[w] == 0) {
        parent[w] = s;
        queue.push_back(w);
      }
    }
  }
  std::vector<int> route;
  if (parent[to] == 0) return route;
  for (int s = to; s != from; s = parent[s]) route.insert(route.begin(), s);
  route.insert(route.begin(), from);
  return route;
}

void Play::Travel(int to) {
  if (u_.HasWarp(*sector_, to)) {
    Step(to);
    return;
  }
  std::vector<int> route = ShortestRoute(u_, *sector_, to);
  if (route.empty()) {
    emit_("\r\nYou have NO route to sector " + N(to) + ".\r\n");
    Prompt();
    return;
  }
  std::string text = "\r\nCalculating shortest route...\r\n\r\nThe shortest path (" +
                     N(static_cast<long>(route.size()) - 1) + " hops) from sector " +
                     N(route.front()) + " to sector " + N(to) + ":\r\n" + N(route.front());
  for (size_t i = 1; i < route.size(); ++i) text += " > " + N(route[i]);
  emit_(text + "\r\n");
  RouteMenu(route);
}

void Play::Step(int to) {
  if (!SpendTurn()) return;
  emit_("\r\nWarping to sector " + N(to) + ".  One Turn Deducted, " + N(status_->turns) +
        " turns left.\r\n");
  Arrive(to);
}

void Play::Arrive(int to) {
  prev_sector_ = *sector_;
  *sector_ = to;
  emit_(SectorScreen(u_, to));
  if (world_.EnemyFightersIn(to) > 0)
    Encounter();
  else
    Prompt();
}

void Play::RouteMenu(std::vector<int> route) {
  emit_("\r\n<M>ove one step, <X>press warp, <H>yper jump, <Q>uit ? ");
  dialog_.AskKey([this, route](const std::string& key) {
    switch (key[0]) {
      case 'M': Step(route[1]); break;
      case 'X': Express(route); break;
      case 'H': HyperJump(route); break;
      case 'Q': Prompt(); break;
      default: RouteMenu(route);
    }
  });
}

void Play::Express(const std::vector<int>& route) {
  for (size_t i = 1; i < route.size(); ++i) {
    if (!SpendTurn()) return;
    emit_("\r\n~~~~~~ Express warp to sector " + N(route[i]) + " ~ Energy " +
          N(status_->energy) + " Turns " + N(status_->turns) + " Time " + N(status_->time_left) +
          "\r\n");
    prev_sector_ = *sector_;
    *sector_ = route[i];
    emit_(SectorScreen(u_, route[i]));
    if (world_.EnemyFightersIn(route[i]) > 0) {
      Encounter();
      return;
    }
  }
  Prompt();
}

void Play::HyperJump(const std::vector<int>& route) {
  const int to = route.back();
  auto jump = [this, to](const std::string&) {
    if (!SpendTurn()) return;
    status_->energy -= kJumpEnergy;
    emit_("\r\nHyper jump complete.\r\n");
    Arrive(to);
  };
  if (!ship_.hyper_drive) {
    emit_("\r\nInsufficient equipment: this ship has no Hyper Space Drive.\r\n");
    RouteMenu(route);
  } else if (status_->energy < kJumpEnergy) {
    emit_("\r\nInsufficient energy for a hyper jump.\r\n");
    RouteMenu(route);
  } else if (world_.DeployedIn(to) == 0) {
    emit_("\r\nNo Droid signal in sector " + N(to) + ".  Jump anyway? (Y/N) ");
    dialog_.AskKey([this, route, jump](const std::string& key) {
      if (key == "Y")
        jump(key);
      else
        RouteMenu(route);
    });
  } else {
    emit_("\r\nSignal located in sector " + N(to) + ".  The jump takes 1 Turn and " +
          N(kJumpEnergy) + " units of energy.\r\nPress a key to engage. ");
    dialog_.AskKey(jump, false);
  }
}

}  // namespace game
