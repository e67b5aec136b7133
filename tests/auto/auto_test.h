// Fixture of the automation tests: the helper on the test backends with the practice game as
// its peer, virtual time, and the speaker's log. A wait that nothing will ever answer is
// abandoned (ESC) after a minute of virtual time without input, longer than any stop offer or
// bugle call, so those run their full length and a broken dialogue still ends the test.
#pragma once

#include <cctype>
#include <memory>
#include <string>

#include "game_peer.h"
#include "support/harness.h"

class AutoTest : public HelperTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the game (in the test universe unless another is given) and lets the helper read
  // its first screens.
  void Connect(game::SessionOptions options);
  void Connect(game::SessionOptions options, const game::Universe& u);
  // Keys typed at the helper, and the main loop run until both sides are quiet.
  void Type(const std::string& keys);
  // Keys pressed as soon as the helper's cursor line shows `shown` (once), e.g. a space bar at
  // a stop offer.
  void KeyWhenShown(const std::string& shown, const std::string& keys);
  // The text screen, rows joined by newlines (a full row runs on into the next).
  std::string Screen();
  bool Shows(const std::string& text) { return Screen().find(text) != std::string::npos; }
  // The game's last words: where it is waiting.
  std::string GameTail(size_t n = 30);

  std::unique_ptr<GamePeer> peer;
};

// A test name from a case's description.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string n;
  for (const char* p = info.param.name; *p; p++)
    n += isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return n;
}

// A sector of the test universe matching want, or 0.
int FindSector(bool (*want)(const game::Universe&, int));
