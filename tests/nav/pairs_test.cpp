// Cross-trade pairs of every kind and the port-type search.
#include <cstring>
#include <string>

#include "db/settings.h"
#include "db/state.h"
#include "gui/terminal.h"
#include "nav/nav.h"
#include "nav/nav_support.h"

namespace {

using Pairs = NavTest;

// Two port types, the warps between them, the minimum stock, and whether they make a pair.
struct PairCase {
  const char* p1;
  const char* p2;
  bool two_way;
  unsigned min_quantity;
  bool pair;
};

// Goods have to cross in both directions. SSS with BBB differs in all three letters, but one port
// does all the selling, so it is no pair. BBS with BBB fails the same way, as just the third
// product can move.
TEST_F(Pairs, StandardPairNeedsCrossingProductsATwoWayWarpAndStock) {
  const PairCase cases[] = {
      {"BBS", "SSB", true, 0, true},    {"BBS", "SSB", false, 0, false},
      {"BSB", "SBS", true, 0, true},    {"BBS", "BBB", true, 0, false},
      {"BBS", "SSB", true, 500, false},  // 300 of Industrials at the first port
      {"BBS", "SSB", true, 300, true},  {"SSS", "BBB", true, 0, false},
      {"C09", "SSB", true, 0, false},   {"emt", "SSB", true, 0, false},
  };
  // CrossTrade is called without the main loop, so the test sets the command itself.
  Command = 'x';
  for (const PairCase& c : cases) {
    SCOPED_TRACE(std::string(c.p1) + " " + c.p2 + (c.two_way ? "" : " one way"));
    // A new universe for each case, or the return warp of an earlier case would turn a one-way
    // case into a two-way one.
    Universe(20);
    if (c.two_way)
      Link(10, 11);
    else
      OneWay(10, 11);
    // The third product is the one BBS sells. Its 300 fails a minimum of 500 but meets one of 300,
    // so the limit itself counts as enough.
    Port(10, c.p1, {900, 900, 300});
    Port(11, c.p2, {900, 900, 900});
    MinQuantity = static_cast<uint16_t>(c.min_quantity);
    EXPECT_EQ(CrossTrade(10, 11), c.pair ? 1 : 0);
  }
}

TEST_F(Pairs, CrossCommandListsThePairWithItsRoute) {
  Universe(20);
  Link(10, 11);
  Port(10, "BBS", {100, 200, 300});
  Port(11, "SSB", {400, 500, 600});
  CurrSector = 10;
  Slash("x");
  // The column leaves out the start, sector 10, and holds the route from the next sector on.
  EXPECT_EQ(Column(0), "11");
  EXPECT_EQ(Row(1).substr(0, 8), "  11 SSB");
  // A stock block is the sector followed by one line for each of the three products. The block of
  // 10 fills rows 16 to 19, so the block of 11 starts on row 20 and its second product stands on
  // row 22.
  EXPECT_EQ(Row(16), "  10");
  EXPECT_EQ(Row(17), "  M:  100");
  EXPECT_EQ(Row(20), "  11");
  EXPECT_EQ(Row(22), "  F:  500");
  Universe(20);
  // The same two ports with no warp back, so the direction of the warp alone makes the pair
  // disappear.
  OneWay(10, 11);
  Port(10, "BBS");
  Port(11, "SSB");
  Slash("x");
  EXPECT_EQ(NumFound, 0);
}

TEST_F(Pairs, MinimumQuantityIsAnnounced) {
  Universe(20);
  Link(10, 11);
  Port(10, "BBS", {900, 900, 300});
  Port(11, "SSB", {900, 900, 900});
  // Sector 10 sells the third product and has 300 of it, which is too little.
  MinQuantity = 500;
  CurrSector = 10;
  Slash("x");
  EXPECT_EQ(NumFound, 0);
  // The two rows are joined because the test does not depend on which of them holds which message.
  std::string lines = Row(23) + "|" + Row(24);
  EXPECT_NE(lines.find("Minimum quantity set."), std::string::npos) << lines;
  EXPECT_NE(lines.find("Insufficient information."), std::string::npos) << lines;
  // Both ends start from plenty, so that the loop below lowers the stock of one end at a time.
  for (int s : {10, 11}) Sectora[s].Quantities[2] = 900;
  for (int s : {10, 11}) {  // a stock of the minimum is enough, at either end
    Sectora[s].Quantities[2] = 300;
    MinQuantity = 300;
    Slash("x");
    EXPECT_EQ(NumFound, 1) << s;
    // Put back before the next round, which lowers the other end.
    Sectora[s].Quantities[2] = 900;
  }
  MinQuantity = 0;
  Slash("x");
  lines = Row(23) + "|" + Row(24);
  EXPECT_EQ(lines.find("Minimum quantity set."), std::string::npos) << lines;
}

struct TypeCase {
  char type;
  const char* p1;
  const char* p2;
  bool pair;
};

TEST_F(Pairs, EveryPairType) {
  const TypeCase cases[] = {
      {'x', "BSB", "SBS", true},   {'x', "BBS", "BBB", false},    {'I', "SBS", "BSB", true},
      {'I', "SBS", "SBS", false},  {'M', "BBS", "SSB", true},     {'M', "SSB", "BBS", true},
      {'M', "BBSB", "SSB", false}, {'M', "BBS", "BSB", false},    {'F', "BSB", "SBS", true},
      {'F', "BSB", "BSS", false},  {'s', "BBSBS", "SSBSB", true}, {'s', "BBS", "SSB", false},
      {'a', "BBSB", "SSBS", true}, {'a', "BBSB", "SSBB", false},  {'i', "BBS", "SSB", true},
      {'i', "BBS", "BBS", false},  {'f', "BSB", "BBB", true},     {'m', "SBB", "BBB", true},
      {'b', "BBB", "SBS", true},   {'b', "SBS", "BBB", true},     {'b', "BBB", "BBB", false},
      {'B', "SSS", "BBB", true},   {'B', "SSS", "SSB", false},    {'e', "SSS", "SBB", true},
      {'e', "SBB", "SSS", true},   {'e', "SSS", "SBS", false},    {'S', "SBB", "BSB", true},
      {'S', "SBB", "BSS", false},  {'R', "SBS", "BSS", true},     {'R', "SBS", "BSB", false},
      {'b', "000", "BBB", false},  {'b', "SSB", "SBS", false},    {'I', "BBS", "SSB", true},
      {'I', "BBB", "SSS", false},  {'s', "BBSBS", "BBSBB", true},
  };
  Command = 'X';
  Depth = 1;
  MinQuantity = 0;
  for (const TypeCase& c : cases) {
    SCOPED_TRACE(std::string(1, c.type) + " " + c.p1 + " " + c.p2);
    Universe(20);
    Link(3, 4);
    Port(3, c.p1);
    Port(4, c.p2);
    SubCommand = c.type;
    ListSector[0] = 3;
    ListSector[1] = 4;
    EXPECT_EQ(CrossTradeX(1, 4), c.pair ? 1 : 0);
  }
}

// SBS sells the first and third products to BBB, so just those two have to reach 500. The 100 of
// the second product does no harm at either port, but lowering the third to 400 at SBS breaks the
// pair.
TEST_F(Pairs, ClassEightPairChecksTheSellingPositionsOfTheOtherPort) {
  Command = 'X';
  Depth = 1;
  SubCommand = 'b';
  MinQuantity = 500;
  // Swaps the two ports along the route, so that the selling port is once its end and once its
  // start.
  for (bool exchanged : {false, true}) {
    Universe(20);
    Link(3, 4);
    int bbb = exchanged ? 4 : 3, sbs = exchanged ? 3 : 4;
    Port(bbb, "BBB", {600, 100, 600});
    Port(sbs, "SBS", {600, 100, 600});
    ListSector[0] = 3;
    ListSector[1] = 4;
    EXPECT_EQ(CrossTradeX(1, 4), 1) << "Farming Prd is bought there: its stock does not count";
    Sectora[sbs].Quantities[2] = 400;
    EXPECT_EQ(CrossTradeX(1, 4), 0);
  }
}

// Each type checks the stock of the products that cross, and only of those the player trades.
TEST_F(Pairs, TypedPairStockIsCheckedWhereTheProductsCross) {
  const struct {
    char type;
    const char* p1;
    const char* p2;
    int types;
    bool pair;
  } cases[] = {
      {'M', "BBS", "SSB", 3, true},       // Mineral Ore and Industrials cross; Farming Prd is low
      {'I', "BBS", "SSB", 3, false},      // Farming Prd crosses
      {'s', "BBSBS", "BBSBB", 3, true},   // spice is not traded
      {'s', "BBSBS", "BBSBB", 5, false},  // now it is, and there is little of it
      {'a', "BBSSB", "BBSBB", 5, true},   // Firearms stock is enough
  };
  Command = 'X';
  Depth = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.type) + " " + c.p1 + " " + c.p2 + " " + std::to_string(c.types));
    Universe(20);
    Link(3, 4);
    Port(3, c.p1, {600, 100, 600, 600, 100});
    Port(4, c.p2, {600, 100, 600, 600, 100});
    CurrTypes = static_cast<int16_t>(c.types);
    MinQuantity = 500;
    SubCommand = c.type;
    ListSector[0] = 3;
    ListSector[1] = 4;
    EXPECT_EQ(CrossTradeX(1, 4), c.pair ? 1 : 0);
  }
}

// With Depth 2 the pair's first port is two steps back, whatever the sector between them is.
TEST_F(Pairs, DeeperPairIsComparedWithThePortDepthStepsBack) {
  Universe(20);
  Link(1, 2);
  Link(2, 3);
  Port(1, "BBS");
  Port(2, "BBB");  // pairs with neither
  Port(3, "SSB");
  Command = 'X';
  SubCommand = 'x';
  Depth = 2;
  CurrSector = 1;
  PreRecursive(1);
  EXPECT_EQ(NumFound, 1);
  EXPECT_EQ(Column(0), "2 3");
  const int top = WinMax - 2 * (CurrTypes + 1) + 1;
  EXPECT_EQ(Row(top).substr(0, 4), "   1") << "the first port's stock heads the block";
}

TEST_F(Pairs, DeeperPairsNeedATwoWayRouteAndNeverComeNearer) {
  // 1 - 2 - 3 - 4 - 5, every port pairs with its neighbours and with 3 steps on.
  Universe(20);
  // The chain gives a single way from 1 to 5, so the routes expected below are the only ones
  // possible.
  for (int s = 1; s <= 4; s++) Link(s, s + 1);
  // Sectors count from 1; the empty first entry lets the sector number serve as index.
  const char* types[] = {"", "BBS", "SSB", "BBS", "SSB", "BBS"};
  for (int s = 1; s <= 5; s++) Port(s, types[s]);
  Command = 'X';
  SubCommand = 'x';
  // Compares a sector with the one three steps back on the route: 4 with 1 and 5 with 2. Sectors 2
  // and 3 match their neighbours as well, but are not listed, being too close.
  Depth = 3;
  CurrSector = 1;
  PreRecursive(1);
  EXPECT_EQ(NumFound, 2);
  EXPECT_EQ(Column(0), "2 3 4");    // 4 pairs with 1
  EXPECT_EQ(Column(1), "2 3 4 5");  // 5 pairs with 2
  // The stock blocks at the foot show the pair's two ends.
  const int top = WinMax - 2 * (CurrTypes + 1) + 1;
  // A block takes CurrTypes + 1 rows, its sector and its products, so the second one starts that
  // far below the first.
  EXPECT_EQ(Row(top).substr(0, 4), "   1");
  EXPECT_EQ(Row(top + CurrTypes + 1).substr(0, 4), "   4");
  // A one-way step inside the route breaks the pair.
  Universe(20);
  for (int s = 1; s <= 3; s++) Link(s, s + 1);
  Sectora[3].WarpTo[0] = 4;  // 3 no longer warps back to 2
  // A warp list ends at its first 0. Sector 3 had warps to 2 and 4; now it has 4 alone, while 2
  // still leads to 3.
  Sectora[3].WarpTo[1] = 0;
  for (int s = 1; s <= 4; s++) Port(s, types[s]);
  // Command, SubCommand and Depth are not set again. In the whole chain 4 pairs with 1, so the
  // missing warp accounts for the empty result.
  PreRecursive(1);
  EXPECT_EQ(NumFound, 0);
  // So does the first step.
  Universe(20);
  for (int s = 1; s <= 3; s++) Link(s, s + 1);
  Sectora[2].WarpTo[0] = 3;  // 2 no longer warps back to 1
  Sectora[2].WarpTo[1] = 0;
  for (int s = 1; s <= 4; s++) Port(s, types[s]);
  PreRecursive(1);
  EXPECT_EQ(NumFound, 0);
}

TEST_F(Pairs, PortSearchByType) {
  const struct {
    const char* entry;
    int found;
    const char* first;  // the route to the first port found
  } cases[] = {
      {"c11", 4, "2"},    // five class 11 ports, at most four listed
      {"c12", 1, "3 7"},  // two class 12 ports, at most one listed
      {"", 5, "2"},       // nothing compared: every sector matches
      {" s", 2, "3"},     // Farming Prd sold: SSB and BSS
      {"   s", 5, "2"},   // Firearms are not compared with three products
      {"9", 0, nullptr},  // no class 9 port recorded: no search
      {"bbs", 1, "3 7 8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("'") + c.entry + "'");
    Universe(20);
    for (int s = 2; s <= 6; s++) Link(1, s);
    Link(3, 7);
    Link(7, 8);
    Link(8, 9);
    Link(9, 10);
    Link(10, 11);
    for (int s : {2, 4, 5, 6, 10}) Port(s, "C11");
    Port(3, "SSB");
    Port(7, "C12");
    Port(11, "C12");
    Port(8, "BBS");
    Port(9, "BSS");
    CurrSector = 1;
    Keys(std::string("/p") + c.entry + "\r");
    RunLoop();
    EXPECT_EQ(NumFound, c.found);
    if (c.first) {
      EXPECT_EQ(Column(0), c.first);
    } else {
      EXPECT_EQ(ListOn, 0);
      bool said = false;
      for (int y = 1; y <= 25; y++) said |= Row(y) == "No class 9 port in database";
      EXPECT_TRUE(said);
    }
  }
}

TEST_F(Pairs, NextPageOfAPortSearchKeepsTheEntry) {
  Universe(20);
  for (int s = 2; s <= 8; s++) Link(1, s);
  // Even sectors buy the second product and odd ones sell it, so " b" fits 2, 4, 6 and 8. The
  // start is given SSS so that it does not fit either.
  for (int s = 2; s <= 8; s++) Port(s, s % 2 ? "SSB" : "BBS");
  Port(1, "SSS");
  CurrSector = 1;
  Keys("/p b\r");
  RunLoop();
  EXPECT_EQ(NumFound, 4);  // 2, 4, 6, 8 buy Farming Prd
  Slash("&");
  EXPECT_EQ(NumFound, 4);
  EXPECT_EQ(Column(0), "2");
  // The entry is kept in capitals and padded with blanks to seven characters, which is what lets
  // "&" search again without asking.
  EXPECT_EQ(PrevPort, std::string(" B     "));
}

}  // namespace

namespace {

using PortBlock = NavTest;

// p looks further than the other searches, and holds the port's stock to the minimum.
TEST_F(PortBlock, PortSearchReachesFarAndKeepsToTheMinimum) {
  // The port sits at the end of a chain, hops steps from the start. It has 100 of its first
  // product, so a minimum of 100 still finds it and 101 does not. The one-hop case with 101 shows
  // that the stock, not the distance, is what rules it out.
  struct Case {
    int hops;
    uint16_t minimum;
    int found;
  } cases[] = {{16, 0, 1}, {16, 100, 1}, {16, 101, 0}, {1, 101, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hops) + " hops, minimum " + std::to_string(c.minimum));
    Universe(40);
    for (int s = 1; s <= c.hops; s++) Link(s, s + 1);
    Port(c.hops + 1, "BBS", {100, 200, 300});
    CurrSector = 1;
    MinQuantity = c.minimum;
    Keys("/pb\r");
    RunLoop();
    EXPECT_EQ(NumFound, c.found);
  }
}

// The stock of a port found by p sits in the last lines of its column, one per product traded.
TEST_F(PortBlock, PortSearchShowsTheStockAtTheFootOfTheColumn) {
  // The block ends on line WinMax and grows upwards with the number of products: its sector line
  // is WinMax - 3 or WinMax - 5. The last line is then the third product with 300 or the fifth
  // with 500.
  for (int16_t types : {3, 5}) {
    SCOPED_TRACE(types);
    Universe(20);
    Link(1, 8);
    Port(8, "BBSSB", {100, 200, 300, 400, 500});
    CurrSector = 1;
    CurrTypes = types;
    // Three letters find a port with five, and row 1 shows its whole type whatever CurrTypes is.
    Keys("/pbbs\r");
    RunLoop();
    const int top = WinMax - types;
    EXPECT_EQ(Row(1), "   8 BBSSB");
    EXPECT_EQ(Row(top - 1), "");
    EXPECT_EQ(Row(top), "   8");
    EXPECT_EQ(Row(top + 1), "  M:  100");
    EXPECT_EQ(Row(WinMax), types == 3 ? "  I:  300" : "  S:  500");
  }
}

}  // namespace
