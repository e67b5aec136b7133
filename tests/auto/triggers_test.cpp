// The trigger actions that belong to the automation: a destroyed probe droid, enemy fighters
// met while no go-to runs, a bust, the game's menus while probes are being launched, and the
// auto-pilot's path in text mode.
#include <cstring>

#include "auto/automation.h"
#include "auto_test.h"
#include "db/settings.h"
#include "db/state.h"

namespace {

struct TriggerCase {
  const char* name;
  const char* game_says;
  int16_t launch, go_to, explore;  // the automation flags before
  const char* sent;                // what the helper answered
  int16_t launch_after, go_to_after, explore_after;
};

class TriggerAction : public AutoTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerAction, AnswersAndFlags) {
  const TriggerCase& c = GetParam();
  AutoLaunchOn = c.launch;
  AutoGotoOn = c.go_to;
  AutoExploreOn = c.explore;
  Feed(c.game_says);
  RunLoop();
  EXPECT_EQ(Sent(), c.sent);
  EXPECT_EQ(AutoLaunchOn, c.launch_after);
  EXPECT_EQ(AutoGotoOn, c.go_to_after);
  EXPECT_EQ(AutoExploreOn, c.explore_after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerAction,
    ::testing::Values(
        TriggerCase{"droid destroyed", "Your probe's Droid Destroyed!\r\n[Press a key]", 1, 0, 0,
                    "\rQ", 0, 0, 0},
        TriggerCase{"busted while launching", "\r\nYour BUSTED!\r\n", 1, 1, 1, "Q", 0, 0, 0},
        TriggerCase{"busted by hand", "\r\nYour BUSTED!\r\n", 0, 0, 0, "", 0, 0, 0},
        TriggerCase{"selection while launching", "\r\nSelection? ", 1, 0, 0, "Q", 1, 0, 0},
        TriggerCase{"selection otherwise", "\r\nSelection? ", 0, 0, 0, "", 0, 0, 0},
        TriggerCase{"enemy fighters, no go-to", "You Must Destroy the Fighters in this Sector (5)",
                    0, 0, 0, "", 0, 0, 0},
        TriggerCase{"auto pilot path in text mode", "Auto Pilot Path : 1 > 2 > 3\r\n", 0, 1, 0, "",
                    0, 1, 0}),
    CaseName<TriggerCase>);

// The fighter warning met during a go-to: the count may come after many words, or not at all
// before the game's menu.
struct WarningCase {
  const char* name;
  const char* game_says;
  const char* sent;  // what the helper answered
  int16_t go_to_after;
};

class FighterWarning : public AutoTest, public ::testing::WithParamInterface<WarningCase> {};

TEST_P(FighterWarning, AttacksOnlyAKnownSmallerCount) {
  const WarningCase& c = GetParam();
  AutoGotoOn = 1;
  AttackFighters = 50;
  Feed(c.game_says);
  RunLoop();
  EXPECT_EQ(Sent().substr(0, strlen(c.sent)), c.sent) << Sent();
  EXPECT_EQ(Sent().empty(), !*c.sent) << "nothing sent when there is no attack";
  EXPECT_EQ(AutoGotoOn, c.go_to_after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FighterWarning,
    ::testing::Values(
        WarningCase{"count after many words",
                    "You Must Destroy the Fighters in this Sector, guarded by a large and "
                    "determined squadron of enemy fighters: 30\r\n<A>ttack, <R>etreat  "
                    "Selection ? ",
                    "A", 1},
        WarningCase{"count at or above the attack",
                    "You Must Destroy the Fighters in this "
                    "Sector (80) to pass.\r\n<A>ttack, <R>etreat  Selection ? ",
                    "", 0},
        WarningCase{"no count before the menu",
                    "You Must Destroy the Fighters in this Sector!\r\n<A>ttack, <R>etreat  "
                    "Selection ? ",
                    "", 0}),
    CaseName<WarningCase>);

// The bust the practice game gives a robber, seen while a go-to runs: the go-to ends.
TEST_F(AutoTest, BustAtThePortEndsTheGoTo) {
  const game::Universe& u = TestUniverse();
  int port = 0;
  for (int s = 2; s <= u.NumSectors() && !port; s++)
    if (u.PortClass(s) >= 1 && u.PortClass(s) <= 8) port = s;
  game::SessionOptions o;
  o.start_sector = port;
  Connect(o);
  AutoGotoOn = 1;
  Type("PR");
  EXPECT_EQ(AutoGotoOn, 0);
  EXPECT_TRUE(Play().WorldNow().Busted(port));
  EXPECT_EQ(GameTail(9), "Command? ");
}

}  // namespace
