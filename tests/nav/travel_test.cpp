// Searches that serve travel: the destination route, the trip to the nearest unexplored sector,
// the fighter sectors nearest a destination, and the targets of the exploration probe (played
// against the practice game).
#include <algorithm>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>

#include "db/settings.h"
#include "db/state.h"
#include "game/universe.h"
#include "nav/nav.h"
#include "nav/nav_support.h"
#include "screens/hooks.h"

namespace {

using Travel = NavTest;

TEST_F(Travel, DestinationRouteListsEveryHop) {
  Universe(20);
  for (int s = 1; s <= 4; s++) Link(s, s + 1);
  Link(1, 6);
  Link(6, 5);
  Explore({1, 2, 3, 4, 5, 6});
  CurrSector = 1;
  Slash("2d");
  EXPECT_EQ(Row(1).substr(0, 12), "Hops  Sector");
  EXPECT_EQ(Row(2).substr(0, 17), "  1       2   emt");
  EXPECT_EQ(Row(3), "");
  EXPECT_EQ(Click(0, 1), 2);
  Slash("5d");
  EXPECT_EQ(Click(0, 1), 6) << "the shorter way round";
  EXPECT_EQ(Click(0, 2), 5);
  EXPECT_EQ(ArrayIndex, 3);
  EXPECT_EQ(GraphArray[0], 1);
  EXPECT_EQ(GraphArray[2], 5);
  Sectors[5].Switch |= AvoidedSw;
  Slash("5d");
  EXPECT_EQ(NumFound, 0);
  EXPECT_TRUE(ScreenHas("Insufficient information."));
}

TEST_F(Travel, DestinationIsAskedForWhenNoneWasTyped) {
  Universe(20);
  Link(1, 2);
  Link(2, 3);
  CurrSector = 0;
  InputSector = 1;
  DestSector = 0;
  Command = 'd';
  Keys("3\r");
  PreDestinationRecursive(1);
  EXPECT_EQ(DestSector, 3);
  EXPECT_EQ(Click(0, 2), 3);
  Link(3, 20);
  DestSector = 0;
  Keys("20\r");  // the last sector of the universe
  PreDestinationRecursive(1);
  EXPECT_EQ(Click(0, 3), 20);
  DestSector = 0;
  Keys("\x1b");
  PreDestinationRecursive(1);
  EXPECT_EQ(DestSector, 0);
}

TEST_F(Travel, DestinationOutsideTheUniverseEndsTheCommand) {
  Universe(20);
  Link(1, 2);
  Link(2, 20);
  CurrSector = 1;
  struct Case {
    const char* keys;
    int ok, dest;  // a refused number is not kept as the destination
  } cases[] = {
      {"20\r", 1, 20}, {"21\r", 0, 0}, {"9999\r", 0, 0},
      {"-5\r", 0, 0},  {"\r", 1, 0},   {"0\r", 1, 0},
  };
  for (const Case& c : cases) {
    DestSector = 0;
    Keys(c.keys);
    EXPECT_EQ(GetDestSector(), c.ok) << c.keys;
    EXPECT_EQ(DestSector, c.dest) << c.keys;
  }
}

TEST_F(Travel, ExploreMakesASingleTripToTheNearestUnexplored) {
  const struct {
    const char* keys;
    bool stop_before;
    const char* sent;
  } cases[] = {
      {"e", false, "6\r"},  // 6 is one warp away, 8 two
      {"5e", false, "6\r"},
      {"e", true, "6\r"},  // adjacent: straight there even when stopping before
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    Universe(20);
    Link(5, 7);
    Link(7, 8);
    Link(5, 6);
    Explore({5, 7});
    CurrSector = 5;
    EHoloStopOn = c.stop_before;
    line->ClearSent();
    Slash(c.keys);
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_EQ(AutoGotoOn, 1);
    EXPECT_EQ(AutoExploreOn, 0);
  }
}

TEST_F(Travel, ExploreStopsBeforeADistantUnexploredSector) {
  Universe(20);
  Link(5, 7);
  Link(7, 8);
  Explore({5, 7});
  CurrSector = 5;
  EHoloStopOn = 1;
  Slash("e");
  EXPECT_EQ(Sent(), "7\r");
  EXPECT_EQ(PreFound[0], 7);
  EXPECT_EQ(Found[0], 8);
}

TEST_F(Travel, AutomaticExplorationNeedsScanning) {
  Universe(20);
  Link(5, 6);
  CurrSector = 5;
  ExploreScanningOn = 0;
  Slash("3e");
  EXPECT_EQ(Sent(), "");
  EXPECT_EQ(AutoExploreOn, 0);
  EXPECT_TRUE(ScreenHas("Set RTO 10 to scan when using /e first."));
  line->ClearSent();
  ExploreScanningOn = 1;
  Slash("3e");
  EXPECT_EQ(AutoExploreOn, 3);
  EXPECT_EQ(Sent(), "6\r");  // no go-to with scanning yet: the game moves the ship
}

TEST_F(Travel, EscEndsTheExplorationSearch) {
  Universe(20);
  Link(5, 6);
  CurrSector = 5;
  Keys("/e\x1b");
  RunLoop();
  EXPECT_EQ(Sent(), "");
  EXPECT_EQ(AutoGotoOn, 0);
}

TEST_F(Travel, FighterSectorsNearestTheDestinationFirst) {
  // 1 - 2 - 3 - 4 - 5 - 6 - 7, fighters at 3 and 5, and at 9 which warps one way into 7.
  Universe(20);
  for (int s = 1; s <= 6; s++) Link(s, s + 1);
  OneWay(9, 7);
  Explore({1, 2, 3, 4, 5, 6, 7, 9});
  for (int s : {3, 5, 9}) Sectors[s].Fighters = 5;
  CurrSector = 1;
  Slash("7f");
  ASSERT_EQ(NumFound, 3);
  EXPECT_EQ(SearchLevel, 4) << "the search ends with the last fighter sector";
  EXPECT_EQ(Row(1).substr(0, 7), "19 hops") << "9 cannot be reached from 1";
  EXPECT_EQ(Row(1).substr(15, 7), " 4 hops");
  EXPECT_EQ(Row(1).substr(30, 7), " 2 hops");
  EXPECT_EQ(Row(2).substr(0, 7), "to    9");
  EXPECT_EQ(Click(0, 1), 9);
  EXPECT_EQ(Click(1, 1), 5);
  EXPECT_EQ(Click(1, 3), 5);
  EXPECT_EQ(Click(1, 5), 7);
  EXPECT_EQ(Click(2, 7), 7) << "3 - 4 - 5 - 6 - 7";
  EXPECT_EQ(DestSector, 3);
  EXPECT_EQ(GraphArray[1], 9);
  EXPECT_EQ(GraphArray[3], 3);
  // An avoided sector is not passed through, but its own fighters are reached.
  Sectors[5].Switch |= AvoidedSw;
  Slash("7f");
  EXPECT_EQ(Row(1).substr(15, 7), " 4 hops");
  // Nor on the way from the start: beyond an avoided sector a fighter sector is out of reach.
  Sectors[5].Switch &= ~AvoidedSw;
  Sectors[4].Switch |= AvoidedSw;
  Slash("7f");
  EXPECT_EQ(Click(1, 1), 5);
  EXPECT_EQ(Row(1).substr(15, 7), "19 hops");
}

// The sectors result column k records, row by row, skipping the empty rows.
std::string Recorded(int k) {
  std::string out;
  for (int r = 0; r < MaxListRows; r++)
    if (ClickList[k][r]) out += (out.empty() ? "" : " ") + std::to_string(ClickList[k][r]);
  return out;
}

void SetWarps(int s, std::initializer_list<int16_t> warps) {
  memset(Sectora[s].WarpTo, 0, sizeof Sectora[s].WarpTo);
  int i = 0;
  for (int16_t w : warps) Sectora[s].WarpTo[i++] = w;
}

// A warp list that changes between two searches changes the second one's route, however the
// list was changed (here it is written straight into the sector, with nothing else told).
TEST_F(Travel, AChangedWarpListChangesTheNextRoute) {
  struct Case {
    const char* what;
    const char* keys;
    std::function<void()> first, change;
    const char* before;
    const char* after;
  };
  const Case cases[] = {
      {"d: a warp added", "5d", [] {}, [] { SetWarps(2, {1, 3, 5}); }, "2 3 4 5", "2 5"},
      {"d: a warp added last in a full list", "5d", [] { SetWarps(2, {1, 3, 8, 9, 10, 6}); },
       [] { SetWarps(2, {1, 3, 8, 9, 10, 6, 5}); }, "2 6 5", "2 5"},
      {"d: the only short way removed", "3d", [] { SetWarps(1, {2, 3}); },
       [] { SetWarps(1, {2}); }, "3", "2 3"},
      {"f: a warp added", "7f", [] {}, [] { SetWarps(3, {2, 4, 7}); }, "3 3 4 5 6 7", "3 3 7"},
      {"f: a warp removed", "7f", [] { SetWarps(3, {2, 4, 7}); }, [] { SetWarps(3, {2, 4}); },
       "3 3 7", "3 3 4 5 6 7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Universe(10);
    for (int s = 1; s <= 6; s++) Link(s, s + 1);
    Explore({1, 2, 3, 4, 5, 6, 7});
    Sectors[3].Fighters = 5;
    CurrSector = 1;
    c.first();
    Slash(c.keys);
    EXPECT_EQ(Recorded(0), c.before);
    c.change();
    Slash(c.keys);
    EXPECT_EQ(Recorded(0), c.after);
  }
}

class Probes : public NavTest {
 protected:
  void SetUp() override {
    NavTest::SetUp();
    PlayAgainst(game);
    RunLoop();  // the game's start screen
    line->ClearSent();
    Universe(10);
    Eprobes = 5;
    // The game's universe is larger than the one laid out here: the sector screens of a probe's
    // report name sectors beyond it, which must not end the test's process.
    ExitCodeHook = nullptr;
  }
  // The launch's keys, without the Enters that answer the pauses of the probe's report.
  std::string Launch(int method) {
    line->ClearSent();
    LaunchEprobe(method);
    RunLoop();
    std::string keys = Sent();
    size_t end = keys.find('\r');
    if (end == std::string::npos) return keys;
    std::string after = keys.substr(end + 1);
    after.erase(std::remove(after.begin(), after.end(), '\r'), after.end());
    return keys.substr(0, end + 1) + after;
  }
  game::Universe u = game::Generate(42, 1000);
  game::GameSession game{u};
};

TEST_F(Probes, SequentialTargetsWrapAfterTheLastSector) {
  OneWay(3, 5);
  OneWay(8, 2);
  OneWay(9, 2);
  Sectors[9].Switch2 |= VisitedSw;
  LastProbedSector = 5;
  EXPECT_EQ(Launch(3), "DE8\r");
  EXPECT_EQ(AutoLaunchOn, 1);
  EXPECT_EQ(Eprobes, 4);
  EXPECT_EQ(LastProbedSector, 8);
  EXPECT_EQ(Launch(3), "DE\rQ") << "past the last sector: no target this time";
  EXPECT_EQ(AutoLaunchOn, 0);
  EXPECT_EQ(LastProbedSector, 1);
  EXPECT_EQ(Launch(3), "DE3\r");
}

TEST_F(Probes, DeadEndsWithoutWarpsInOrWithOne) {
  // 1 <-> 2, 2 -> 3 (3 has one warp in and none out), 4 has no warp in and one out.
  Link(1, 2);
  OneWay(2, 3);
  OneWay(4, 1);
  for (int s : {1, 5, 6, 7, 8, 9, 10}) Sectors[s].Switch2 |= VisitedSw;
  EXPECT_EQ(Launch(1), "DE3\r");
  EXPECT_EQ(Launch(0), "DE4\r");
  Sectors[3].Switch |= UnAccessSw;  // the player marked it inaccessible
  EXPECT_EQ(Launch(1), "DE0\rQ");
}

TEST_F(Probes, NoCandidateSendsZeroWhichTheGameRefuses) {
  for (int s = 1; s <= 10; s++) Link(s, s % 10 + 1);
  std::string sent = Launch(0);
  EXPECT_EQ(sent, "DE0\rQ");
  EXPECT_EQ(AutoLaunchOn, 0);
  EXPECT_EQ(Eprobes, 5);
  bool said = false;
  for (int y = 1; y <= 25; y++)
    said |=
        Row(y).find("Sector chosen from 0 sectors that have no known sectors") != std::string::npos;
  EXPECT_TRUE(said);
}

TEST_F(Probes, MostNewSectorsOnTheWay) {
  // 1 - 2 - 3 - 4 and 1 - 5; 1 and 5 visited.
  for (int s = 1; s <= 3; s++) Link(s, s + 1);
  Link(1, 5);
  Sectors[1].Switch2 |= VisitedSw;
  Sectors[5].Switch2 |= VisitedSw;
  CurrSector = 1;
  EXPECT_EQ(Launch(2), "DE4\r");
  EXPECT_EQ(Sectors[4].Counter, 3);
}

// Equal counts go to the lowest sector number; where no sector beats the start, the start is the
// target. A launch from the computer prompt leaves it first.
TEST_F(Probes, MostNewTiesAndTheComputerPrompt) {
  // 1 - 4, 1 - 3, 1 - 2: three sectors one warp away, none visited.
  for (int s : {4, 3, 2}) Link(1, s);
  CurrSector = 1;
  EXPECT_EQ(Launch(2), "DE2\r");
  for (int s : {2, 3, 4}) Sectors[s].Switch2 |= VisitedSw;
  EXPECT_EQ(Launch(2), "DE1\r") << "nothing new beyond the start";
  ComputerOn = 1;
  game.Input("C");  // the game's computer prompt
  RunLoop();
  std::string sent = Launch(2);
  EXPECT_EQ(sent.substr(0, 4), "QDE1");
  EXPECT_EQ(ComputerOn, 0);
  EXPECT_EQ(AutoLaunchOn, 1);
}

TEST_F(Probes, MethodIsAskedFor) {
  OneWay(3, 5);
  LastProbedSector = 0;
  line->ClearSent();
  Keys("/E7\r3\r");
  RunLoop();
  EXPECT_EQ(Sent(), "DE3\r");
  EXPECT_EQ(InputSector, 3) << "kept for the next launches";
  EXPECT_EQ(AutoLaunchOn, 1);
  line->ClearSent();
  Keys("/E7\r4\r");  // no method of that number, but no reason to ask again
  RunLoop();
  EXPECT_EQ(Sent().substr(0, 3), "DE\r");
  EXPECT_EQ(InputSector, 4);
}

}  // namespace
