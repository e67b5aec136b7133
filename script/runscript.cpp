// Running one script: its file read (text, 4 MB at most), a fresh sandbox, the chunk run under
// the instruction hook, and one line on the screen for how it ended: stopped, an error with the
// script's name, line and message, or out of memory. The session goes on in every case.
#include <cstdio>
#include <cstring>

#include "comm/ansi.h"
#include "comm/stream.h"
#include "db/state.h"
#include "gui/terminal.h"
#include "platform/diskfile.h"
#include "script/internal.h"
#include "script/script.h"

int ScriptOn;
void (*ScriptTriggerStep)(char c);

namespace {

constexpr size_t kMaxScript = 4u << 20;

void Say(const char* colour, const std::string& text) {
  Printf("\n");
  AnsiPrint(colour);
  Printf(text.c_str());
  AnsiPrint("0m");
}

// The message handler: notes where the error came from; the value stays as it is.
int Where(lua_State* L) {
  if (!ScriptIsStop(L, 1)) {
    const int line = ScriptLineNow(L);
    if (line > 0) ScriptState.line = line;
  }
  return 1;
}

// "NAME.lua:12: message" becomes line 12 and "message". No metamethod runs here: the script
// has ended, and an error value of its own must not run its code again.
std::string Message(lua_State* L, int* line) {
  const int t = lua_type(L, -1);
  if (t != LUA_TSTRING && t != LUA_TNUMBER)
    return std::string("(the error value is a ") + lua_typename(L, t) + ")";
  std::string m = lua_tostring(L, -1);
  const std::string prefix = ScriptState.name + ".lua:";
  if (m.compare(0, prefix.size(), prefix) == 0) {
    size_t p = prefix.size(), q = p;
    while (q < m.size() && m[q] >= '0' && m[q] <= '9') q++;
    if (q > p && q + 1 < m.size() && m[q] == ':' && m[q + 1] == ' ') {
      *line = atoi(m.c_str() + p);
      m.erase(0, q + 2);
    }
  }
  return m;
}

void Report(lua_State* L, int status) {
  const std::string script = ScriptState.name + ".lua";
  if (status == LUA_OK) {
    Say("1;36m", "Script " + script + " ended.");
    return;
  }
  if (ScriptState.stopping || ScriptIsStop(L, -1)) {
    Say("1;33m", "Script " + script + " stopped.");
    return;
  }
  int line =
      status == LUA_ERRMEM && ScriptState.memory_line ? ScriptState.memory_line : ScriptState.line;
  std::string m =
      status == LUA_ERRMEM ? "not enough memory (a script may use 64 MB)" : Message(L, &line);
  std::string at = line > 0 ? ", line " + std::to_string(line) : "";
  Say("1;31m", "Script error in " + script + at + ": " + m);
}

}  // namespace

int ScriptLineNow(lua_State* L) {
  lua_Debug ar;
  for (int level = 0; lua_getstack(L, level, &ar); level++) {
    if (lua_getinfo(L, "Sl", &ar) && ar.currentline > 0 && ScriptState.chunk == ar.source)
      return ar.currentline;
  }
  return 0;
}

bool ScriptRun(const std::string& path, const std::string& name) {
  if (ScriptOn) return false;  // one at a time
  if (!ScriptNameValid(name)) {
    Say("1;31m", "A script's name is letters, digits, _ and - only: " + path);
    return false;
  }
  std::string text, error;
  const FileReadResult read = FileReadAll(path, kMaxScript + 1, &text, &error);
  if (read != FileReadResult::Ok) {
    Say("1;31m",
        "Script " + path + ": " + (read == FileReadResult::Missing ? "no such file" : error));
    return false;
  }
  if (text.size() > kMaxScript) {
    Say("1;31m", "Script " + path + ": larger than 4 MB");
    return false;
  }
  ScriptState = ScriptRunState{};
  ScriptState.name = name;
  ScriptState.chunk = "=" + name + ".lua";
  lua_State* L = SandboxOpen();
  if (!L) {
    Say("1;31m", "Script " + name + ".lua: no memory for it");
    return false;
  }
  ScriptState.L = L;
  ScriptStreamReset();
  ScriptOn = 1;
  SpaceOn = 0;
  lua_pushcfunction(L, Where);
  int status = luaL_loadbufferx(L, text.data(), text.size(), ScriptState.chunk.c_str(), "t");
  if (status == LUA_OK) {
    lua_sethook(L, ScriptHook, LUA_MASKCOUNT, kHookInstructions);
    status = lua_pcall(L, 0, 0, 1);
  }
  Report(L, status);
  lua_close(L);
  ReceiveTap = nullptr;
  ScriptStreamReset();
  ScriptOn = 0;
  SpaceOn = 0;
  ScriptState = ScriptRunState{};
  return status == LUA_OK;
}

void ScriptReset() {
  ScriptOn = 0;
  ScriptState = ScriptRunState{};
}
