// The avoided-sectors list, and avoiding a sector or allowing it again.
#include "game/answer.h"
#include "game/screen_messages.h"
#include "game/screen_status.h"
#include "game/session.h"

namespace game {

// Shows the list, then toggles the one sector typed; the answer arrives in a callback, where each
// path ends in Prompt().
void GameSession::CmdAvoided() {
  Emit(AvoidedScreen(avoided_));
  Emit(AvoidQuestion());
  dialog_.AskLine([this](const std::string& answer) {
    // An empty answer and a typed 0 both leave the list unchanged.
    long s = TypedNumber(answer, 0);
    if (s == 0) {
      Prompt();
      return;
    }
    // Letters give -1, reported as sector 0.
    if (s < 0 || !u_.Valid(static_cast<int>(s))) {
      Emit(NoSuchSectorMessage(static_cast<int>(s < 0 ? 0 : s), u_.NumSectors()));
    } else if (avoided_.erase(static_cast<int>(s))) {
      Emit(AvoidToggledMessage(static_cast<int>(s), false));
    } else {
      // erase() removed nothing, so the sector was not yet listed.
      avoided_.insert(static_cast<int>(s));
      Emit(AvoidToggledMessage(static_cast<int>(s), true));
    }
    Prompt();
  });
}

}  // namespace game
