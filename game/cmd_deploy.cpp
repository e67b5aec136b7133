// The disruptor choice of the deployment menu (D): a mine disruptor fired into the current sector
// or a neighbour destroys up to 20 of its mines. The game is back at the menu afterwards.
#include <algorithm>

#include "game/answer.h"
#include "game/play.h"

namespace game {
namespace {

constexpr int kMinesPerDisruptor = 20;
std::string N(long n) {
  return std::to_string(n);
}

}  // namespace

void Play::AskDisruptorTarget() {
  emit_("\r\nTarget Sector ? ");
  dialog_->AskLine([this](const std::string& target) { FireDisruptor(target); });
}

// The target prompt takes digits only: letters typed at it (a menu key sent early) are dropped.
void Play::FireDisruptor(const std::string& target) {
  std::string digits;
  for (char c : target)
    if (c >= '0' && c <= '9') digits += c;
  int s = static_cast<int>(TypedNumber(digits, 0));
  if (ship_->disruptors <= 0) {
    emit_("\r\nYou don't have any disruptors.\r\n");
  } else if (s != *sector_ && !(u_.Valid(s) && u_.HasWarp(*sector_, s))) {
    emit_("\r\nSector " + N(s) + " is Out of Range.\r\n");
  } else if (world_.MinesIn(s) == 0) {
    emit_("\r\nNo target: sector " + N(s) + " holds no mines.\r\n");
  } else {
    --ship_->disruptors;
    int& mines = world_.Mines(s);
    int destroyed = std::min(mines, kMinesPerDisruptor);
    mines -= destroyed;
    emit_("\r\nThe disruptor's sensor Indicates " + N(destroyed) + " mines destroyed.\r\n");
    if (mines == 0) emit_("All Mines in sector " + N(s) + " are gone.\r\n");
  }
  hooks_.deployment_menu();
}

}  // namespace game
