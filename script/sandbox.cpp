// The sandbox a script runs in. A script from a BBS is a stranger's code: it gets the base
// library without dofile and loadfile, a load of text chunks only, and a setmetatable without
// __gc (finalizers run with the instruction hook off, so one that loops could not be stopped);
// string, table, math and utf8; os.time, os.clock and os.date. No io, no other os function, no
// package or require, no debug, no coroutine. print writes on the helper's screen, warnings too.
// pcall and xpcall hand a stop on. Every block comes from an allocator capped at 64 MB.
#include <cstdlib>
#include <cstring>

#include "script/internal.h"

namespace {

void* Allocate(void*, void* ptr, size_t osize, size_t nsize) {
  ScriptRunState& s = ScriptState;
  if (!ptr) osize = 0;  // osize then names the kind of object
  if (nsize == 0) {
    free(ptr);
    s.used -= osize;
    return nullptr;
  }
  if (nsize > osize && s.used - osize + nsize > kScriptMemoryCap) {
    // Lua raises the memory error without calling a message handler: the line is noted here.
    if (s.L) s.memory_line = ScriptLineNow(s.L);
    return nullptr;
  }
  void* p = realloc(ptr, nsize);
  if (!p) return nullptr;
  s.used = s.used - osize + nsize;
  return p;
}

// Warnings come in pieces; a control message ("@on") is not shown.
void Warn(void*, const char* msg, int tocont) {
  static char text[200];
  static bool control;
  if (!text[0] && !control) control = msg[0] == '@';
  if (!control) strncat(text, msg, sizeof text - strlen(text) - 1);
  if (tocont) return;
  if (!control) ScriptPrint((std::string("Lua warning: ") + text).c_str());
  text[0] = 0;
  control = false;
}

int Print(lua_State* L) {
  const int n = lua_gettop(L);
  luaL_Buffer b;
  luaL_buffinit(L, &b);
  for (int i = 1; i <= n; i++) {
    if (i > 1) luaL_addchar(&b, '\t');
    luaL_tolstring(L, i, nullptr);
    luaL_addvalue(&b);
  }
  luaL_pushresult(&b);
  ScriptPrint(lua_tostring(L, -1));
  return 0;
}

// After a protected call failed: the stop goes on up; anything else is the script's to handle.
int Protected(lua_State* L, int status, int base) {
  if (status != LUA_OK) {
    if (ScriptState.stopping) ScriptStop(L);
    lua_pushboolean(L, 0);
    lua_insert(L, -2);
    return 2;
  }
  lua_pushboolean(L, 1);
  lua_insert(L, base);
  return lua_gettop(L) - base + 1;
}

int Pcall(lua_State* L) {
  luaL_checkany(L, 1);
  const int status = lua_pcall(L, lua_gettop(L) - 1, LUA_MULTRET, 0);
  return Protected(L, status, 1);
}

// The script's message handler is not called for a stop: a stop raised by the instruction
// hook leaves hooks off until the error has unwound, so a handler that loops would never end.
int Handler(lua_State* L) {
  if (ScriptState.stopping) return 1;
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, 1);
  return 1;
}

int Xpcall(lua_State* L) {
  const int n = lua_gettop(L);
  luaL_checktype(L, 2, LUA_TFUNCTION);
  lua_pushvalue(L, 2);
  lua_pushcclosure(L, Handler, 1);
  lua_replace(L, 2);
  lua_pushvalue(L, 1);  // the function again, moved between the handler and the arguments
  lua_rotate(L, 3, 1);
  const int status = lua_pcall(L, n - 2, LUA_MULTRET, 2);
  return Protected(L, status, 3);
}

int SetMetatable(lua_State* L) {
  if (lua_type(L, 2) == LUA_TTABLE) {
    lua_pushliteral(L, "__gc");
    if (lua_rawget(L, 2) != LUA_TNIL)
      luaL_error(L, "__gc metamethods are not available to scripts");
    lua_pop(L, 1);
  }
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, 1);
  return 1;
}

// load(chunk [, chunkname [, mode [, env]]]) with the mode always "t". An env given as nil
// stays given: load tells an absent env from a nil one.
int Load(lua_State* L) {
  const int n = lua_gettop(L) < 3 ? 3 : lua_gettop(L);
  lua_settop(L, n);
  const char* mode = lua_tostring(L, 3);
  if (mode && strchr(mode, 'b')) {
    luaL_pushfail(L);
    lua_pushliteral(L, "binary chunks are not available to scripts");
    return 2;
  }
  lua_pushliteral(L, "t");
  lua_replace(L, 3);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, n, LUA_MULTRET);
  if (ScriptState.stopping) ScriptStop(L);  // load catches what its reader raises
  return lua_gettop(L);
}

int CollectGarbage(lua_State* L) {
  static const char* const kAllowed[] = {"collect", "count", "step", "isrunning", nullptr};
  const char* option = luaL_optstring(L, 1, "collect");
  bool allowed = false;
  for (int k = 0; kAllowed[k]; k++) allowed = allowed || strcmp(option, kAllowed[k]) == 0;
  if (!allowed) luaL_error(L, "collectgarbage(\"%s\") is not available to scripts", option);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
  return lua_gettop(L);
}

// Replaces global name by f, with the original as its upvalue.
void Wrap(lua_State* L, const char* name, lua_CFunction f) {
  lua_getglobal(L, name);
  lua_pushcclosure(L, f, 1);
  lua_setglobal(L, name);
}

int OpenLibraries(lua_State* L) {
  luaL_requiref(L, LUA_GNAME, luaopen_base, 1);
  luaL_requiref(L, LUA_STRLIBNAME, luaopen_string, 1);
  luaL_requiref(L, LUA_TABLIBNAME, luaopen_table, 1);
  luaL_requiref(L, LUA_MATHLIBNAME, luaopen_math, 1);
  luaL_requiref(L, LUA_UTF8LIBNAME, luaopen_utf8, 1);
  lua_settop(L, 0);

  for (const char* name : {"dofile", "loadfile"}) {
    lua_pushnil(L);
    lua_setglobal(L, name);
  }
  lua_pushcfunction(L, Print);
  lua_setglobal(L, "print");
  lua_pushcfunction(L, Pcall);
  lua_setglobal(L, "pcall");
  lua_pushcfunction(L, Xpcall);
  lua_setglobal(L, "xpcall");
  Wrap(L, "setmetatable", SetMetatable);
  Wrap(L, "load", Load);
  Wrap(L, "collectgarbage", CollectGarbage);

  // os with its clock functions only; the library itself is never made a global.
  luaopen_os(L);
  lua_createtable(L, 0, 3);
  for (const char* name : {"time", "clock", "date"}) {
    lua_getfield(L, -2, name);
    lua_setfield(L, -2, name);
  }
  lua_setglobal(L, "os");
  lua_pop(L, 1);
  // The loaded table that luaL_requiref filled would hand out the libraries again.
  lua_pushnil(L);
  lua_setfield(L, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
  ZvhOpen(L);
  return 0;
}

}  // namespace

lua_State* SandboxOpen() {
  lua_State* L = lua_newstate(Allocate, nullptr);
  if (!L) return nullptr;
  lua_setwarnf(L, Warn, nullptr);
  lua_pushcfunction(L, OpenLibraries);
  if (lua_pcall(L, 0, 0, 0) != LUA_OK) {
    lua_close(L);
    return nullptr;
  }
  return L;
}
