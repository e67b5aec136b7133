// The automation fixture.
#include "auto_test.h"

#include <vector>

#include "auto/automation.h"
#include "db/settings.h"
#include "db/state.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/speaker.h"
#include "support/session.h"

namespace {

int64_t starved_since = -1;
struct Pending {
  std::string shown, keys;
};
std::vector<Pending> pending_keys;

bool StarvedAMinute() {
  if (!pending_keys.empty() &&
      ConsoleRowText(wherey()).find(pending_keys[0].shown) != std::string::npos) {
    ConsolePushKeys(pending_keys[0].keys);
    pending_keys.erase(pending_keys.begin());
    return false;
  }
  if (!SessionExhausted()) {
    starved_since = -1;
    return false;
  }
  if (starved_since < 0) starved_since = ClockMs();
  return ClockMs() - starved_since > 60000;
}

}  // namespace

void AutoTest::SetUp() {
  HelperTest::SetUp();
  AutomationReset();
  AutoInstallHooks();
  SpeakerUseTest(true);
  SpeakerClearLog();
  ICmdSent = 1;  // the first prompt's orientation commands are not what these tests are about
  starved_since = -1;
  pending_keys.clear();
  ConsoleSetExhaustedHook(StarvedAMinute);
}

void AutoTest::TearDown() {
  peer.reset();
  HelperTest::TearDown();
}

void AutoTest::Connect(game::SessionOptions options) {
  Connect(options, TestUniverse());
}

void AutoTest::Connect(game::SessionOptions options, const game::Universe& u) {
  peer.reset();  // the old peer lets go of the line before the new one takes it
  peer = std::make_unique<GamePeer>(line, u, options);
  RunLoop();
}

void AutoTest::KeyWhenShown(const std::string& shown, const std::string& keys) {
  pending_keys.push_back({shown, keys});
}

void AutoTest::Type(const std::string& keys) {
  Keys(keys);
  RunLoop();
}

std::string AutoTest::Screen() {
  std::string s;
  for (int y = 1; y <= ConsoleRows(); y++) {
    std::string row = Row(y);
    s += row;
    if (row.size() < 80) s += "\n";  // a full row wrapped into the next
  }
  return s;
}

std::string AutoTest::GameTail(size_t n) {
  const std::string& said = peer->Said();
  return said.size() > n ? said.substr(said.size() - n) : said;
}

int FindSector(bool (*want)(const game::Universe&, int)) {
  const game::Universe& u = TestUniverse();
  for (int s = 2; s <= u.NumSectors(); s++)
    if (want(u, s)) return s;
  return 0;
}
