// The automation fixture.
#include "auto_test.h"

#include <vector>

#include "auto/automation.h"
#include "db/settings.h"
#include "db/state.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/mousedev.h"
#include "platform/speaker.h"
#include "support/session.h"

namespace {

// Drives the helper against the practice game with no one at the keyboard. Prepare installs
// StarvedAMinute as the console's exhausted hook, which delivers the answers queued in
// pending_keys once the cursor row shows their text, or gives up after a minute of virtual time.
// Connect swaps in a new game and reopens the session when the universe size changes. Screen, Said
// and GameTail then let a test read what came of it.
int64_t starved_since = -1;
struct Pending {
  std::string shown, keys;
  int x = -1, y = -1;  // a click there instead of the keys
};
std::vector<Pending> pending_keys;

bool StarvedAMinute() {
  // Only the oldest entry is looked at, so answers must be queued in the order their texts appear.
  if (!pending_keys.empty() &&
      ConsoleRowText(wherey()).find(pending_keys[0].shown) != std::string::npos) {
    if (pending_keys[0].x >= 0) {
      MouseDevEvent(0, true, pending_keys[0].x, pending_keys[0].y);
      MouseDevEvent(0, false, pending_keys[0].x, pending_keys[0].y);
    } else {
      ConsolePushKeys(pending_keys[0].keys);
    }
    pending_keys.erase(pending_keys.begin());
    return false;
  }
  if (!SessionExhausted()) {
    starved_since = -1;
    return false;
  }
  if (starved_since < 0) starved_since = ClockMs();
  // When starved since 5000 ms, this first turns true at 65001 ms.
  return ClockMs() - starved_since > 60000;
}

}  // namespace

void AutoTest::SetUp() {
  GameTest::SetUp();
  // Cleared here and not in Prepare, which Connect may run again, so answers queued before Connect
  // survive.
  pending_keys.clear();
  Prepare();
}

void AutoTest::Prepare() {
  AutomationReset();
  AutoInstallHooks();
  SpeakerUseTest(true);
  SpeakerClearLog();
  starved_since = -1;
  ConsoleSetExhaustedHook(StarvedAMinute);
}

void AutoTest::Connect(const game::SessionOptions& options, int sectors) {
  peer.reset();  // the old peer lets go of the line before the new one takes it
  if (sectors != NumSectors) {
    CloseTestSession();
    line = OpenTestSession(sectors);
    ASSERT_NE(line, nullptr);
    Prepare();
  }
  ICmdSent = 0;  // a new game session: its first prompt orients the helper again
  StartGame(options, sectors);
}

void AutoTest::KeyWhenShown(const std::string& shown, const std::string& keys) {
  pending_keys.push_back({shown, keys});
}

void AutoTest::ClickWhenShown(const std::string& shown, int x, int y) {
  pending_keys.push_back({shown, "", x, y});
}

std::string AutoTest::Screen() {
  std::string s;
  for (int y = 1; y <= ConsoleRows(); y++) {
    std::string row = Row(y);
    s += row;
    if (row.size() < 80) s += "\n";
  }
  return s;
}

std::string AutoTest::Said() {
  const std::string& in = peer->Output();
  std::string out;
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] != 27) {
      out += in[i];
      continue;
    }
    // For ESC[1;37m the skip passes the bracket, digits and semicolon and stops on the m, which is
    // dropped too.
    while (++i < in.size() && !(in[i] >= 'A' && in[i] != '[')) {
    }
  }
  return out;
}

std::string AutoTest::GameTail(size_t n) {
  std::string said = Said();
  return said.size() > n ? said.substr(said.size() - n) : said;
}

const game::Universe& TestUniverse() {
  static const game::Universe u = game::Generate(42, 1000);
  return u;
}

int FindSector(bool (*want)(const game::Universe&, int)) {
  const game::Universe& u = TestUniverse();
  for (int s = 2; s <= u.NumSectors(); s++)
    if (want(u, s)) return s;
  return 0;
}
