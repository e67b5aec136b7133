// Stopping a script. The stop is raised as a Lua error whose value is a private light userdata,
// so that the script's own pcall cannot take it for an error of its own: once a stop is raised,
// every protected call hands it on. Space (or a click) asks for a stop at the next wait; ESC
// abandons the wait under way, which returns nil, and the next wait stops; ESC while the
// script computes without waiting stops it at the next hook, every kHookInstructions.
#include "comm/async.h"
#include "comm/stream.h"
#include "db/settings.h"
#include "db/state.h"
#include "gui/mouse.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/waitinput.h"
#include "script/internal.h"

ScriptRunState ScriptState;

namespace {

char kStop;  // its address is the stop's value

enum KeyResult { kNoKey, kEscape };

// Space and a click ask for a stop; Enter goes to the game when to_game; other keys are
// dropped, as the routines drop them.
KeyResult Keys(bool to_game) {
  if (ButtonClick()) SpaceOn = 1;
  while (kbhit()) {
    const int k = getch();
    if (k == 0) {
      getch();  // the scan code of an extended key
      continue;
    }
    if (k == 27) return kEscape;
    if (k == ' ') SpaceOn = 1;
    if (k == 13 && to_game) Async_Send(Port, 13);
  }
  return kNoKey;
}

}  // namespace

void ScriptStop(lua_State* L) {
  ScriptState.stopping = true;
  lua_pushlightuserdata(L, &kStop);
  lua_error(L);
  __builtin_unreachable();
}

bool ScriptIsStop(lua_State* L, int index) {
  return lua_touserdata(L, index) == &kStop;
}

void ScriptStopCheck(lua_State* L) {
  if (SpaceOn || ScriptState.stop_due || WaitAbandon() != Abandon::None) ScriptStop(L);
}

bool ScriptWaitKeys() {
  if (Keys(true) == kEscape) {
    ScriptState.stop_due = true;
    return false;
  }
  return true;
}

void ScriptHook(lua_State* L, lua_Debug* ar) {
  static unsigned ticks;
  static int64_t flushed;
  if (lua_getinfo(L, "Sl", ar) && ar->currentline > 0 && ScriptState.chunk == ar->source)
    ScriptState.line = ar->currentline;
  if (ScriptState.stopping) ScriptStop(L);  // a stop caught by something else
  if (++ticks % 10) return;
  if (WaitAbandon() != Abandon::None || Keys(false) == kEscape) ScriptStop(L);
  // A script that prints without waiting still shows its lines.
  if (ClockMs() - flushed >= 50) {
    ConsoleFlush();
    flushed = ClockMs();
  }
}
