// The practice game as the helper's peer, in-process: every byte the helper sends goes to a
// game session at once, and what the session answers is fed back to the helper's line. Keys can
// also go to the game directly, to set a scene up without the helper.
#pragma once

#include <string>

#include "game/session.h"
#include "game/universe.h"
#include "platform/line.h"

class GamePeer {
 public:
  GamePeer(ScriptLine* line, const game::Universe& u, const game::SessionOptions& options);
  GamePeer(const GamePeer&) = delete;
  GamePeer& operator=(const GamePeer&) = delete;
  ~GamePeer();

  game::GameSession& Game() { return session_; }
  game::Play& Play() { return session_.PlayNow(); }
  // Keys to the game as if typed by the player, without the helper seeing them.
  void Type(const std::string& keys);
  // Everything the game has said, escape sequences removed.
  const std::string& Said() const { return said_; }

 private:
  void Out(const std::string& text);

  ScriptLine* line_;
  game::GameSession session_;
  std::string said_;
};

// The shared universe of the automation tests.
const game::Universe& TestUniverse();
