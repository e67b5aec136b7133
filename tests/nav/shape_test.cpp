// The local shape of the warp graph: isolated and deeply isolated sectors, one-way markers and
// warps, and the adjacent-sector tree.
#include <cstring>
#include <string>

#include "db/settings.h"
#include "db/state.h"
#include "nav/nav.h"
#include "nav/nav_support.h"
#include "platform/console.h"

namespace {

using Shape = NavTest;

TEST_F(Shape, IsolatedIsADeadEndWithOneTwoWayNeighbour) {
  const struct {
    const char* name;
    void (*extra)(Shape*);
    bool isolated;
  } cases[] = {
      {"dead end", [](Shape*) {}, true},
      {"a third sector warps in", [](Shape* t) { t->OneWay(3, 1); }, false},
      {"the neighbour never seen", [](Shape*) { strcpy(Sectors[2].PortType, "une"); }, false},
      {"the dead end never seen", [](Shape*) { strcpy(Sectors[1].PortType, "une"); }, false},
      {"no warp back",
       [](Shape* t) {
         Sectora[2].WarpTo[0] = 3;  // 2 -> 3 only; 3 -> 1 instead
         t->OneWay(3, 1);
       },
       false},
      {"two warps out", [](Shape* t) { t->OneWay(1, 3); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Universe(10);
    Link(1, 2);  // 1 is the dead end off 2
    Link(2, 3);
    Explore({1, 2, 3});
    c.extra(this);
    IsolatedInitial();
    EXPECT_EQ(Sectors[1].Counter, c.isolated ? 1 : 0);
  }
}

TEST_F(Shape, IsolatedSectorsNearestFirst) {
  Universe(20);
  for (int s = 1; s <= 5; s++) Link(s, s + 1);
  Link(3, 10);  // 10 and 6 are dead ends
  Explore({1, 2, 3, 4, 5, 6, 10});
  CurrSector = 2;
  Slash("i");
  EXPECT_EQ(IsolatedCount, 3) << "1 is a dead end too";
  EXPECT_EQ(Column(0), "1");
  EXPECT_EQ(Column(1), "3 10");
  EXPECT_EQ(Column(2), "3 4 5 6");
  Universe(20);
  Link(1, 2);
  Link(2, 3);
  Link(3, 1);
  Explore({1, 2, 3});
  Slash("i");
  EXPECT_EQ(IsolatedCount, 0);
  EXPECT_EQ(SearchLevel, 1);
  EXPECT_TRUE(ScreenHas("Insufficient information."));
}

// S - N - M: N has two warps in and out; M two warps, so the corridor may go on beyond it.
void Corridor(Shape* t) {
  t->Universe(20);
  t->Link(5, 6);
  t->Link(6, 7);
  t->Link(7, 8);
  t->Link(8, 9);
  t->Link(9, 15);
  t->Link(9, 16);
  t->Link(12, 13);  // 12 is a plain dead end off 13, which has three warps
  t->Link(13, 14);
  t->Link(13, 15);
  t->Explore({5, 6, 7, 8, 9, 12, 13, 14, 15, 16});
}

TEST_F(Shape, DeeplyIsolatedListsTheCorridorOutsideIn) {
  Corridor(this);
  Slash("2I");
  EXPECT_EQ(IsolatedCount, 1);
  EXPECT_EQ(Row(1).substr(0, 5), "   7*");
  EXPECT_EQ(Row(2).substr(0, 5), "   6 ");
  EXPECT_EQ(Row(3).substr(0, 5), "   5 ");
  EXPECT_EQ(Row(4), "");
  EXPECT_EQ(GraphArray[1], 5);
  EXPECT_EQ(ArrayIndex, 2);
  Slash("4I");
  EXPECT_EQ(IsolatedCount, 1);
  EXPECT_EQ(Row(1).substr(0, 5), "   9 ") << "9 has three warps: no '*'";
  EXPECT_EQ(Row(5).substr(0, 5), "   5 ");
  Slash("5I");
  EXPECT_EQ(IsolatedCount, 0) << "9 is no corridor";
}

TEST_F(Shape, DeeplyIsolatedAboveTenIsOne) {
  Corridor(this);
  Slash("1I");
  std::string one = Row(1) + "|" + Row(2) + "|" + Row(3) + "|" + Row(4);
  int count = IsolatedCount;
  EXPECT_EQ(count, 4) << "5, 12, 14 and 16";
  EXPECT_EQ(Row(1).substr(0, 5), "   6*") << "6 has two warps: the corridor may go on";
  EXPECT_EQ(Row(1).substr(15, 5), "  13 ");
  Slash("12I");
  EXPECT_EQ(IsolatedCount, count);
  EXPECT_EQ(Row(1) + "|" + Row(2) + "|" + Row(3) + "|" + Row(4), one);
}

// A corridor of two-way warps through sectors of two neighbours each, warped into by nothing
// else: 1 - 2 - ... - 9, where 9 opens to 10 and 11. Depths up to ten are taken as typed.
TEST_F(Shape, DeeplyIsolatedNeedsTheWholeCorridor) {
  struct Case {
    const char* typed;
    bool one_way_into_5;
    int16_t count;
  } cases[] = {{"8I", false, 1},
               {"9I", false, 0},
               {"10I", false, 0},
               {"11I", false, 3},
               {"8I", true, 0}};  // 11: depth one, 10 and 11 as well
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.one_way_into_5 ? " with a warp into 5" : ""));
    Universe(30);
    for (int s = 1; s <= 8; s++) Link(s, s + 1);
    Link(9, 10);
    Link(9, 11);
    if (c.one_way_into_5) OneWay(20, 5);
    for (int s = 1; s <= 20; s++) Explore({s});
    Keys("/" + std::string(c.typed) + "\x1b");
    RunLoop();
    EXPECT_EQ(IsolatedCount, c.count);
  }
}

TEST_F(Shape, DeeplyIsolatedPages) {
  // 45 dead ends 1..45, each off its own sector of a ring 51..95.
  Universe(100);
  for (int s = 1; s <= 45; s++) {
    Link(50 + s, s);
    Link(50 + s, 50 + s % 45 + 1);
  }
  for (int s = 1; s <= 95; s++) Explore({s});
  // Groups of three lines, eight to a column, five columns: 40 to a page.
  Keys("/I\x1b");
  RunLoop();
  EXPECT_EQ(IsolatedCount, 45);
  EXPECT_EQ(Row(1).substr(0, 4), "  51");
  EXPECT_EQ(Row(22).substr(60, 4), "  90");
  EXPECT_EQ(Row(23).substr(60, 4), "  40");
  EXPECT_EQ(ConsoleKeysQueued(), 0u) << "ESC at the page's end is taken and ends the listing";
  Keys("/I ");
  RunLoop();
  EXPECT_EQ(Row(1).substr(0, 4), "  91") << "the second page";
  EXPECT_EQ(Row(2).substr(60, 4), "  45");
  EXPECT_EQ(Row(4), "");
}

TEST_F(Shape, OneWayMarkersFillTheListFromTheBack) {
  Universe(20);
  OneWay(7, 12);
  OneWay(8, 12);
  Link(12, 1);
  Sectora[3].WarpTo[6] = -9;  // a stale marker
  Sectora[3].WarpTo[5] = -10;
  InitOneWays();
  const int16_t twelve[MaxWarps] = {1, 0, 0, 0, 0, -8, -7};
  for (int i = 0; i < MaxWarps; i++) EXPECT_EQ(Sectora[12].WarpTo[i], twelve[i]) << i;
  EXPECT_EQ(Sectora[3].WarpTo[5], 0);
  EXPECT_EQ(Sectora[3].WarpTo[6], 0);
  EXPECT_EQ(DoInitOneWays, 0);
  EXPECT_EQ(CheckOneWay(7, 12), 1);
  EXPECT_EQ(CheckOneWay(1, 12), 0);
  EXPECT_EQ(WarpOf(12, 1), 0) << "readers of the warps stop before the markers";
  // A full list has no room for a marker.
  Universe(20);
  for (int s = 1; s <= 6; s++) Link(12, s);
  OneWay(7, 12);
  InitOneWays();
  EXPECT_EQ(Sectora[12].WarpTo[6], -7);
  OneWay(8, 12);
  DoInitOneWays = 1;
  InitOneWays();
  EXPECT_EQ(Sectora[12].WarpTo[6], -7) << "entry 6 rebuilt, no room for 8";
  EXPECT_EQ(CheckOneWay(8, 12), 0);
}

TEST_F(Shape, OneWayWarpsAlongTheRoutes) {
  Universe(20);
  Link(1, 12);
  OneWay(12, 5);
  Link(5, 1);
  Explore({1, 5, 12});
  CurrSector = 1;
  Slash("O");
  EXPECT_EQ(Column(0), "12 5");
  EXPECT_EQ(NumFound, 1);
}

TEST_F(Shape, AdjacentTreeMarksTheFirstLevelAsShown) {
  Universe(20);
  Link(1, 2);
  Link(1, 3);
  Link(2, 3);
  Link(2, 4);
  Link(4, 5);
  Explore({1, 2, 3, 4, 5});
  Sectors[4].Notation[0] = 'x';
  Slash("1a");
  // Level 1 along the top: 2 at column 1, then 3 to the right of 2's subtree.
  EXPECT_EQ(Row(1).substr(0, 2), "2 ");
  EXPECT_EQ(Row(2).substr(0, 3), "emt");
  // 2's neighbours below it: 1 and 3 shown elsewhere, 4 with its own neighbours beside it.
  EXPECT_EQ(Row(4).substr(0, 1), "1");
  EXPECT_EQ(Row(5).substr(0, 3), "pre");
  EXPECT_EQ(Row(7).substr(0, 1), "3");
  EXPECT_EQ(Row(8).substr(0, 3), "pre");
  EXPECT_EQ(Row(10).substr(0, 6), "4   2 ");
  EXPECT_EQ(Row(11).substr(0, 8), "emt pre ");
  EXPECT_EQ(Row(10).substr(8, 1), "5");
  EXPECT_EQ(Row(12).substr(0, 1), "x");
  EXPECT_EQ(ContWarp, 0);
  EXPECT_EQ(Row(4).substr(0, 9), "1        ") << "a sector shown elsewhere is not expanded";
  strcpy(Sectors[5].Notation, " y ");  // a notation may begin with a blank
  Slash("1a");
  EXPECT_NE(Row(12).find('y'), std::string::npos) << Row(12);
}

// A sector under two others is shown in full once.
TEST_F(Shape, AdjacentTreeShowsASharedNeighbourOnce) {
  Universe(20);
  Link(1, 2);
  Link(1, 3);
  Link(2, 4);
  Link(3, 4);
  Explore({1, 2, 3, 4});
  Slash("1a");
  const std::string row = Row(8);
  EXPECT_EQ(row.find("emt"), row.rfind("emt")) << row;
  EXPECT_NE(row.find("pre"), std::string::npos) << row;
}

// The continuation may begin at the last warp of the list, or at the second.
TEST_F(Shape, AdjacentTreeContinuesAtTheSeventhWarp) {
  Universe(20);
  for (int s = 2; s <= 8; s++) Link(1, s);
  Explore({1, 2, 3, 4, 5, 6, 7, 8});
  AdjacentSectors(1, 6);
  EXPECT_EQ(Row(1), "8");
  EXPECT_EQ(Row(24), std::string(40, ' ') + "Continuation");
  AdjacentSectors(1, 1);  // from the second warp: a continuation too
  EXPECT_EQ(Row(1).substr(0, 2), "3 ");
  EXPECT_EQ(Row(24), std::string(40, ' ') + "Continuation");
}

// A tree wider than the screen: the sectors not shown are named, the one whose subtree was cut
// among them, and the next a without a number goes on from there.
TEST_F(Shape, AdjacentTreeContinuesWhereTheScreenEnded) {
  Universe(60);
  for (int k = 2; k <= 8; k++) {
    Link(1, k);
    Link(k, 10 + k);
    Link(10 + k, 20 + k);
    Link(10 + k, 30 + k);
  }
  for (int s = 1; s <= 40; s++) Explore({s});
  Slash("1a");
  EXPECT_EQ(Row(24), std::string(40, ' ') + "Sector(s) not shown: 6 7 8");
  EXPECT_EQ(ContWarp, 4);
  Slash("a");
  EXPECT_EQ(Row(1).substr(0, 2), "6 ");
  EXPECT_EQ(Row(7).substr(0, 6), "16  6 ");
  EXPECT_EQ(Row(24), std::string(40, ' ') + "Continuation");
  EXPECT_EQ(ContWarp, 0) << "the tree is complete";
}

// The screen ends at the right edge in two ways: a level-1 sector finds no room (it is named
// first among those not shown), or a third level runs past the edge and cuts its level-1
// sector's subtree (that sector is named first). The next a without a number starts from it.
TEST_F(Shape, AdjacentTreeGoesOnFromTheFirstSectorNotShownInFull) {
  const struct {
    const char* what;
    int deep;  // the first level-1 sectors with a third level seven sectors wide
    const char* not_shown;
    int cont;
  } cases[] = {
      {"no room for a level-1 sector", 2, "5 6", 3},
      {"a third level cut", 4, "4 5 6", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Universe(80);
    ContWarp = 0;
    int next = 20;
    for (int k = 2; k <= 6; k++) {
      Link(1, k);
      if (k - 1 > c.deep) continue;
      Link(k, 10 + k);
      for (int j = 0; j < 6; j++) Link(10 + k, next++);
    }
    for (int s = 1; s < next; s++) Explore({s});
    Slash("1a");
    EXPECT_EQ(Row(24), std::string(40, ' ') + "Sector(s) not shown: " + c.not_shown);
    EXPECT_EQ(ContWarp, c.cont);
    Slash("a");
    EXPECT_EQ(Row(1).substr(0, 2), std::string(c.not_shown, 1) + " ");
    EXPECT_EQ(Row(24).substr(40, 12), "Continuation");
  }
}

TEST_F(Shape, AdjacentTreeNamesPairsAndEmptySectors) {
  Universe(20);
  Link(1, 2);
  Port(1, "BBS");
  Port(2, "SSB");
  Slash("1a");
  EXPECT_EQ(Row(3).substr(0, 1), "1") << "2 pairs with the sector above it";
  Universe(20);
  Explore({1});
  Slash("1a");
  EXPECT_TRUE(ScreenHas("No warp to information for this sector"));
}

}  // namespace
