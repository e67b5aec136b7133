// Stopping a script: Space at the next wait, ESC by abandoning the wait under way (nil) and then
// at the next wait, ESC in code that never waits, however it hides from the stop; the command
// line works afterwards. The helper answers the game's pauses while a script runs.
#include <string>

#include "db/state.h"
#include "script/script.h"
#include "script/script_support.h"

namespace {

using StopTest = ScriptTest;

TEST_F(StopTest, SpaceStopsTheScriptAtItsNextWait) {
  StartGame();
  // The Space is read by the wait on the game's text (or by a screen handler meanwhile), or by
  // a sleep when the game says nothing.
  struct Case {
    const char* wait;
    const char* result;
  } cases[] = {
      {"zvh.send('\\r') local r = zvh.wait_for('Command?')", "1"},
      {"local r = zvh.sleep(100)", "true"},
  };
  for (const Case& c : cases) {
    unlink("scripts/test.log");
    Run(std::string(c.wait) +
            "\n"
            "zvh.log(tostring(r))\n"
            "zvh.log('computing goes on')\n"
            "zvh.sleep(10)\n"
            "zvh.log('never')\n",
        " ");
    EXPECT_EQ(FileText("scripts/test.log"), std::string(c.result) + "\ncomputing goes on\n")
        << c.wait;
    EXPECT_TRUE(Shows("Script test.lua stopped.")) << Screen();
    EXPECT_EQ(SpaceOn, 0);
  }
}

TEST_F(StopTest, EscapeAbandonsTheWaitThenTheNextWaitStops) {
  StartGame();
  for (const char* wait : {"zvh.wait_for('never comes')", "zvh.get_number()", "zvh.sleep(60000)"}) {
    unlink("scripts/test.log");
    Run(std::string("zvh.log('got ' .. tostring(") + wait + ")) zvh.wait_for('x') zvh.log('never')",
        "\x1b");
    EXPECT_EQ(FileText("scripts/test.log"), "got nil\n") << wait;
    EXPECT_TRUE(Shows("Script test.lua stopped.")) << Screen();
  }
}

TEST_F(StopTest, EnterDuringAWaitGoesToTheGame) {
  StartGame();
  const size_t before = Sent().size();
  Run("zvh.sleep(100)", "\r");
  EXPECT_EQ(Sent().substr(before), "\r");
}

// Code that never waits: ESC ends it however it hides from the stop.
struct Runaway {
  const char* name;
  const char* script;
};

class RunawayTest : public ScriptTest, public ::testing::WithParamInterface<Runaway> {};

TEST_P(RunawayTest, EscapeEndsItAndTheCommandLineWorksAgain) {
  StartGame();
  Run(std::string("zvh.log('spinning')\n") + GetParam().script, "\x1b");
  EXPECT_EQ(FileText("scripts/test.log"), "spinning\n");
  EXPECT_TRUE(Shows("Script test.lua stopped.")) << Screen();
  Type("/?");
  EXPECT_TRUE(Shows("Zorvane Helper 1.2 Menu")) << Screen();
  Type("/w");
  EXPECT_TRUE(Shows("Command: ")) << Screen();
}

const Runaway kRunaways[] = {
    {"plain_loop", "while true do end"},
    {"pcall_in_a_loop", "while true do pcall(function() while true do end end) end"},
    {"pcall_of_error_in_a_loop", "while true do pcall(error, 'x') end"},
    {"xpcall_handler_that_loops",
     "while true do xpcall(function() while true do end end, function() while true do end end) "
     "end"},
    {"load_reader_that_loops", "while true do load(function() while true do end end) end"},
    {"gsub_callback",
     "while true do pcall(string.gsub, 'aaaa', 'a', function() while true do end end) end"},
    {"sort_comparator",
     "while true do pcall(table.sort, {3, 2, 1}, function() while true do end end) end"},
    {"tostring_metamethod",
     "local t = setmetatable({}, {__tostring = function() while true do end end}) "
     "while true do pcall(tostring, t) end"},
    {"close_metamethod",
     "while true do pcall(function() local x <close> = setmetatable({}, {__close = function() "
     "while true do end end}) while true do end end) end"},
    {"recursion", "local function f() return pcall(f) end while true do f() end"},
    {"printing_loop", "local n = 0 while true do n = n + 1 print(n) end"},
};
INSTANTIATE_TEST_SUITE_P(Cases, RunawayTest, ::testing::ValuesIn(kRunaways),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StopTest, TheHelperAnswersTheGamesPausesForTheScript) {
  StartGame();
  // The info screen stops at "Press Key": the script reads on to the prompt behind it.
  Run("zvh.send('I') zvh.log(tostring(zvh.wait_for('Command?')))");
  EXPECT_EQ(FileText("scripts/test.log"), "1\n");
  EXPECT_EQ(ScriptOn, 0);
}

}  // namespace
