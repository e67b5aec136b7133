// Trading against the practice game: t and T shuttle between two ports until
// the turn threshold, choosing what to buy by what the other port buys (t) or
// by the lowest product sold (T); a trade in the current sector; the refusals.
#include <cstring>

#include "auto/automation.h"
#include "auto_test.h"
#include "db/settings.h"
#include "db/state.h"
#include "platform/console.h"
#include "platform/speaker.h"

namespace {

// Two neighbouring ordinary ports of the given classes, or {0, 0}.
std::pair<int, int> PortPair(int a_class, int b_class) {
  const game::Universe& u = TestUniverse();
  for (int a = 2; a <= u.NumSectors(); a++) {
    if (u.PortClass(a) != a_class || u.LandmarkAt(a) != game::kLandmarks) continue;
    for (int i = 0; i < u.WarpCount(a); i++) {
      int b = u.Warp(a, i);
      if (u.PortClass(b) == b_class && u.LandmarkAt(b) == game::kLandmarks && u.HasWarp(b, a))
        return {a, b};
    }
  }
  return {0, 0};
}

class TradeTest : public AutoTest {
 protected:
  // The ship at port `a` with empty holds; the helper has seen the sector.
  void AtPort(int a, int turns = 300) {
    game::SessionOptions o;
    o.start_sector = a;
    o.turns = turns;
    Connect(o);
    ASSERT_EQ(CurrSector, a);
    ASSERT_EQ(strcmp(CurrProduct, "Empty"), 0) << "read from the info screen";
    ASSERT_EQ(CurrHolds, Play().ShipNow().holds);
  }
  const game::Ship& GameShip() { return Play().ShipNow(); }
  // Units of product i in the game's holds.
  int Cargo(int i) { return GameShip().cargo == i ? GameShip().cargo_amount : 0; }
};

TEST_F(TradeTest, ShuttleBuysWhatTheOtherPortBuysUntilTheTurnThreshold) {
  auto [a, b] = PortPair(3, 2);  // SBB sells Mineral Ore; BSB buys it and sells Farming Prd
  ASSERT_NE(a, 0);
  AtPort(a, 60);
  HaltTurn = 50;
  BugleNumber = 6;
  long credits = GameShip().credits;
  Type("/" + std::to_string(b) + "t");
  EXPECT_TRUE(Shows("Halt turn treshold reached.")) << Screen();
  EXPECT_EQ(CurrTurns, 50);
  EXPECT_EQ(SpeakerLog().size(), 24u) << "Taps";
  EXPECT_GT(GameShip().credits, credits) << "bought low, sold high";
  EXPECT_GT(GameShip().experience, 0);
  EXPECT_EQ(CurrSector, TradeSector);
  EXPECT_EQ(peer->Game().CurrentSector(), CurrSector) << "the helper knows where the ship is";
  // Ten trades, one at each end in turn: at a the ore, at b the farm products.
  int at_a = CurrSector == a;
  EXPECT_EQ(Cargo(at_a ? 0 : 1), GameShip().holds);
  EXPECT_EQ(GameTail(9), "Command? ");
}

TEST_F(TradeTest, WithoutAThresholdTheShuttleRunsUntilTheGameHasNoTurns) {
  auto [a, b] = PortPair(3, 2);
  AtPort(a, 7);
  HaltTurn = 0;
  Type("/" + std::to_string(b) + "t");
  EXPECT_EQ(peer->Game().Turns(), 0);
  EXPECT_FALSE(Shows("Halt turn treshold reached."));
  EXPECT_EQ(GameTail(9), "Command? ");
  EXPECT_EQ(peer->Game().CurrentSector(), CurrSector);
}

TEST_F(TradeTest, ALapInWhichNoUnitsChangeHandsEndsTheShuttle) {
  // SSS sells everything, BBB buys everything: with empty holds t buys nothing at the first
  // (the second sells nothing to carry back) and has nothing to sell at the second.
  auto [a, b] = PortPair(7, 8);
  ASSERT_NE(a, 0);
  AtPort(a, 40);
  HaltTurn = 0;
  BugleNumber = 6;
  Type("/" + std::to_string(b) + "t");
  EXPECT_TRUE(Shows("Neither port bought or sold anything in a whole lap.  Trading halted."))
      << Screen();
  EXPECT_EQ(peer->Game().Turns(), 40 - 4) << "two moves and two trades";
  EXPECT_EQ(peer->Game().CurrentSector(), a);
  EXPECT_EQ(SpeakerLog().size(), 24u) << "the bugle call";
  EXPECT_EQ(GameTail(9), "Command? ");
}

TEST_F(TradeTest, SpaceBarAtTheOfferStopsTheShuttle) {
  auto [a, b] = PortPair(3, 2);
  AtPort(a);
  KeyWhenShown("stop trading.", " ");
  Type("/" + std::to_string(b) + "t");
  EXPECT_EQ(peer->Game().CurrentSector(), b) << "one trade, at the far end";
  EXPECT_EQ(CurrSector, b);
  EXPECT_EQ(peer->Game().Turns(), 298);
}

// The shuttle jumps with the hyper drive only when fighters at both ends guide it.
TEST_F(TradeTest, TheHyperDriveNeedsFightersAtBothEnds) {
  auto [a, b] = PortPair(3, 2);
  struct Case {
    uint16_t at_a, at_b;
    int16_t jumps;
  } cases[] = {{5, 5, 1}, {0, 5, 0}, {5, 0, 0}};
  for (const Case& c : cases) {
    AtPort(a);
    TransWarpOn = 1;
    Sectors[a].Fighters = c.at_a;
    Sectors[b].Fighters = c.at_b;
    KeyWhenShown("stop trading.", " ");
    Type("/" + std::to_string(b) + "t");
    EXPECT_EQ(TransWarpingOn, c.jumps) << c.at_a << " " << c.at_b;
  }
}

TEST_F(TradeTest, BigTBuysTheLowestProductThePortSells) {
  auto [a, b] = PortPair(4, 1);  // SSB sells ore and farm products; BBS buys both
  ASSERT_NE(a, 0);
  for (char command : {'t', 'T'}) {
    SCOPED_TRACE(command);
    AtPort(a);
    Type("/" + std::to_string(a) + command);  // a trade here, without a shuttle
    EXPECT_EQ(Cargo(command == 'T' ? 0 : 1), GameShip().holds);
    EXPECT_EQ(strcmp(CurrProduct, command == 'T' ? "Min" : "Frm"), 0) << CurrProduct;
    EXPECT_EQ(peer->Game().CurrentSector(), a);
  }
}

struct RefusalCase {
  const char* name;
  const char* holds;  // CurrProduct, what the helper believes the holds carry
  int game_ore;       // ore in the game's holds
  bool busted;
  const char* message;
};

class TradeRefusal : public TradeTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(TradeRefusal, LeavesThePortAtTheCommandPrompt) {
  const RefusalCase& c = GetParam();
  auto [a, b] = PortPair(3, 2);
  game::SessionOptions o;
  o.start_sector = a;
  if (c.game_ore) {
    o.ship.cargo = 0;
    o.ship.cargo_amount = c.game_ore;
  }
  Connect(o);
  if (c.busted) Play().WorldNow().Bust(a);
  strcpy(CurrProduct, c.holds);
  CurrHolds = 50;
  EXPECT_EQ(MakeTrade(a, a), 0);
  RunLoop();
  if (*c.message) {
    EXPECT_TRUE(Shows(c.message)) << Screen();
  }
  EXPECT_EQ(GameTail(9), "Command? ");
  (void)b;
}

INSTANTIATE_TEST_SUITE_P(Cases, TradeRefusal,
                         ::testing::Values(RefusalCase{"port does not buy the holds", "Min", 50,
                                                       false, "Outpost is not buying Mineral Ore."},
                                           RefusalCase{"unknown holds", "unknown", 0, false, ""},
                                           RefusalCase{"colonists aboard", "Colonists", 0, false,
                                                       ""},
                                           RefusalCase{"busted here", "Empty", 0, true, ""}),
                         CaseName<RefusalCase>);

}  // namespace

namespace {

// A trade read from a scripted port: what the helper chooses and types.
class ScriptedTrade : public AutoTest {};

const char kSpicePort[] =
    "\r\nOutpost Trade Info for a scripted port\r\n\r\n"
    "Mineral Ore   Selling : 1,000\r\nFarming Prd   Buying  : 500\r\nIndustrials   Buying  : "
    "500\r\n"
    "Firearms      Buying  : 80\r\nSpice         Selling : 300\r\n\r\n"
    "You have 10,000 credits and 50 empty holds.\r\n\r\n<T>rade, <R>ob, <Q>uit  [Selection >] ";

TEST_F(ScriptedTrade, HighestProductTheOtherPortTakesWinsAndAnUnknownQuantityCounts) {
  const int here = 10, other = 11;
  CurrSector = here;
  strcpy(CurrProduct, "Empty");
  CurrHolds = 50;
  strcpy(Sectors[other].PortType, "BBSBB");  // it sells something too
  Sectora[other].Quantities[0] = 1000;
  Sectora[other].Quantities[4] = 0;  // never seen: no reason not to take spice there
  Command = 't';
  Feed(std::string(kSpicePort) +
       "\r\nOne Turn Deducted, 99 turns left.\r\n\r\nWe are Selling:\r\n"
       "How many Units of Mineral Ore do you wish to Buy [50] ? "
       "How many Units of Spice do you wish to Buy [50] ? "
       "\r\nThank you for your business.\r\nExperience increased by: 3 points.\r\n"
       "\r\n[ Energy  5000 Turns 99 Time 60 ] (?=help) \r\nCommand? ");
  EXPECT_EQ(MakeTrade(here, other), 1);
  EXPECT_EQ(Sent(), "PT0\r50\r");
  EXPECT_EQ(strcmp(CurrProduct, "Spc"), 0);
  EXPECT_EQ(Experience, 3);
  EXPECT_EQ(strcmp(Sectors[here].PortType, "SBBBS"), 0) << Sectors[here].PortType;
  EXPECT_EQ(Sectora[here].Quantities[4], 300);
}

TEST_F(ScriptedTrade, APortThatSellsNothingBuysTheHoldsAndEveryOfferIsDeclined) {
  const int here = 10;
  CurrSector = here;
  strcpy(CurrProduct, "Min");
  CurrHolds = 50;
  Command = 't';
  Feed(
      "\r\nOutpost Trade Info\r\n\r\nMineral Ore   Buying  : 1,000\r\nFarming Prd   Buying  : "
      "500\r\n"
      "Industrials   Buying  : 500\r\n\r\nYou have 10,000 credits.\r\n[Selection >] "
      "\r\nOne Turn Deducted\r\nHow many Units of Mineral Ore do you wish to Sell [50] ? "
      "\r\nYour holds now carry 0 of 50.\r\nHow many Units of Spice do you wish to Buy [9] ? "
      "\r\nThank you for your business.\r\n(?=help) ");
  EXPECT_EQ(MakeTrade(here, here), 1);
  EXPECT_EQ(Sent(), "PT50\r0\r");
  EXPECT_EQ(strcmp(CurrProduct, "Empty"), 0);
}

}  // namespace

namespace {

class ScriptedTrades : public AutoTest {
 protected:
  void At(int here, const char* holds) {
    CurrSector = here;
    strcpy(CurrProduct, holds);
    CurrHolds = 50;
    Command = 't';
  }
};

std::string SpicePort(const char* spice) {
  return "\r\nOutpost Trade Info\r\n\r\nMineral Ore   Selling : 1,000\r\nFarming Prd   Buying  : "
         "500\r\nIndustrials   Buying  : 500\r\nFirearms      Buying  : 80\r\nSpice         "
         "Selling : " +
         std::string(spice) +
         "\r\n\r\nYou have 10,000 credits.\r\n[Selection >] \r\nOne Turn Deducted\r\n";
}

// A product is bought only when the port has enough to fill the holds, a full load exactly
// being enough.
TEST_F(ScriptedTrades, TheHighestProductIsBoughtWhenItFillsTheHolds) {
  struct Case {
    const char* spice;
    const char* sent;
    const char* bought;
  } cases[] = {{"50", "PT0\r50\r", "Spc"}, {"49", "PT50\r0\r", "Min"}};
  for (const Case& c : cases) {
    line->ClearSent();
    At(10, "Empty");
    CurrEmpty = 50;
    Experience = 100;
    Feed(SpicePort(c.spice) +
         "How many Units of Mineral Ore do you wish to Buy [50] ? "
         "How many Units of Spice do you wish to Buy [50] ? "
         "\r\nThank you for your business.\r\nExperience increased by: 3 points.\r\n"
         "\r\n(?=help) \r\nCommand? ");
    EXPECT_EQ(MakeTrade(10, 10), 1) << c.spice;
    EXPECT_EQ(Sent(), c.sent) << c.spice;
    EXPECT_STREQ(CurrProduct, c.bought);
    EXPECT_EQ(CurrEmpty, 0) << c.spice;
    EXPECT_EQ(Experience, 103) << c.spice;
  }
}

// Carried products are sold where the port takes a full load, exactly a full load too.
TEST_F(ScriptedTrades, HoldsAreSoldWhereThePortTakesThemAll) {
  struct Case {
    const char* takes;
    int traded;
    const char* sent;
  } cases[] = {{"50", 1, "PT50\r"}, {"49", 0, "PQ"}};
  for (const Case& c : cases) {
    line->ClearSent();
    At(10, "Min");
    Feed("\r\nOutpost Trade Info\r\n\r\nMineral Ore   Buying  : " + std::string(c.takes) +
         "\r\nFarming Prd   Buying  : 500\r\nIndustrials   Buying  : 500\r\n\r\nYou have 10,000 "
         "credits.\r\n[Selection >] \r\nOne Turn Deducted\r\nHow many Units of Mineral Ore do you "
         "wish to Sell [50] ? \r\nYour holds now carry 0 of 50.\r\nThank you for your "
         "business.\r\n(?=help) ");
    EXPECT_EQ(MakeTrade(10, 10), c.traded) << c.takes;
    EXPECT_EQ(Sent(), c.sent) << c.takes;
  }
}

// Every sell offer is taken, however many products the holds carry.
TEST_F(ScriptedTrades, EverySellOfferIsAccepted) {
  At(10, "Min");
  Feed(
      "\r\nOutpost Trade Info\r\n\r\nMineral Ore   Buying  : 1,000\r\nFarming Prd   Buying  : "
      "500\r\nIndustrials   Buying  : 500\r\n\r\nYou have 10,000 credits.\r\n[Selection >] "
      "\r\nOne Turn Deducted\r\nHow many Units of Mineral Ore do you wish to Sell [1230] ? "
      "\r\nHow many Units of Farming Prd do you wish to Sell [20] ? "
      "\r\nYour holds now carry 0 of 50.\r\nThank you for your business.\r\n(?=help) ");
  EXPECT_EQ(MakeTrade(10, 10), 1);
  EXPECT_EQ(Sent(), "PT1230\r20\r");
}

// A product the port's screen did not list is one it does not buy.
TEST_F(ScriptedTrades, HoldsOfAProductThePortDoesNotListAreNotTraded) {
  At(10, "Arm");
  strcpy(Sectors[10].PortType, "BBS");
  Feed(
      "\r\nOutpost Trade Info\r\n\r\nMineral Ore   Buying  : 1,000\r\nFarming Prd   Buying  : "
      "500\r\nIndustrials   Selling : 500\r\n\r\nYou have 10,000 credits.\r\n[Selection >] "
      "\r\n(?=help) ");
  EXPECT_EQ(MakeTrade(10, 10), 0);
  EXPECT_EQ(Sent(), "PQ");
  EXPECT_TRUE(Shows("Outpost is not buying Firearms.")) << Screen();
}

}  // namespace

namespace {

// The shuttle and the trade's refusals read from scripted game text: 10 sells Mineral Ore and
// buys Farming Prd, 11 the other way round.
class ScriptedShuttle : public AutoTest {
 protected:
  void SetUp() override {
    AutoTest::SetUp();
    CurrSector = 10;
    strcpy(Sectors[10].PortType, "SBB");
    strcpy(Sectors[11].PortType, "BSB");
    strcpy(CurrProduct, "Min");
    CurrHolds = 50;
    CurrTurns = 99;
    HaltTurn = 0;
    Command = 't';
  }
  static std::string Arrive(int sector, int klass, int back) {
    return "\r\nWarping to sector " + std::to_string(sector) +
           ".\r\n\r\nSector   : " + std::to_string(sector) +
           " in uncharted space.\r\nOutposts : Port, class (" + std::to_string(klass) +
           ")\r\nWarps lead to Sector(s) : - " + std::to_string(back) +
           "\r\n\r\n[ Energy  5000 Turns 90 Time 60 ] (?=help) \r\nCommand? ";
  }
  // A trade at 10 (sells ore) or 11 (sells farm products) whose offers propose `units`.
  static std::string Trade(int sector, int units) {
    const bool ore_port = sector == 10;
    const std::string sold = ore_port ? "Farming Prd" : "Mineral Ore";
    const std::string bought = ore_port ? "Mineral Ore" : "Farming Prd";
    const std::string n = std::to_string(units);
    return std::string("\r\nOutpost Trade Info\r\n\r\nMineral Ore   ") +
           (ore_port ? "Selling" : "Buying ") + " : 1,000\r\nFarming Prd   " +
           (ore_port ? "Buying " : "Selling") +
           " : 1,000\r\nIndustrials   Buying  : 1,000\r\n\r\nYou have 10,000 credits.\r\n"
           "[Selection >] \r\nOne Turn Deducted, 90 turns left.\r\nHow many Units of " +
           sold + " do you wish to Sell [" + n + "] ? \r\nWe are Selling:\r\nHow many Units of " +
           bought + " do you wish to Buy [" + n +
           "] ? \r\nThank you for your business.\r\n\r\n[ Energy  5000 Turns 90 Time 60 ] "
           "(?=help) \r\nCommand? ";
  }
};

// Only units that changed hands make a trade count; each trade starts counting afresh, so a
// lap of two trades that moved nothing ends the shuttle, whatever the trades before it did.
TEST_F(ScriptedShuttle, ALapOfOffersOfNoUnitsEndsTheShuttle) {
  Feed(Arrive(11, 2, 10) + Trade(11, 50) + Arrive(10, 3, 11) + Trade(10, 0) + Arrive(11, 2, 10) +
       Trade(11, 0));
  AutoTrade(11);
  EXPECT_TRUE(Shows("Neither port bought or sold anything in a whole lap.  Trading halted."))
      << Screen();
  EXPECT_EQ(Sent(), "11\rPT50\r50\r10\rPT0\r0\r11\rPT0\r0\r");
  EXPECT_EQ(CurrSector, 11);
  EXPECT_EQ(CurrTurns, 96) << "one turn for each trade";
}

// The game's refusal after T: the trade ends there, quoting it, without a turn or a key more.
TEST_F(ScriptedShuttle, ARefusedTradeEndsAtTheRefusal) {
  for (const char* said :
       {"Port: NO Trading with ships of your kind.", "You haven't Any Turns Left."}) {
    SCOPED_TRACE(said);
    line->ClearSent();
    clrscr();
    CurrSector = 10;
    strcpy(CurrProduct, "Empty");
    CurrTurns = 99;
    Feed(
        "\r\nOutpost Trade Info\r\n\r\nMineral Ore   Selling : 1,000\r\nFarming Prd   Buying  : "
        "1,000\r\nIndustrials   Buying  : 1,000\r\n\r\nYou have 10,000 credits.\r\n[Selection >] "
        "\r\n" +
        std::string(said) +
        "\r\n\r\n[ Energy  5000 Turns 90 Time 60 ] (?=help) \r\nCommand? "
        "\r\nHow many Units of Mineral Ore do you wish to Buy [50] ? ");
    EXPECT_EQ(MakeTrade(10, 10), 0);
    EXPECT_EQ(Sent(), "PT");
    EXPECT_EQ(CurrTurns, 99);
    EXPECT_TRUE(Shows(std::string("The game refused: \"") + said + "\"")) << Screen();
    RunLoop();
  }
}

// A move the game refuses leaves the shuttle where the ship is.
TEST_F(ScriptedShuttle, ARefusedMoveLeavesTheShipWhereItWas) {
  Feed(
      "\r\nYou have NO turns left.\r\n\r\n[ Energy  5000 Turns 0 Time 60 ] (?=help) \r\nCommand? ");
  AutoTrade(11);
  EXPECT_EQ(Sent(), "11\r");
  EXPECT_EQ(CurrSector, 10);
  EXPECT_TRUE(Shows("The game refused: \"You have NO turns left.\"")) << Screen();
}

}  // namespace
