// The deployed-fighters list, and leaving fighters in a sector (key F of the deployment menu).
// Fighters left in a sector add to those already there; the mode of the last deployment stays.
#include <algorithm>

#include "game/answer.h"
#include "game/screen_fighters.h"
#include "game/session.h"

namespace game {

void GameSession::CmdFighters() {
  Emit(FightersScreen(deployed_));
  Prompt();
}

void GameSession::DeployFighters() {
  if (play_->WorldNow().ForeignFighters(sector_)) {
    Emit(ForeignFightersMessage());
    Prompt();
    return;
  }
  if (ship_.fighters <= 0) {
    Emit(NoFightersMessage());
    Prompt();
    return;
  }
  Ask(DeployCountQuestion(ship_.fighters));
  dialog_.AskLine([this](const std::string& answer) {
    long count = std::min(TypedNumber(answer, 0), ship_.fighters);
    if (count <= 0) {
      Prompt();
      return;
    }
    Ask(DeployModeQuestion());
    dialog_.AskLine([this, count](const std::string& mode) {
      long m = TypedNumber(mode, 0);
      Deployment& d = deployed_[sector_];
      d.count += count;
      d.mode = m >= 0 && m < kFighterModes ? static_cast<int>(m) : 0;
      ship_.fighters -= count;
      Emit(DeployedMessage(count, sector_));
      Prompt();
    });
  });
}

}  // namespace game
