// The table zvh: a script that reads the ship and the database, moves through the practice
// game, waits and prints; the readers of the stream (texts, numbers, the pause) on fed game text
// with the trigger table reading the same text; sector, path and the player's questions.
#include <cstring>

#include "db/state.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "script/script.h"
#include "script/script_support.h"
#include "support/universe.h"

namespace {

using ZvhTest = ScriptTest;

TEST_F(ZvhTest, AScriptReadsTheShipAndTheDatabaseMovesWaitsAndPrints) {
  StartGame();
  ASSERT_EQ(CurrSector, 1);
  const int warp = WarpOf(1, 0);
  ASSERT_GT(warp, 0);
  ASSERT_FALSE(Sectors[warp].Switch & ExploredSw);
  char line[100];
  snprintf(line, sizeof line, "at 1 turns %d credits %d holds %d/%d", Game().Turns(),
           static_cast<int>(Game().ShipState().credits), Game().ShipState().EmptyHolds(),
           Game().ShipState().holds);
  Run(R"(
    local s = zvh.ship()
    zvh.print(string.format("at %d turns %d credits %d holds %d/%d", s.sector, s.turns,
                            s.credits, s.empty, s.holds))
    local here = zvh.sector(s.sector)
    local w = here.warps[1]
    zvh.print("first warp " .. w .. (zvh.sector(w).explored and " explored" or " unexplored"))
    zvh.send(w .. "\r")
    local which = zvh.wait_for("no such text", "Sector   :")
    local n = zvh.get_number()
    zvh.wait_for("Command?")
    zvh.print(string.format("text %d sector %d now %d explored %s", which, n, zvh.ship().sector,
                            tostring(zvh.sector(w).explored)))
  )");
  EXPECT_TRUE(Shows(line)) << Screen();
  EXPECT_TRUE(Shows("first warp " + std::to_string(warp) + " unexplored")) << Screen();
  EXPECT_TRUE(Shows("text 2 sector " + std::to_string(warp) + " now " + std::to_string(warp) +
                    " explored true"))
      << Screen();
  EXPECT_TRUE(Shows("Script test.lua ended.")) << Screen();
  EXPECT_EQ(Game().CurrentSector(), warp);
  // The trigger table read the sector screens while the script waited.
  EXPECT_EQ(CurrSector, warp);
  EXPECT_TRUE(Sectors[warp].Switch & ExploredSw);
}

// Game text fed straight to the line, and the script's answer printed.
struct StreamCase {
  const char* name;
  const char* fed;
  const char* script;
  const char* shown;
};

class StreamReadTest : public ScriptTest, public ::testing::WithParamInterface<StreamCase> {};

TEST_P(StreamReadTest, ReadsTheStream) {
  const StreamCase& c = GetParam();
  Feed(c.fed);
  Run(std::string("zvh.print('got ' .. tostring(") + c.script + "))");
  EXPECT_TRUE(Shows(std::string("got ") + c.shown)) << c.name << "\n" << Screen();
}

const StreamCase kStreamCases[] = {
    {"second_text", "abc Sector :", "zvh.wait_for('x', 'Sector')", "2"},
    {"first_named_wins_on_one_character", "Sector", "zvh.wait_for('tor', 'Sector')", "1"},
    {"repeated_start", "SSector", "zvh.wait_for('Sector')", "1"},
    {"overlapping_start", "SeSector", "zvh.wait_for('Sector')", "1"},
    {"fallback_inside_the_text", "ababac", "zvh.wait_for('abac')", "1"},
    {"empty_text_is_there_at_once", "", "zvh.wait_for('', 'x')", "1"},
    {"never_comes", "nothing here", "zvh.wait_for('Sector')", "nil"},
    {"number_with_thousands", "You have 25,000 credits", "zvh.get_number()", "25000"},
    {"negative_number", "Energy: -12.", "zvh.get_number()", "-12"},
    {"minus_not_just_before", "range - 5 x", "zvh.get_number()", "5"},
    {"comma_then_blank_ends", "warps 1, 2", "zvh.get_number()", "1"},
    {"no_number", "no digits at all", "zvh.get_number()", "nil"},
    {"number_after_text", "Sell [2000] ?", "zvh.wait_for('[') and zvh.get_number()", "2000"},
};
INSTANTIATE_TEST_SUITE_P(Cases, StreamReadTest, ::testing::ValuesIn(kStreamCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZvhTest, WhatAHandlerReadsPastTheWaitsTextIsTheNextWaitsToo) {
  // "Sector   :" completes a trigger whose handler reads the number itself.
  Feed("Sector   : 77 in uncharted space.\r\n");
  Run("zvh.wait_for('Sector   :') zvh.print('next ' .. zvh.get_number() .. ' ' .. "
      "tostring(zvh.wait_for('uncharted')))");
  EXPECT_TRUE(Shows("next 77 1")) << Screen();
  EXPECT_EQ(CurrSector, 77) << "the handler had the number as well";
}

TEST_F(ZvhTest, SleepKeepsTheTriggerTableReading) {
  ConsoleSetExhaustedHook([] { return false; });  // the sleep is not abandoned meanwhile
  Feed("Sector   : 12 in uncharted space.\r\n");
  const int64_t t0 = ClockMs();
  Run("zvh.print('slept ' .. tostring(zvh.sleep(1500)))");
  EXPECT_TRUE(Shows("slept true")) << Screen();
  EXPECT_GE(ClockMs() - t0, 1500);
  EXPECT_LT(ClockMs() - t0, 1600);
  EXPECT_EQ(CurrSector, 12);
}

TEST_F(ZvhTest, SectorTablesAndTheirBounds) {
  Link(1, 2);
  Link(2, 3);
  AddWarp(3, 4);
  strcpy(Sectors[3].PortType, "BSB");
  strcpy(Sectors[3].Notation, "X  ");
  Sectors[3].Switch = ExploredSw | AvoidedSw;
  Sectors[3].Fighters = 12;
  Sectors[3].Switch2 = ThousandSw;
  Sectora[3].Quantities[1] = 900;
  Run(R"(
    local s = zvh.sector(3)
    zvh.log(table.concat({s.number, s.port, tostring(s.explored), table.concat(s.warps, ","),
                          s.fighters, tostring(s.avoided), "[" .. s.notation .. "]",
                          s.quantities[2], tostring(s.busted)}, " "))
    zvh.log(zvh.num_sectors() .. " " .. tostring(zvh.sector(0)) .. " " ..
            tostring(zvh.sector(zvh.num_sectors() + 1)) .. " " .. tostring(zvh.sector(-5)) ..
            " " .. zvh.sector(zvh.num_sectors()).number .. " " .. zvh.sector(1).port)
  )");
  EXPECT_EQ(FileText("scripts/test.log"),
            "3 BSB true 2,4 12000 true [X] 900 false\n"
            "1000 nil nil nil 1000 une\n");
}

TEST_F(ZvhTest, PathsAreShortestAndPassNoAvoidedSector) {
  // 1-2-3-4 and a longer way 1-5-6-7-4; 2 may be avoided; 8 is reached only one way.
  Link(1, 2);
  Link(2, 3);
  Link(3, 4);
  Link(1, 5);
  Link(5, 6);
  Link(6, 7);
  Link(7, 4);
  AddWarp(4, 8);
  Run(R"(
    local function show(from, to)
      local p = zvh.path(from, to)
      zvh.log(from .. ">" .. to .. " " .. (p and table.concat(p, ",") or "nil"))
    end
    show(1, 4) show(4, 4) show(1, 8) show(8, 1) show(1, 0) show(1, 1001)
  )");
  Sectors[2].Switch |= AvoidedSw;
  RunScript("test");
  Sectors[2].Switch &= ~AvoidedSw;
  Sectors[4].Switch |= AvoidedSw;  // the destination itself may be avoided
  RunScript("test");
  EXPECT_EQ(FileText("scripts/test.log"),
            "1>4 1,2,3,4\n4>4 4\n1>8 1,2,3,4,8\n8>1 nil\n1>0 nil\n1>1001 nil\n"
            "1>4 1,5,6,7,4\n4>4 4\n1>8 1,5,6,7,4,8\n8>1 nil\n1>0 nil\n1>1001 nil\n"
            "1>4 1,2,3,4\n4>4 4\n1>8 nil\n8>1 nil\n1>0 nil\n1>1001 nil\n");
}

TEST_F(ZvhTest, AskReturnsTheTypedLineOrNilOnEscape) {
  Run("zvh.print('answer [' .. tostring(zvh.ask('Port? ')) .. ']')", "hello world\r");
  EXPECT_TRUE(Shows("Port? hello world")) << Screen();
  EXPECT_TRUE(Shows("answer [hello world]")) << Screen();
  RunScript("test", "abc\x1b");
  EXPECT_TRUE(Shows("answer [nil]")) << Screen();
}

TEST_F(ZvhTest, LogAppendsLinesToTheScriptsOwnLog) {
  Run("zvh.log('first') zvh.log(12) print('ok', zvh.log('x\\0y'))");
  RunScript("test");
  EXPECT_EQ(FileText("scripts/test.log"), std::string("first\n12\nx\0y\nfirst\n12\nx\0y\n", 26));
  EXPECT_TRUE(Shows("ok      true")) << Screen();  // print's tab, to column 9
}

TEST_F(ZvhTest, SendSendsTheBytesAsGiven) {
  Run("zvh.send('a!b c~\\r\\0z')");
  EXPECT_EQ(Sent(), std::string("a!b c~\r\0z", 9));
}

}  // namespace
