// The table zvh: the script's calls into the helper besides the stream waits. The ship and
// sector tables are copies of the database at the moment of the call; changing them changes
// nothing in the helper.
#include <cstring>
#include <vector>

#include "comm/ansi.h"
#include "comm/async.h"
#include "comm/inputline.h"
#include "db/settings.h"
#include "db/state.h"
#include "gui/terminal.h"
#include "platform/waitinput.h"
#include "script/internal.h"
#include "script/logfile.h"

namespace {

void SetInteger(lua_State* L, const char* field, lua_Integer value) {
  lua_pushinteger(L, value);
  lua_setfield(L, -2, field);
}

void SetBoolean(lua_State* L, const char* field, bool value) {
  lua_pushboolean(L, value);
  lua_setfield(L, -2, field);
}

void SetText(lua_State* L, const char* field, const char* text, size_t size) {
  size_t n = strnlen(text, size);
  lua_pushlstring(L, text, n);
  lua_setfield(L, -2, field);
}

int Send(lua_State* L) {
  size_t len;
  const char* s = luaL_checklstring(L, 1, &len);
  for (size_t i = 0; i < len; i++)
    if (Async_Send(Port, s[i]) < 0) break;  // the line is gone: the next wait sees it
  return 0;
}

int Print(lua_State* L) {
  ScriptPrint(luaL_tolstring(L, 1, nullptr));
  return 0;
}

int Ship(lua_State* L) {
  lua_createtable(L, 0, 9);
  SetInteger(L, "sector", CurrSector);
  SetInteger(L, "turns", CurrTurns);
  SetInteger(L, "energy", CurrEnergy);
  SetInteger(L, "credits", Credits);
  SetInteger(L, "holds", CurrHolds);
  SetInteger(L, "empty", CurrEmpty);
  SetInteger(L, "fighters", Fighters);
  SetInteger(L, "shields", Shields);
  SetText(L, "product", CurrProduct, sizeof CurrProduct);
  return 1;
}

int NumSectorsOf(lua_State* L) {
  lua_pushinteger(L, NumSectors);
  return 1;
}

bool SectorArgument(lua_State* L, int index, int* s) {
  const lua_Integer n = luaL_checkinteger(L, index);
  if (n < 1 || n > NumSectors) return false;
  *s = static_cast<int>(n);
  return true;
}

int SectorOf(lua_State* L) {
  int s;
  if (!SectorArgument(L, 1, &s)) {
    lua_pushnil(L);
    return 1;
  }
  const SECTORS& r = Sectors[s];
  lua_createtable(L, 0, 9);
  SetInteger(L, "number", s);
  SetText(L, "port", r.PortType, sizeof r.PortType);
  SetBoolean(L, "explored", r.Switch & ExploredSw);
  lua_createtable(L, MaxWarps, 0);
  for (int i = 0; i < MaxWarps && WarpOf(s, i); i++) {
    lua_pushinteger(L, WarpOf(s, i));
    lua_rawseti(L, -2, i + 1);
  }
  lua_setfield(L, -2, "warps");
  lua_Integer fighters = r.Fighters;
  if (r.Switch2 & MillionSw)
    fighters *= 1000000;
  else if (r.Switch2 & ThousandSw)
    fighters *= 1000;
  SetInteger(L, "fighters", fighters);
  SetBoolean(L, "avoided", r.Switch & AvoidedSw);
  SetBoolean(L, "busted", r.Switch & BustedSw);
  size_t n = strnlen(r.Notation, sizeof r.Notation);
  while (n > 0 && r.Notation[n - 1] == ' ') n--;
  lua_pushlstring(L, r.Notation, n);
  lua_setfield(L, -2, "notation");
  lua_createtable(L, MaxTypes, 0);
  for (int p = 0; p < MaxTypes; p++) {
    lua_pushinteger(L, Sectora[s].Quantities[p]);
    lua_rawseti(L, -2, p + 1);
  }
  lua_setfield(L, -2, "quantities");
  return 1;
}

// Breadth first over the known warps; the route never passes through an avoided sector (its
// two ends may be avoided). Fills route from `from` to `to`; false when there is none.
std::vector<int16_t> came_from, queue, route;
bool ShortestPath(int from, int to) {
  came_from.assign(NumSectors + 1, 0);
  queue.clear();
  route.clear();
  came_from[from] = static_cast<int16_t>(from);
  queue.push_back(static_cast<int16_t>(from));
  for (size_t head = 0; head < queue.size() && !came_from[to]; head++) {
    const int s = queue[head];
    for (int i = 0; i < MaxWarps && WarpOf(s, i); i++) {
      const int t = WarpOf(s, i);
      if (t > NumSectors || came_from[t]) continue;
      if ((Sectors[t].Switch & AvoidedSw) && t != to) continue;
      came_from[t] = static_cast<int16_t>(s);
      queue.push_back(static_cast<int16_t>(t));
    }
  }
  if (!came_from[to]) return false;
  for (int s = to; s != from; s = came_from[s]) route.push_back(static_cast<int16_t>(s));
  route.push_back(static_cast<int16_t>(from));
  return true;
}

int Path(lua_State* L) {
  int from, to;
  const bool valid = SectorArgument(L, 1, &from) & SectorArgument(L, 2, &to);
  if (!valid || !ShortestPath(from, to)) {
    lua_pushnil(L);
    return 1;
  }
  lua_createtable(L, static_cast<int>(route.size()), 0);
  for (size_t k = 0; k < route.size(); k++) {
    lua_pushinteger(L, route[route.size() - 1 - k]);
    lua_rawseti(L, -2, static_cast<lua_Integer>(k + 1));
  }
  return 1;
}

int Ask(lua_State* L) {
  const char* prompt = luaL_optstring(L, 1, "");
  if (ScriptState.stop_due || WaitAbandon() != Abandon::None) ScriptStop(L);
  Printf("\n");
  AnsiPrint("1;36m");
  Printf(prompt);
  if (!GetInputLine(MaxInputLine - 1)) {
    lua_pushnil(L);
    return 1;
  }
  lua_pushstring(L, InputLine);
  return 1;
}

int Log(lua_State* L) {
  size_t len;
  const char* text = luaL_tolstring(L, 1, &len);
  static char reason[300];
  bool ok;
  {
    std::string error;
    ok = ScriptLogAppend(ScriptState.name, text, len, &error);
    snprintf(reason, sizeof reason, "%s", error.c_str());
  }
  if (ok) {
    lua_pushboolean(L, 1);
    return 1;
  }
  luaL_pushfail(L);
  lua_pushstring(L, reason);
  return 2;
}

const luaL_Reg kZvh[] = {
    {"send", Send},
    {"wait_for", ZvhWaitFor},
    {"get_number", ZvhGetNumber},
    {"print", Print},
    {"ship", Ship},
    {"num_sectors", NumSectorsOf},
    {"sector", SectorOf},
    {"path", Path},
    {"sleep", ZvhSleep},
    {"ask", Ask},
    {"log", Log},
    {nullptr, nullptr},
};

}  // namespace

void ScriptPrint(const char* text) {
  Printf("\n");
  AnsiPrint("1;36m");
  Printf(text);
  AnsiPrint("0m");
}

void ZvhOpen(lua_State* L) {
  luaL_newlib(L, kZvh);
  lua_setglobal(L, "zvh");
}
