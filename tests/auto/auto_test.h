// Fixture of the automation tests: the helper on the test backends with the practice game as
// its peer (support/game_peer.h), virtual time, and the speaker's log. A wait that nothing will
// ever answer is abandoned (ESC) after a minute of virtual time without input, longer than any
// stop offer or bugle call, so those run their full length and a broken dialogue still ends.
#pragma once

#include <cctype>
#include <string>

#include "support/game_peer.h"

class AutoTest : public GameTest {
 protected:
  void SetUp() override;

  // Starts the game (in a universe of `sectors`, seed 42) and lets the helper read its first
  // screens, the info and deployed-fighters screens of the session's first prompt among them.
  void Connect(const game::SessionOptions& options, int sectors = 1000);
  // Keys pressed as soon as the helper's cursor line shows `shown` (once), e.g. a space bar at
  // a stop offer.
  void KeyWhenShown(const std::string& shown, const std::string& keys);
  // A left click at (x, y) as soon as the cursor line shows `shown` (once).
  void ClickWhenShown(const std::string& shown, int x, int y);
  // The text screen, rows joined by newlines (a full row runs on into the next).
  std::string Screen();
  bool Shows(const std::string& text) { return Screen().find(text) != std::string::npos; }
  game::Play& Play() { return peer->Game().PlayNow(); }
  // What the game has said, escape sequences removed, and its last words: where it waits.
  std::string Said();
  std::string GameTail(size_t n);

 private:
  void Prepare();
};

// The universe of the tests (the game peer's, seed 42, 1000 sectors).
const game::Universe& TestUniverse();
// A sector of the test universe from 2 up matching want, or 0.
int FindSector(bool (*want)(const game::Universe&, int));

// A test name from a case's description.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string n;
  for (const char* p = info.param.name; *p; p++)
    n += isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return n;
}
