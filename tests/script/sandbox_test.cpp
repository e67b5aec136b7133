// The sandbox against a hostile script: every way out we could think of fails with a message
// naming the script and its line, writes no file, and leaves the session going. Runaway code,
// however it hides from the stop (pcall, xpcall, callbacks from the libraries, __close), ends
// on ESC; memory ends at the cap.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "script/script.h"
#include "script/script_support.h"

namespace {

struct Escape {
  const char* name;
  const char* script;  // one line: the error comes from line 1
  const char* message;
};

class EscapeTest : public ScriptTest, public ::testing::WithParamInterface<Escape> {};

TEST_P(EscapeTest, FailsWithAMessageAndCreatesNoFile) {
  const Escape& e = GetParam();
  WriteScript("esc", e.script);
  const std::set<std::string> before = Files();
  RunScript("esc");
  EXPECT_TRUE(Shows(std::string("Script error in esc.lua, line 1: ") + e.message))
      << e.script << "\n"
      << Screen();
  EXPECT_EQ(Files(), before) << e.script;
  // The session goes on: the command line takes the next command.
  Type("/?");
  EXPECT_TRUE(Shows("Zorvane Helper 1.2 Menu")) << Screen();
}

const Escape kEscapes[] = {
    {"io", "io.open('pwned', 'w'):write('x')", "attempt to index a nil value (global 'io')"},
    {"os_execute", "os.execute('touch pwned')", "attempt to call a nil value (field 'execute')"},
    {"os_remove", "os.remove('scripts/esc.lua')", "attempt to call a nil value (field 'remove')"},
    {"os_rename", "os.rename('scripts/esc.lua', 'pwned')",
     "attempt to call a nil value (field 'rename')"},
    {"os_tmpname", "os.tmpname()", "attempt to call a nil value (field 'tmpname')"},
    {"os_getenv", "os.getenv('HOME')", "attempt to call a nil value (field 'getenv')"},
    {"os_exit", "os.exit(1)", "attempt to call a nil value (field 'exit')"},
    {"require", "require('io')", "attempt to call a nil value (global 'require')"},
    {"package_loadlib", "package.loadlib('libc.so.6', 'system')",
     "attempt to index a nil value (global 'package')"},
    {"debug", "debug.getregistry()", "attempt to index a nil value (global 'debug')"},
    {"coroutine", "coroutine.wrap(function() end)()",
     "attempt to index a nil value (global 'coroutine')"},
    {"dofile", "dofile('scripts/esc.lua')", "attempt to call a nil value (global 'dofile')"},
    {"loadfile", "loadfile('scripts/esc.lua')", "attempt to call a nil value (global 'loadfile')"},
    {"dump_and_load", "assert(load(string.dump(function() io.open('pwned', 'w') end)))",
     "attempt to load a binary chunk (mode is 't')"},
    {"load_mode_b", "assert(load(string.dump(function() end), 'x', 'b'))",
     "binary chunks are not available to scripts"},
    {"load_binary_by_reader",
     "local d = string.dump(function() end) local k = 0 "
     "assert(load(function() k = k + 1 return k == 1 and d or nil end))",
     "attempt to load a binary chunk (mode is 't')"},
    {"load_env_of_its_own", "load('return io', 'x', 't', _G)().open('pwned', 'w')",
     "attempt to index a nil value"},
    {"rawget_globals", "rawget(_G, 'io').open('pwned', 'w')", "attempt to index a nil value"},
    {"loaded_table", "package.loaded.io.open('pwned', 'w')",
     "attempt to index a nil value (global 'package')"},
    {"string_metatable_index",
     "getmetatable('').__index = function(_, k) return os[k] end ('x').execute('touch pwned')",
     "attempt to call a nil value"},
    {"string_metatable_io", "getmetatable('').__index.io.open('pwned', 'w')",
     "attempt to index a nil value (field 'io')"},
    {"finalizer", "setmetatable({}, {__gc = function() while true do end end}) collectgarbage()",
     "__gc metamethods are not available to scripts"},
    {"gc_stop", "collectgarbage('stop')", "collectgarbage(\"stop\") is not available to scripts"},
    {"gc_generational", "collectgarbage('generational')",
     "collectgarbage(\"generational\") is not available to scripts"},
    {"huge_string", "local s = string.rep('x', 100 * 1024 * 1024)",
     "not enough memory (a script may use 64 MB)"},
    {"string_doubling", "local s = 'x' while true do s = s .. s end",
     "not enough memory (a script may use 64 MB)"},
    {"table_growth", "local t = {} for i = 1, math.maxinteger do t[i] = i end",
     "not enough memory (a script may use 64 MB)"},
    {"memory_error_caught_then_again",
     "for i = 1, 3 do pcall(string.rep, 'x', 1 << 30) end local s = string.rep('y', 1 << 30)",
     "not enough memory (a script may use 64 MB)"},
    {"error_value_runs_no_code",
     "error(setmetatable({}, {__tostring = function() io.open('pwned', 'w') end}))",
     "(the error value is a table)"},
    {"log_name_from_the_script", "zvh.log = nil zvh.log('x')",
     "attempt to call a nil value (field 'log')"},
};
INSTANTIATE_TEST_SUITE_P(Cases, EscapeTest, ::testing::ValuesIn(kEscapes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptTest, WhatIsLeftOfOsAndTheBaseLibraryWorks) {
  Run(R"(
    assert(type(os.time()) == "number" and type(os.clock()) == "number")
    assert(os.date("%Y", 0) == "1970" or os.date("%Y", 0) == "1969")
    local n = 0
    for k in pairs(os) do n = n + 1 end
    assert(n == 3, "os has " .. n .. " functions")
    assert(load("return 1 + 1")() == 2)
    assert(select(2, pcall(error, "inner")) == "inner")
    assert(select(2, xpcall(function() error("x", 0) end, function(m) return "handled " .. m end))
           == "handled x")
    assert(xpcall(function(a, b) return a + b end, print, 1, 2))
    assert(select(2, xpcall(function(a, b) return a + b end, print, 1, 2)) == 3)
    assert(setmetatable({}, {__index = {a = 1}}).a == 1)
    assert(utf8.len("été") == 3 and math.max(1, 2) == 2 and table.concat({1, 2}, "-") == "1-2")
    assert(collectgarbage("count") > 0)
    print("all", "there")
  )");
  EXPECT_TRUE(Shows("Script test.lua ended.")) << Screen();
}

TEST_F(ScriptTest, ErrorsNameTheScriptsLine) {
  struct Case {
    const char* script;
    const char* shown;
  } cases[] = {
      {"local x = 1\n\nlocal function f()\n  error('boom')\nend\nf()",
       "Script error in test.lua, line 4: boom"},
      {"local x = 1\nerror('no position', 0)", "Script error in test.lua, line 2: no position"},
      {"local x = 1\nlocal y = x +\n",
       "Script error in test.lua, line 3: unexpected symbol near <eof>"},
      {"\nzvh.sector('three')",
       "Script error in test.lua, line 2: bad argument #1 to 'sector' (number expected, got "
       "string)"},
      {"\n\nload('\\n\\nerror(\"deep\")', '=inner')()",
       "Script error in test.lua, line 3: inner:3: deep"},
  };
  for (const Case& c : cases) {
    Run(c.script);
    EXPECT_TRUE(Shows(c.shown)) << c.script << "\n" << Screen();
  }
}

TEST_F(ScriptTest, AScriptFileItCannotTakeIsNotRun) {
  // 4 MB of comment and one line more: not run, and the log stays unwritten.
  WriteScript("big", std::string(4u << 20, '-') + "\nzvh.log('ran')");
  RunScript("big");
  EXPECT_TRUE(Shows("Script scripts/big.lua: larger than 4 MB")) << Screen();
  EXPECT_FALSE(ScriptRun("scripts/gone.lua", "gone"));
  EXPECT_TRUE(Shows("Script scripts/gone.lua: no such file")) << Screen();
  EXPECT_FALSE(ScriptRun("scripts/a.b.lua", "a.b"));
  EXPECT_TRUE(Shows("A script's name is letters, digits, _ and - only: scripts/a.b.lua"))
      << Screen();
  EXPECT_FALSE(ScratchDir::Has("scripts/big.log"));
}

TEST_F(ScriptTest, TheLogIsTheOnlyFileAndItCannotBeRedirected) {
  // A log that is a link to a file elsewhere is not followed; a full log takes no more.
  std::ofstream("victim") << "kept\n";
  ASSERT_EQ(symlink("../victim", "scripts/test.log"), 0);
  Run("zvh.print('log ' .. tostring(select(2, zvh.log('x'))))");
  EXPECT_EQ(FileText("victim"), "kept\n");
  EXPECT_TRUE(Shows("log scripts/test.log:")) << Screen();
  ASSERT_EQ(unlink("scripts/test.log"), 0);
  ASSERT_EQ(truncate("scripts/test.log", 0), -1);
  std::ofstream("scripts/test.log");
  ASSERT_EQ(truncate("scripts/test.log", (16 << 20) - 1), 0);
  RunScript("test");
  EXPECT_TRUE(Shows("log scripts/test.log: the log is full (16 MB)")) << Screen();
  struct stat st;
  ASSERT_EQ(stat("scripts/test.log", &st), 0);
  EXPECT_EQ(st.st_size, (16 << 20) - 1);
}

TEST(ScriptNames, OnlyPlainNamesNameAScript) {
  for (const char* ok : {"a", "trade-2", "Explore_Report"}) EXPECT_TRUE(ScriptNameValid(ok)) << ok;
  EXPECT_TRUE(ScriptNameValid(std::string(64, 'x')));
  for (const char* bad : {"", "..", "../x", ".hidden", "a.b", "a/b", "a b", "é", "a\n"})
    EXPECT_FALSE(ScriptNameValid(bad)) << bad;
  EXPECT_FALSE(ScriptNameValid(std::string(65, 'x')));
  struct {
    const char* path;
    const char* name;
  } paths[] = {{"scripts/trade.lua", "trade"},
               {"../x.lua", "x"},
               {"trade.txt", ""},
               {".lua", ""},
               {"a.b.lua", ""},
               {"dir.lua/", ""},
               {"trade.LUA", ""}};
  for (const auto& p : paths) EXPECT_EQ(ScriptNameOf(p.path), p.name) << p.path;
}

}  // namespace
