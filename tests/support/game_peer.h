// The practice game as the helper's peer, in process: each byte the helper sends goes to a
// game::GameSession at once and the game's answer is fed back on the scripted line, so a test
// plays the game through the helper's main loop and then compares the helper's database with
// what the game knows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/session.h"
#include "game/universe.h"
#include "platform/line.h"
#include "support/harness.h"

class GamePeer {
 public:
  // The line's responder refers to the peer: close the line (the test session) before the
  // peer goes.
  GamePeer(ScriptLine* line, const game::Universe& u, const game::SessionOptions& options = {});
  GamePeer(const GamePeer&) = delete;
  GamePeer& operator=(const GamePeer&) = delete;

  // The greeting and the first sector display and prompt.
  void Start();
  game::GameSession& Game() { return session_; }
  // Everything the game has written so far, for failure messages.
  const std::string& Output() const { return output_; }
  // The game waits at "<More>" for a key.
  bool AtMore() const;
  // Every byte the helper typed, each with how much the game had said when it came.
  const std::string& Typed() const { return typed_; }
  const std::vector<size_t>& TypedAt() const { return typed_at_; }

 private:
  void Say(const std::string& text);

  ScriptLine* line_;
  game::GameSession session_;
  std::string output_;
  std::string typed_;
  std::vector<size_t> typed_at_;
};

// A helper session whose peer is the practice game. Type() presses keys at the helper's
// keyboard and runs the main loop until the game has nothing more to say, pressing Enter as a
// player would where the game is left waiting at "<More>". Keys of a question go in their own
// Type(), after the question has arrived (a wait drops keys typed during it).
class GameTest : public HelperTest {
 protected:
  // One universe per size, generated once (seed 42).
  static const game::Universe& GameUniverse(int sectors = 1000);
  void StartGame(const game::SessionOptions& options = {}, int sectors = 1000);
  void TearDown() override;
  void Type(const std::string& keys);
  game::GameSession& Game() { return peer->Game(); }

  std::unique_ptr<GamePeer> peer;
};
