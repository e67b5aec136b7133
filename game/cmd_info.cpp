// The info screen, which waits at "Press Key", and the game-status screen.
#include "game/screen_info.h"
#include "game/screen_status.h"
#include "game/session.h"

namespace game {

void GameSession::CmdInfo() {
  Emit(InfoScreen(ship_, status_, sector_, probes_));
  dialog_.PressKey([this] { Prompt(); });
}

void GameSession::CmdStatus() {
  Emit(GameStatusScreen(u_, sector_));
  Prompt();
}

}  // namespace game
