// Moving: a warp to an adjacent sector, or, for a distant one, the route the game calculates
// and its menu: one step, express warp along the route (a "~~~~~~" line and the sector display
// for every hop), or a hyper jump to the end, which finds its way by the player's fighters
// there ("Signal located"; without them "No Droid" signal). A sector held by enemy fighters
// stops the ship with the fight's menu.
#include <deque>

#include "game/play.h"
#include "game/route.h"
#include "game/screen_messages.h"
#include "game/screen_sector.h"

namespace game {
namespace {

constexpr long kJumpEnergy = 100;

std::string N(long n) {
  return std::to_string(n);
}

}  // namespace

Play::Play(const Universe& u, Ship* ship, const WorldOptions& world, ShipStatus* status,
           int* sector, Dialog* dialog, std::map<int, Deployment>* deployed, Hooks hooks)
    : u_(u),
      ship_(ship),
      world_(u, world),
      status_(status),
      sector_(sector),
      prev_sector_(*sector),
      dialog_(dialog),
      deployed_(deployed),
      hooks_(std::move(hooks)),
      emit_(hooks_.emit),
      ask_(hooks_.ask ? hooks_.ask : hooks_.emit) {}

void Play::Prompt() {
  ask_(CommandPrompt(*status_));
}

bool Play::SpendTurn() {
  if (status_->turns <= 0) {
    emit_(NoTurnsMessage());
    Prompt();
    return false;
  }
  --status_->turns;
  return true;
}

void Play::Travel(int to) {
  if (u_.HasWarp(*sector_, to)) {
    Step(to);
    return;
  }
  std::vector<int> route = ShortestPath(u_, *sector_, to);
  if (route.empty()) {
    emit_("\r\nYou have NO route to sector " + N(to) + ".\r\n");
    Prompt();
    return;
  }
  emit_(RouteScreen(route));
  RouteChoice(route);
}

void Play::Step(int to) {
  if (!SpendTurn()) return;
  emit_("\r\nWarping to sector " + N(to) + ".  One Turn Deducted, " + N(status_->turns) +
        " turns left.\r\n");
  Arrive(to);
}

void Play::Enter(int to) {
  prev_sector_ = *sector_;
  *sector_ = to;
  hooks_.entered(to);
  emit_(SectorScreen(u_, to));
}

void Play::Arrive(int to) {
  Enter(to);
  if (world_.EnemyFightersIn(to) > 0)
    Encounter();
  else
    Prompt();
}

// Any key but M, X and H (Enter and Q among them) leaves the menu.
void Play::RouteChoice(std::vector<int> route) {
  ask_(RouteMenu());
  dialog_->AskKey(
      [this, route](char key) {
        switch (key) {
          case 'M':
            Step(route[1]);
            break;
          case 'X':
            Express(route);
            break;
          case 'H':
            HyperJump(route);
            break;
          default:
            Prompt();
        }
      },
      true);
}

void Play::Express(const std::vector<int>& route) {
  for (size_t i = 1; i < route.size(); ++i) {
    if (!SpendTurn()) return;
    emit_("\r\n~~~~~~ Express warp to sector " + N(route[i]) + " ~ Energy " + N(status_->energy) +
          " Turns " + N(status_->turns) + " Time " + N(status_->time_left) + "\r\n");
    Enter(route[i]);
    if (world_.EnemyFightersIn(route[i]) > 0) {
      Encounter();
      return;
    }
  }
  Prompt();
}

void Play::HyperJump(const std::vector<int>& route) {
  const int to = route.back();
  auto jump = [this, to] {
    if (!SpendTurn()) return;
    status_->energy -= kJumpEnergy;
    emit_("\r\nHyper jump complete.\r\n");
    Arrive(to);
  };
  if (!ship_->hyper_drive) {
    emit_("\r\nInsufficient equipment: this ship has no Hyper Space Drive.\r\n");
    RouteChoice(route);
  } else if (status_->energy < kJumpEnergy) {
    emit_("\r\nInsufficient energy for a hyper jump.\r\n");
    RouteChoice(route);
  } else if (DeployedIn(to) == 0) {
    emit_("\r\nNo Droid signal in sector " + N(to) + ".  Jump anyway? (Y/N) ");
    dialog_->AskKey([this, route, jump](char key) {
      if (key == 'Y')
        jump();
      else
        RouteChoice(route);
    });
  } else {
    ask_("\r\nSignal located in sector " + N(to) + ".  The jump takes 1 Turn and " +
         N(kJumpEnergy) + " units of energy.\r\nPress a key to engage. ");
    dialog_->PressKey(jump);
  }
}

}  // namespace game
