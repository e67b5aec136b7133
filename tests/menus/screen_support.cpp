// The menu tests' fixture, key scripts and screen snapshot.
#include "menus/screen_support.h"

#include <cstring>

#include "db/settings.h"
#include "support/session.h"

namespace {

// Indexed row first and from 0, while the console and the accessors below count from 1.
ConsoleCell shot[25][80];
bool taken = false;

// Copies the screen at the first call that finds the key queue empty. Later calls leave the copy
// alone until taken is cleared. Whether the session is over is still left to SessionExhausted.
bool SnapshotWhenIdle() {
  if (!taken && ConsoleKeysQueued() == 0) {
    for (int y = 1; y <= 25; y++)
      for (int x = 1; x <= 80; x++) shot[y - 1][x - 1] = ConsoleCellAt(x, y);
    taken = true;
  }
  return SessionExhausted();
}

const struct {
  const char* name;
  int scan;
} kExtended[] = {
    {"{Del}", kScanDel},   {"{Ins}", kScanIns},     {"{Home}", kScanHome}, {"{End}", kScanEnd},
    {"{PgUp}", kScanPgUp}, {"{PgDn}", kScanPgDn},   {"{Up}", kScanUp},     {"{Down}", kScanDown},
    {"{Left}", kScanLeft}, {"{Right}", kScanRight},
};

}  // namespace

void MenusTest::SetUp() {
  HelperTest::SetUp();
  AnsiOn = 1;
  // A variable of the file outlives the test, so an old snapshot would otherwise block the new
  // one.
  taken = false;
  ConsoleSetExhaustedHook(SnapshotWhenIdle);
}

void MenusTest::TearDown() {
  HelperTest::TearDown();
}

// Tries the names at each position; a brace that starts no known name is pushed as a plain key.
void MenusTest::Type(const std::string& keys) {
  for (size_t k = 0; k < keys.size();) {
    bool named = false;
    for (const auto& e : kExtended) {
      size_t n = strlen(e.name);
      if (keys.compare(k, n, e.name) == 0) {
        ConsolePushExtended(e.scan);
        k += n;
        named = true;
        break;
      }
    }
    // The cast keeps characters above 127 from turning negative.
    if (!named) ConsolePushKey(static_cast<unsigned char>(keys[k++]));
  }
}

std::string MenusTest::ShotRow(int y) const {
  std::string s;
  for (int x = 0; x < 80; x++) s += static_cast<char>(shot[y - 1][x].ch);
  return s.substr(0, s.find_last_not_of(' ') + 1);
}

int MenusTest::ShotAttr(int x, int y) const {
  return shot[y - 1][x - 1].attr;
}
bool MenusTest::ShotTaken() const {
  return taken;
}
void MenusTest::NewShot() {
  taken = false;
}
