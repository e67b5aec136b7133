// The script's waits on the game's stream: zvh.wait_for, zvh.get_number and zvh.sleep. Each
// takes the characters as the main loop does, one per pass through AsyncReceive and the trigger
// table, so the screen handlers keep the database current meanwhile; the wait itself watches
// the stream through the receiver's tap, and so sees the characters a handler reads as well.
//
// A handler the trigger table runs may read on past the character that ended a wait (the
// "Sector   :" trigger reads the sector's number); what it reads is kept, up to kMaxPending
// characters, and the next wait looks at it first, so the script sees the stream whole and in
// order. Text that passes during zvh.sleep is not kept.
//
// A mismatch falls back to the longest start of the text that still fits (so "SSector" and
// "SeSector" both complete "Sector"); of several texts completed by one character the first
// named wins.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "comm/stream.h"
#include "db/state.h"
#include "platform/clock.h"
#include "platform/waitinput.h"
#include "script/internal.h"
#include "script/script.h"

namespace {

constexpr size_t kMaxText = 1024;
constexpr size_t kMaxPending = 64 * 1024;

std::string pending;  // read after the last wait ended, not yet looked at by the script

// --- texts ---------------------------------------------------------------------------------
struct Text {
  const char* s;  // on the Lua stack for the length of the wait
  size_t len;
  std::vector<uint16_t> fallback;  // fallback[p]: the longest proper start of s[0..p] that ends it
  size_t pos;
};
std::vector<Text> texts;  // static storage: a raised error skips no destructor
bool first_char[256];
int moving;  // texts part-way through
int found;   // 1-based index of the text completed, or 0

void Prepare(Text* t) {
  t->fallback.assign(t->len, 0);
  for (size_t p = 1, k = 0; p < t->len; p++) {
    while (k > 0 && t->s[p] != t->s[k]) k = t->fallback[k - 1];
    if (t->s[p] == t->s[k]) k++;
    t->fallback[p] = static_cast<uint16_t>(k);
  }
  t->pos = 0;
}

void Keep(char c) {
  if (pending.size() < kMaxPending) pending += c;
}

void WatchText(char c) {
  if (found) {
    Keep(c);
    return;
  }
  if ((moving == 0 && !first_char[static_cast<unsigned char>(c)])) return;
  moving = 0;
  for (size_t k = 0; k < texts.size(); k++) {
    Text& t = texts[k];
    size_t p = t.pos;
    while (p > 0 && t.s[p] != c) p = t.fallback[p - 1];
    if (t.s[p] == c) p++;
    if (p == t.len) {
      found = static_cast<int>(k) + 1;
      return;
    }
    t.pos = p;
    if (p > 0) moving++;
  }
}

// --- numbers -------------------------------------------------------------------------------
// The next number: everything before its first digit is passed over, except that a '-' just
// before it makes it negative; a comma between digits separates thousands ("25,000"); the
// first other character ends it. At most 18 digits count.
struct Number {
  bool minus, negative, started, comma, done;
  int digits;
  int64_t value;
} number;

void WatchNumber(char c) {
  Number& n = number;
  if (n.done) {
    Keep(c);
    return;
  }
  const bool digit = c >= '0' && c <= '9';
  if (!n.started) {
    if (!digit) {
      n.minus = c == '-';
      return;
    }
    n.started = true;
    n.negative = n.minus;
  }
  if (digit) {
    n.comma = false;
    if (n.digits < 18) {
      n.value = n.value * 10 + (c - '0');
      n.digits++;
    }
  } else if (c == ',' && !n.comma) {
    n.comma = true;
  } else {
    n.done = true;
  }
}

// --- the wait ------------------------------------------------------------------------------
enum WaitEnd { kDone, kAbandoned, kTimeUp };

// Passes of the main loop's receive branch until done() holds, the time `until` (ClockMs,
// -1: none) has come or the player abandons with ESC. The keys are read when the ring is
// empty and every 256 characters, so a long burst of text stays cheap and ESC still counts.
WaitEnd Pump(bool (*done)(), int64_t until) {
  unsigned burst = 0;
  for (;;) {
    if (done()) return kDone;
    if (until >= 0 && ClockMs() >= until) return kTimeUp;
    const bool got = AsyncReceive(&ModemData);
    if (got && ScriptTriggerStep) ScriptTriggerStep(ModemData);
    if ((got || Code != 0) && ++burst < 256) continue;  // Code: an escape sequence was taken
    burst = 0;
    if (!ScriptWaitKeys()) return kAbandoned;
    if (!got && Code == 0 && !done()) {
      int64_t ms = 20;
      if (until >= 0) ms = std::min<int64_t>(ms, until - ClockMs());
      if (ms > 0) WaitInput(static_cast<int>(ms));
    }
  }
}

// The kept characters first (the trigger table has seen them), then the stream.
WaitEnd Watch(void (*tap)(char), bool (*done)(), int64_t until) {
  if (tap) {
    size_t used = 0;
    while (used < pending.size() && !done()) tap(pending[used++]);
    pending.erase(0, used);
    if (done()) return kDone;
  } else {
    pending.clear();
  }
  ReceiveTap = tap;
  const WaitEnd end = Pump(done, until);
  ReceiveTap = nullptr;
  return end;
}

}  // namespace

void ScriptStreamReset() {
  pending.clear();
}

int ZvhWaitFor(lua_State* L) {
  ScriptStopCheck(L);
  const int n = lua_gettop(L);
  luaL_argcheck(L, n >= 1, 1, "a text to wait for expected");
  texts.resize(n);
  for (int i = 1; i <= n; i++) {
    Text& t = texts[i - 1];
    t.s = luaL_checklstring(L, i, &t.len);
    luaL_argcheck(L, t.len <= kMaxText, i, "text longer than 1024 bytes");
    if (t.len == 0) {
      lua_pushinteger(L, i);  // an empty text is there at once
      return 1;
    }
  }
  memset(first_char, 0, sizeof first_char);
  for (Text& t : texts) {
    Prepare(&t);
    first_char[static_cast<unsigned char>(t.s[0])] = true;
  }
  moving = found = 0;
  const WaitEnd end = Watch(
      WatchText, [] { return found != 0; }, -1);
  if (end == kDone)
    lua_pushinteger(L, found);
  else
    lua_pushnil(L);
  return 1;
}

int ZvhGetNumber(lua_State* L) {
  ScriptStopCheck(L);
  number = Number{};
  const WaitEnd end = Watch(
      WatchNumber, [] { return number.done; }, -1);
  if (end == kDone)
    lua_pushinteger(L, number.negative ? -number.value : number.value);
  else
    lua_pushnil(L);
  return 1;
}

int ZvhSleep(lua_State* L) {
  ScriptStopCheck(L);
  const lua_Integer ms = std::clamp<lua_Integer>(luaL_checkinteger(L, 1), 0, 86400000);
  const WaitEnd end = Watch(
      nullptr, [] { return false; }, ClockMs() + ms);
  if (end == kAbandoned)
    lua_pushnil(L);
  else
    lua_pushboolean(L, 1);
  return 1;
}
