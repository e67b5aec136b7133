// The go-to against the practice game: sector by sector to the target,
// deploying fighters, trading and scanning as the run time options say; stopped
// by the player at the offer in each sector, by a density scan that finds the
// next sector unsafe, or by enemy fighters it cannot beat; continued with g
// alone. Then the exploration that e starts, and the probes of E.
#include <cstdlib>
#include <cstring>

#include "auto/automation.h"
#include "auto_test.h"
#include "db/settings.h"
#include "db/state.h"
#include "game/route.h"
#include "platform/console.h"

namespace {

bool Quiet(const game::Universe& u, int s) {
  return u.LandmarkAt(s) == game::kLandmarks;
}

// A route of `hops` warps from sector 2 through ordinary sectors.
std::vector<int> RouteOf(size_t hops) {
  const game::Universe& u = TestUniverse();
  for (int t = 3; t <= u.NumSectors(); t++) {
    std::vector<int> r = game::ShortestPath(u, 2, t);
    bool quiet = true;
    for (int s : r) quiet = quiet && Quiet(u, s);
    if (r.size() == hops + 1 && quiet) return r;
  }
  return {};
}

class GoToTest : public AutoTest {
 protected:
  void SetUp() override {
    AutoTest::SetUp();
    DeployFighters = 0;
    TradeAlongOn = 0;
    DensityThreshold = 0;
    GHoloScanOn = 0;
  }
  void From(const std::vector<int>& route, game::WorldOptions world = {}) {
    game::SessionOptions o;
    o.start_sector = route.front();
    o.world = world;
    Connect(o);
    ASSERT_EQ(CurrSector, route.front());
    strcpy(CurrProduct, "Empty");
    CurrHolds = 50;
    Fighters = 200;
    ScannerClass = 4;
    HoloScanOn = 1;
  }
  int Ship() { return peer->Game().CurrentSector(); }
  std::string Go(int target) { return "/" + std::to_string(target) + "g"; }
};

TEST_F(GoToTest, AdjacentTargetIsEnteredWithoutAskingForTheRoute) {
  std::vector<int> r = RouteOf(1);
  From(r);
  line->ClearSent();
  Type(Go(r[1]));
  EXPECT_EQ(Ship(), r[1]);
  EXPECT_EQ(CurrSector, r[1]);
  EXPECT_EQ(AutoGotoOn, 0);
  EXPECT_EQ(Sent(), std::to_string(r[1]) + "\r");
}

TEST_F(GoToTest, DistantTargetDeploysAndScansOnTheWay) {
  std::vector<int> r = RouteOf(4);
  ASSERT_FALSE(r.empty());
  From(r);
  DeployFighters = 2;
  DeployNumbFighters = 3;
  DensityThreshold = 5;
  GHoloScanOn = 1;
  Type(Go(r.back()));
  EXPECT_EQ(Ship(), r.back());
  EXPECT_EQ(AutoGotoOn, 0);
  for (size_t i = 1; i < r.size(); i++) {
    EXPECT_EQ(Play().DeployedIn(r[i]), 3) << r[i];
    EXPECT_EQ(Sectors[r[i]].Fighters, 3) << r[i];
  }
  EXPECT_NE(Said().find("Relative density scan"), std::string::npos);
  EXPECT_NE(Said().find("MRI scan of the neighbourhood"), std::string::npos);
  EXPECT_EQ(GameTail(9), "Command? ");
}

TEST_F(GoToTest, TradesAtPortsAlongTheWay) {
  const game::Universe& u = TestUniverse();
  std::vector<int> r;
  for (int t = 3; t <= u.NumSectors() && r.empty(); t++) {
    std::vector<int> c = game::ShortestPath(u, 2, t);
    if (c.size() == 4 && u.PortClass(c[1]) >= 1 && u.PortClass(c[1]) <= 8 && Quiet(u, c[1])) r = c;
  }
  ASSERT_FALSE(r.empty());
  From(r);
  TradeAlongOn = 1;
  Type(Go(r.back()));
  EXPECT_EQ(Ship(), r.back());
  EXPECT_GT(Play().ShipNow().experience, 0) << "traded at " << r[1];
}

TEST_F(GoToTest, UnsafeNextSectorStopsTheGoTo) {
  std::vector<int> r = RouteOf(4);
  game::WorldOptions w;
  w.ship_strength[r[2]] = 50;
  From(r, w);
  DensityThreshold = 3;
  Type(Go(r.back()));
  EXPECT_EQ(Ship(), r[1]);
  EXPECT_TRUE(Shows("  Sector " + std::to_string(r[2]) + " may be unsafe.  Take over."))
      << Screen();
  EXPECT_EQ(AutoGotoOn, 0);
  EXPECT_EQ(GameTail(9), "Command? ");
  Sectors[r[2]].Switch2 |= SafeSw;  // the player says it is safe: g alone goes on
  Type("/g");
  EXPECT_EQ(Ship(), r.back());
}

TEST_F(GoToTest, TheOfferInEachSectorStopsItWithSpaceOrEsc) {
  for (const char* key : {" ", "\x1b"}) {
    std::vector<int> r = RouteOf(4);
    From(r);
    KeyWhenShown("stop in this sector (" + std::to_string(r[2]) + ")", key);
    Type(Go(r.back()));
    EXPECT_EQ(Ship(), r[2]) << int(key[0]);
    EXPECT_EQ(AutoGotoOn, 0);
    EXPECT_EQ(GoToSector, r.back());
    Type("/g");  // the current sector: on toward the old target
    EXPECT_EQ(Ship(), r.back());
  }
}

TEST_F(GoToTest, GAloneWithoutAnEarlierTargetStartsNothing) {
  std::vector<int> r = RouteOf(2);
  From(r);
  ASSERT_EQ(GoToSector, 0);
  DeployFighters = 2;
  Type("/g");
  EXPECT_EQ(AutoGotoOn, 0);
  line->ClearSent();
  Type(std::to_string(r[1]) + "\r");  // a move by hand
  ASSERT_EQ(Ship(), r[1]);
  EXPECT_EQ(Sent(), std::to_string(r[1]) + "\r") << "no fighters deployed";
  EXPECT_FALSE(Shows("stop in this sector")) << Screen();
}

TEST_F(GoToTest, EnemyFightersOnTheWayAreFoughtOrStopIt) {
  for (int16_t attack : {50, 20}) {
    std::vector<int> r = RouteOf(4);
    game::WorldOptions w;
    w.enemy_fighters[r[2]] = 30;
    From(r, w);
    AttackFighters = attack;
    Type(Go(r.back()));
    bool won = attack > 30;
    EXPECT_EQ(Ship(), won ? r.back() : r[2]) << attack;
    EXPECT_EQ(Play().WorldNow().EnemyFightersIn(r[2]) == 0, won);
    EXPECT_EQ(GameTail(won ? 9 : 12), won ? "Command? " : "Selection ? ");
  }
}

TEST_F(GoToTest, NoTurnsLeftEndsTheGoTo) {
  std::vector<int> r = RouteOf(4);
  game::SessionOptions o;
  o.start_sector = r[0];
  o.turns = 2;
  Connect(o);
  Type(Go(r.back()));
  EXPECT_EQ(Ship(), r[2]);
  EXPECT_EQ(AutoGotoOn, 0);
  EXPECT_EQ(GameTail(9), "Command? ");
}

// --- exploration
// ---------------------------------------------------------------------------

TEST_F(GoToTest, ExplorationGoesOnUntilNothingIsLeftWithinReach) {
  game::SessionOptions o;
  Connect(o, 12);
  ExploreScanningOn = 1;
  // Arriving in the sector of its mode (here 2) the exploration takes itself for a single trip
  // and ends there; the player enters /2e again, as the option's help says.
  for (int tries = 0; tries < 6 && !Shows("Insufficient information."); tries++) Type("/2e");
  for (int s = 1; s <= 12; s++) EXPECT_TRUE(Sectors[s].Switch & ExploredSw) << s;
  EXPECT_EQ(AutoExploreOn, 0);
  EXPECT_TRUE(Shows("Insufficient information.")) << Screen();
  EXPECT_EQ(GameTail(9), "Command? ");
}

TEST_F(GoToTest, ExplorationHaltsAtTheTurnThreshold) {
  game::SessionOptions o;
  o.start_sector = 10;  // not 2: "/2e" in sector 2 is a single trip
  o.turns = 40;
  Connect(o);
  ExploreScanningOn = 1;
  HaltTurn = 30;
  int explored = 0;
  srand(1);
  // Mode 999: no MRI scans, and no sector of that number on the way (the exploration would
  // take arriving in the sector of its mode for a single trip, as "e" without a number).
  Type("/999e");
  for (int s = 1; s <= NumSectors; s++) explored += Sectors[s].Switch & ExploredSw;
  EXPECT_TRUE(Shows("Halt turn treshold reached.  Exploring halted.")) << Screen();
  EXPECT_EQ(AutoExploreOn, 0);
  EXPECT_GE(explored, 10);
  EXPECT_EQ(GameTail(9), "Command? ");
}

TEST_F(GoToTest, WithoutScanningTheExplorationAsksForOption10) {
  game::SessionOptions o;
  o.start_sector = 10;
  Connect(o);
  ExploreScanningOn = 0;
  Type("/2e");
  EXPECT_TRUE(Shows("Set RTO 10 to scan when using /e first.")) << Screen();
  EXPECT_EQ(AutoExploreOn, 0);
}

// --- probes
// --------------------------------------------------------------------------------

TEST_F(GoToTest, ProbesAreLaunchedAtEveryPromptUntilNoneAreLeft) {
  game::SessionOptions o;
  o.start_sector = 2;
  o.eprobes = 4;
  Connect(o);
  Eprobes = 4;
  Type("/E2\r");
  EXPECT_EQ(AutoLaunchOn, 0);
  size_t launched = 0;
  for (size_t p = Said().find("Probe Path"); p != std::string::npos;
       p = Said().find("Probe Path", p + 1))
    launched++;
  EXPECT_EQ(launched, 4u);
  EXPECT_EQ(GameTail(9), "Command? ");
}

TEST_F(GoToTest, WithoutProbesTheDeploymentMenuIsLeft) {
  game::SessionOptions o;
  o.start_sector = 2;
  o.eprobes = 0;
  Connect(o);
  Eprobes = 1;
  Type("/E2\r");
  EXPECT_EQ(AutoLaunchOn, 0);
  EXPECT_EQ(GameTail(9), "Command? ");
}

TEST_F(GoToTest, ProbeLaunchingStopsAtTheOffer) {
  game::SessionOptions o;
  o.start_sector = 2;
  Connect(o);
  KeyWhenShown("halt launching of E-probes.", " ");
  Type("/E2\r");
  EXPECT_EQ(AutoLaunchOn, 0);
  EXPECT_EQ(Said().find("Probe Path"), Said().rfind("Probe Path")) << "one probe";
}

}  // namespace

namespace {

// The go-to's decisions read from scripted game text: what the helper types.
class ScriptedGoTo : public AutoTest {
 protected:
  void SetUp() override {
    AutoTest::SetUp();
    DeployFighters = 0;
    TradeAlongOn = 0;
    DensityThreshold = 0;
    GHoloScanOn = 0;
  }
  // On the way from 5 to 9 by 7, the prompt of sector 5 reached.
  void OnTheWay() {
    CurrSector = 5;
    GoToSector = 9;
    GoToSectors[0] = 7;
    GoToSectors[1] = 9;
    GoToSectors[2] = 0;
    GoToIndex = 0;
    AutoGotoOn = 1;
  }
};

// The game may leave out the blank before a ">": "23>" ends the number and still leads on.
TEST_F(ScriptedGoTo, TheRouteIsReadWhateverTheBlanksAroundItsArrows) {
  CurrSector = 1;
  for (int16_t& s : GoToSectors) s = 77;  // an older, longer route
  Feed(
      "\r\nCalculating the shortest path to sector 100...\r\nPath (3 hops): 1 > 23> 45> 100\r\n"
      "\r\n<M>ove one warp   e<X>press warp   <H>yper jump   <Q>uit\r\nSelection? "
      "\r\n[ Energy  5000 Turns 99 Time 60 ] (?=help) \r\nCommand? ");
  GoToCommand(100);
  EXPECT_EQ(GoToSectors[0], 23);
  EXPECT_EQ(GoToSectors[1], 45);
  EXPECT_EQ(GoToSectors[2], 100);
  EXPECT_EQ(GoToSectors[3], 0);
  EXPECT_EQ(Sent(), "100\rQ23\r");
}

// An MRI scan is made for unexplored neighbours, except when the only one is the next sector
// of the route, where the ship goes anyway.
TEST_F(ScriptedGoTo, TheScanIsSkippedWhenTheNextSectorIsTheOnlyUnexploredOne) {
  struct Case {
    const char* name;
    int unexplored;
    uint8_t next;  // the next sector's Switch
    bool scans;
  } cases[] = {
      // the scans last: a scan the script does not answer abandons the waits after it
      {"next unexplored", 1, 0, false},
      {"next merged", 1, ExploredSw | MergedSw, false},
      {"none unexplored", 0, ExploredSw, false},
      {"next known", 1, ExploredSw, true},
      {"two unexplored", 2, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    line->ClearSent();
    OnTheWay();
    HoloScanOn = 1;
    GHoloScanOn = 1;
    UnexploredCount = static_cast<int16_t>(c.unexplored);
    Sectors[7].Switch = c.next;
    DeployScanTime();
    EXPECT_EQ(Sent().substr(0, 1), c.scans ? "S" : "7");
  }
}

// Which sectors of the way get fighters, by the DeployFighters option.
TEST_F(ScriptedGoTo, FightersAreDeployedWhereTheOptionSays) {
  struct Case {
    int16_t option;
    const char* port;
    uint8_t lane;
    bool deploys;
  } cases[] = {
      {1, "BBS", 0, true},      {1, "emt", 0, false}, {1, "SSB", LaneSw, true},
      {2, "emt", LaneSw, true}, {3, "BBS", 0, true},  {3, "BBS", LaneSw, false},
      {3, "emt", 0, false},     {4, "emt", 0, true},  {4, "SBS", LaneSw, false},
      {0, "BBS", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.option) + " " + c.port + (c.lane ? " lane" : ""));
    line->ClearSent();
    OnTheWay();
    GoToSector = 5;  // arrived: nothing follows the deployment
    DeployFighters = c.option;
    DeployNumbFighters = 10;
    Fighters = 200;
    strcpy(Sectors[5].PortType, c.port);
    Sectors[5].Switch = static_cast<uint8_t>(ExploredSw | c.lane);
    Sectors[5].Fighters = 0;
    DeployScanTime();
    EXPECT_EQ(Sent().substr(0, 2), c.deploys ? "DF" : "");
  }
}

// The exploration halts at the turn threshold itself.
TEST_F(ScriptedGoTo, ExplorationHaltsWhenTheTurnsReachTheThreshold) {
  struct Case {
    int16_t turns;
    bool moves;
  } cases[] = {{51, true}, {50, false}, {49, false}};
  for (const Case& c : cases) {
    line->ClearSent();
    OnTheWay();
    AutoExploreOn = 1;
    HaltTurn = 50;
    CurrTurns = c.turns;
    IssueGoTo(0);
    EXPECT_EQ(Sent(), c.moves ? "7\r" : "") << c.turns;
    EXPECT_EQ(AutoExploreOn, c.moves ? 1 : 0) << c.turns;
  }
}

// Each move typed counts a turn at once, so that the threshold holds between the game's turn
// readouts too.
TEST_F(ScriptedGoTo, EachMoveCountsATurnTowardTheThreshold) {
  OnTheWay();
  AutoExploreOn = 1;
  HaltTurn = 39;
  CurrTurns = 40;
  IssueGoTo(0);
  EXPECT_EQ(CurrTurns, 39);
  IssueGoTo(0);
  EXPECT_EQ(Sent(), "7\r");
  EXPECT_EQ(AutoExploreOn, 0);
  EXPECT_TRUE(Shows("Halt turn treshold reached.  Exploring halted.")) << Screen();
}

// At an exploration target an MRI scan is made once as many neighbours as the mode are
// unexplored.
TEST_F(ScriptedGoTo, AnExplorationTargetIsScannedFromTheModesCount) {
  struct Case {
    int16_t unexplored;
    bool scans;
  } cases[] = {{1, false}, {2, true}, {3, true}};  // the scans last, as above
  for (const Case& c : cases) {
    line->ClearSent();
    OnTheWay();
    GoToSector = 5;
    AutoGotoOn = 0;
    AutoExploreOn = 2;
    ExploreScanningOn = 1;
    HoloScanOn = 1;
    UnexploredCount = c.unexplored;
    AutoExploreTime();
    EXPECT_EQ(Sent().substr(0, 1) == "S", c.scans) << c.unexplored << ": " << Sent();
  }
}

// Trading along needs a port that deals in the holds, no '0' in its percentage and no bust.
TEST_F(ScriptedGoTo, TradingAlongTheWayFollowsThePortsState) {
  struct Case {
    const char* name;
    int16_t port_on;
    const char* percentage;
    uint8_t switches;
    bool trades;
  } cases[] = {
      {"trading port", 1, "85%", 0, true},
      {"no deal in the holds", 0, "85%", 0, false},
      {"percentage with 0", 1, "90%", 0, false},
      {"busted", 1, "85%", BustedSw, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    line->ClearSent();
    OnTheWay();
    GoToSector = 5;  // arrived: nothing follows the trade
    TradeAlongOn = 1;
    TradePortOn = c.port_on;
    strcpy(Sectors[5].Percentage, c.percentage);
    Sectors[5].Switch = static_cast<uint8_t>(ExploredSw | c.switches);
    DeployScanTime();
    EXPECT_EQ(Sent().substr(0, 1), c.trades ? "P" : "");
    EXPECT_EQ(TradePortOn, 0);
    EXPECT_EQ(AutoGotoOn, 0);
  }
}

// The game's no to a move or to the route: quoted once, the go-to over, nothing more typed.
TEST_F(ScriptedGoTo, TheGamesNoEndsTheGoToQuotedOnce) {
  struct Case {
    const char* name;
    const char* said;
    const char* sent;
    int16_t warp;  // 5's first warp: a move along it waits for the game's answer itself
    void (*start)();
  } cases[] = {
      {"a move along a known warp", "You have NO turns left.", "7\r", 7, [] { IssueGoTo(0); }},
      {"a move the prompt answers", "You have NO turns left.", "7\r", 0, [] { IssueGoTo(0); }},
      {"the route", "You have NO route to sector 100.", "100\r", 0, [] { GoToCommand(100); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    line->ClearSent();
    clrscr();
    OnTheWay();
    CurrTurns = 20;
    ICmdSent = 1;  // past the session's first prompt
    Sectora[5].WarpTo[0] = c.warp;
    Feed("\r\n" + std::string(c.said) +
         "\r\n\r\n[ Energy  5000 Turns 0 Time 60 ] (?=help) \r\nCommand? ");
    c.start();
    RunLoop();
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_EQ(AutoGotoOn, 0);
    const std::string screen = Screen();
    const std::string quote = std::string("The game refused: \"") + c.said + "\"";
    const size_t at = screen.find(quote);
    EXPECT_NE(at, std::string::npos) << screen;
    EXPECT_EQ(screen.find("The game refused", at + 1), std::string::npos) << screen;
  }
}

}  // namespace
