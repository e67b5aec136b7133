// What the script files share: the running script's Lua state and name, its stop request, and
// the libraries they register. One script runs at a time.
//
// Functions called from Lua may end in lua_error (a longjmp through this C++ code): no object
// with a destructor may be alive on their stack at that point; they keep such objects in
// static storage or end their scope before raising.
#pragma once
#include <lua.hpp>

#include <cstddef>
#include <string>

struct ScriptRunState {
  lua_State* L = nullptr;
  std::string name;       // NAME, for the messages and the log
  std::string chunk;      // "=NAME.lua", the chunk's name in Lua's messages
  size_t used = 0;        // bytes the allocator has handed out
  int memory_line = 0;    // the script's line when the allocator last refused a block
  bool stopping = false;  // a stop was raised: protected calls pass it on
  bool stop_due = false;  // the next wait stops the script (ESC ended a wait)
  int line = 0;           // the script's line when the hook last ran, or where an error came
};
extern ScriptRunState ScriptState;

constexpr size_t kScriptMemoryCap = 64u << 20;
constexpr int kHookInstructions = 1000;

// The line of the innermost call in the script's own chunk, or 0. Allocates nothing.
int ScriptLineNow(lua_State* L);

// The sandboxed state with zvh, the base, string, table, math and utf8 libraries and os.time,
// os.clock and os.date; null when even that does not fit in memory.
lua_State* SandboxOpen();
// The table zvh in the globals.
void ZvhOpen(lua_State* L);

// Ends the script: raises the stop (not an error a script can catch for good).
[[noreturn]] void ScriptStop(lua_State* L);
bool ScriptIsStop(lua_State* L, int index);
// At the start of each wait: the script stops here when Space was pressed, ESC ended the last
// wait or the session is being abandoned.
void ScriptStopCheck(lua_State* L);
// The instruction hook: ESC while the script computes ends it there.
void ScriptHook(lua_State* L, lua_Debug* ar);
// The keys and clicks during a wait: false on ESC (the wait is abandoned), Space and a click
// ask for a stop at the next wait, Enter goes to the game.
bool ScriptWaitKeys();

// zvh.print's output: a line of the script's own on the helper's screen.
void ScriptPrint(const char* text);

// The stream waits: zvh.wait_for, zvh.get_number, zvh.sleep.
int ZvhWaitFor(lua_State* L);
int ZvhGetNumber(lua_State* L);
int ZvhSleep(lua_State* L);
// Forgets what the last wait's handlers read on (a new script starts at the live stream).
void ScriptStreamReset();
