// The in-process game peer.
#include "game_peer.h"

GamePeer::GamePeer(ScriptLine* line, const game::Universe& u, const game::SessionOptions& options)
    : line_(line), session_(u, options) {
  line_->SetResponder([this](ScriptLine&, uint8_t c) {
    char k = static_cast<char>(c);
    Out(session_.Input(&k, 1));
  });
  Out(session_.Start());
}

GamePeer::~GamePeer() {
  // The responder holds this object's address, so it must come off the line before the peer is
  // destroyed; the line outlives it.
  line_->SetResponder(nullptr);
}

void GamePeer::Type(const std::string& keys) {
  Out(session_.Input(keys));
}

void GamePeer::Out(const std::string& text) {
  line_->Feed(text);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != 27) {
      said_ += text[i];
      continue;
    }
    // In ESC[1;32m the '[' also lies above 'A', so it is excepted and the skip runs on to the 'm'.
    while (++i < text.size() && !(text[i] >= 'A' && text[i] != '[')) {
    }
  }
}

const game::Universe& TestUniverse() {
  static const game::Universe u = game::Generate(42, 1000);
  return u;
}
