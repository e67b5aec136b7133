// The game peer and the fixture that plays the practice game through the helper.
#include "support/game_peer.h"

#include <map>

#include "db/state.h"
#include "support/session.h"

GamePeer::GamePeer(ScriptLine* line, const game::Universe& u, const game::SessionOptions& options)
    : line_(line), session_(u, options) {
  line_->SetResponder([this](ScriptLine&, uint8_t c) {
    char key = static_cast<char>(c);
    typed_ += key;
    typed_at_.push_back(output_.size());
    Say(session_.Input(&key, 1));
  });
}

void GamePeer::Start() {
  Say(session_.Start());
}

void GamePeer::Say(const std::string& text) {
  output_ += text;
  line_->Feed(text);
}

bool GamePeer::AtMore() const {
  static const std::string more = "<More>";
  return output_.size() >= more.size() &&
         output_.compare(output_.size() - more.size(), more.size(), more) == 0;
}

void GameTest::Type(const std::string& keys) {
  Keys(keys);
  RunLoop();
  // Bounded at 100 pages, so a game stuck at the prompt cannot hang the test.
  for (int pages = 0; pages < 100 && peer && peer->AtMore(); pages++) {
    Keys("\r");
    RunLoop();
  }
}

const game::Universe& GameTest::GameUniverse(int sectors) {
  // A std::map never moves its elements, so references handed out earlier survive adding another
  // size.
  static std::map<int, game::Universe> universes;
  auto it = universes.find(sectors);
  if (it == universes.end()) it = universes.emplace(sectors, game::Generate(42, sectors)).first;
  return it->second;
}

void GameTest::StartGame(const game::SessionOptions& options, int sectors) {
  if (sectors != NumSectors) {
    CloseTestSession();
    line = OpenTestSession(sectors);
    ASSERT_NE(line, nullptr);
  }
  peer = std::make_unique<GamePeer>(line, GameUniverse(sectors), options);
  peer->Start();
  Type("");
}

void GameTest::TearDown() {
  HelperTest::TearDown();
  peer.reset();
}
