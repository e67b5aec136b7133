// Fights. Enemy fighters that hold a sector stop the ship there with their menu until they are
// destroyed or the ship retreats to where it came from; each launch destroys as many of them as
// fighters launched, and costs half as many fighters as there were enemies, at most all
// launched. An enemy ship (the A command) is destroyed by fighters at least its strength; below
// half its strength it jumps out of the sector.
#include <algorithm>

#include "game/answer.h"
#include "game/play.h"
#include "game/screen_sector.h"

namespace game {
namespace {
std::string N(long n) {
  return std::to_string(n);
}
}  // namespace

void Play::Encounter() {
  ask_("\r\nEnemy fighters hold this sector!  You Must Destroy the Fighters in this Sector (" +
       N(world_.EnemyFightersIn(*sector_)) + ") to pass.\r\n<A>ttack, <R>etreat  Selection ? ");
  dialog_->AskKey([this](char key) {
    if (key == 'A') {
      emit_("\r\nYou have " + N(ship_->fighters) + " fighters.  How many do you wish to launch? ");
      dialog_->AskLine([this](const std::string& count) { LaunchAtFighters(count); });
    } else if (key == 'R') {
      emit_("\r\nYou retreat to sector " + N(prev_sector_) + ".\r\n");
      Enter(prev_sector_);
      Prompt();
    } else {
      Encounter();
    }
  });
}

void Play::LaunchAtFighters(const std::string& count) {
  long launched = std::clamp(TypedNumber(count, 0), 0L, ship_->fighters);
  int& enemy = world_.EnemyFighters(*sector_);
  long destroyed = std::min<long>(launched, enemy);
  long lost = std::min<long>(launched, enemy / 2);
  enemy -= static_cast<int>(destroyed);
  ship_->fighters -= lost;
  emit_("\r\nYou lost " + N(lost) + " fighters; the enemy lost " + N(destroyed) + ".\r\n");
  if (enemy > 0) {
    Encounter();
    return;
  }
  emit_("All fighters in this sector are destroyed.\r\n");
  Prompt();
}

void Play::CmdAttack() {
  if (EnemyShip* ship = world_.ShipIn(*sector_)) {
    emit_("\r\nThe " + ship->name + " is here.  Attack it?  Selection (Y/N) ? ");
    dialog_->AskKey([this, ship](char key) {
      if (key == 'Y')
        AttackShip(ship);
      else
        Prompt();
    });
    return;
  }
  emit_("\r\nThere is Nothing to Attack here.\r\n");
  Prompt();
}

void Play::AttackShip(EnemyShip* ship) {
  emit_("\r\nSelect Weapon: <F>ighters, <Q>uit ? ");
  dialog_->AskKey([this, ship](char key) {
    if (key != 'F') {
      Prompt();
      return;
    }
    if (ship_->fighters <= 0) {
      emit_("\r\nYou don't have any fighters.\r\n");
      Prompt();
      return;
    }
    ask_("\r\nFighters available. " + N(ship_->fighters) + "\r\nHow many do you launch? ");
    dialog_->AskLine([this, ship](const std::string& count) {
      long launched = std::clamp(TypedNumber(count, 0), 0L, ship_->fighters);
      ship_->fighters -= launched / 3;
      ship->strength -= static_cast<int>(launched);
      if (ship->strength <= 0) {
        emit_("\r\nShip Destroyed!  The " + ship->name + " breaks apart.\r\n");
        world_.RemoveShip(*sector_);
      } else if (ship->strength * 2 < ship->initial) {
        emit_("\r\nThe " + ship->name + " Jumps out of the sector!\r\n");
        world_.RemoveShip(*sector_);
      } else {
        emit_("\r\nThe " + ship->name + " takes " + N(launched) + " hits and fights on.\r\n");
      }
      Prompt();
    });
  });
}

}  // namespace game
