// The layout on small universes built by hand, with the cell of every sector spelled out: the
// cells around a position, the anchor and the face a sector's new neighbours start from, the
// order they are placed in and the gaps between them, the ring round the centre, the extension
// of a crowded sector, major space lanes only, and routes on the diagonal.
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "map_support.h"

namespace {

using Cells = std::map<int, int>;  // sector -> position

struct LayoutCase {
  const char* name;
  int sectors;
  std::vector<std::pair<int, int>> links, one_ways;
  std::vector<int> lanes;
  int levels, extend, lanes_only;
  int centre;
  Cells cells;              // every placed sector; any other stays unplaced
  Cells faces;              // position -> Face, where it matters
  std::vector<int> pushed;  // cells a sector was pushed out of
};

// Window grid: position 49 (column 5, row 4) touches 40, 48, 58, 59, 50, 41 from the upper left.
const LayoutCase kCases[] = {
    {"ThreeWarpsOnlyTheLastTwoConnected",
     4,
     {{1, 2}, {1, 3}, {1, 4}, {3, 4}},
     {},
     {},
     2,
     0,
     0,
     1,
     {{1, 49}, {2, 40}, {3, 58}, {4, 59}},
     {{40, 0}, {58, 2}, {59, 3}},
     {}},
    {"SixUnconnectedFillTheRingAndASeventhGoesOutward",
     8,
     {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}},
     {{8, 1}},
     {},
     2,
     0,
     0,
     1,
     {{1, 49}, {2, 40}, {3, 48}, {4, 58}, {5, 59}, {6, 50}, {7, 41}, {8, 31}},
     {{31, 6}},
     {}},
    {"ASingleNeighbourGoesOnTheWayItsSectorCame",
     4,
     {{1, 2}, {1, 3}, {2, 4}, {3, 4}},
     {},
     {},
     3,
     0,
     0,
     1,
     {{1, 49}, {2, 40}, {3, 59}, {4, 30}},
     {{59, 3}, {30, 0}},
     {}},
    {"FiveFreeFacesStartAtTheFirstOccupiedOne",
     4,
     {{1, 2}, {2, 3}, {2, 4}},
     {},
     {},
     3,
     0,
     0,
     1,
     {{1, 49}, {2, 40}, {3, 41}, {4, 30}},
     {{41, 4}, {30, 0}},
     {}},
    {"TheAnchorIsTheLastOccupiedFaceAndTheRingCloses",
     6,
     {{1, 2}, {1, 3}, {2, 3}, {2, 5}, {2, 6}, {3, 5}},
     {},
     {},
     3,
     0,
     0,
     1,
     {{1, 49}, {2, 40}, {3, 41}, {5, 31}, {6, 30}},
     {{41, 1}, {31, 5}, {30, 0}},
     {}},
    {"ACrowdedSectorStaysWithoutTheExtension",
     11,
     {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {2, 8}, {2, 9}, {2, 10}, {2, 11}},
     {},
     {},
     3,
     0,
     0,
     1,
     {{1, 49},
      {2, 40},
      {3, 48},
      {4, 58},
      {5, 59},
      {6, 50},
      {7, 41},
      {8, 30},
      {9, 39},
      {10, 31},
      {11, 22}},
     {{31, 5}, {22, 6}},
     {}},
    {"ACrowdedSectorMovesOutWithTheExtension",
     11,
     {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {2, 8}, {2, 9}, {2, 10}, {2, 11}},
     {},
     {},
     3,
     1,
     0,
     1,
     {{1, 49},
      {2, 30},
      {3, 48},
      {4, 58},
      {5, 59},
      {6, 50},
      {7, 41},
      {8, 31},
      {9, 21},
      {10, 29},
      {11, 22}},
     {{30, 0}, {31, 4}, {21, 0}, {29, 1}, {22, 5}},
     {40}},
    {"OnlyLaneSectorsArePlaced",
     3,
     {{1, 2}, {1, 3}},
     {},
     {1, 3},
     3,
     0,
     1,
     1,
     {{1, 49}, {3, 40}},
     {},
     {}},
    // 3 and 5 are reached through the one-way markers they leave in 2, which count as its
    // warps when the next level's list is sized.
    {"SectorsWarpingInOneWayAreExpandedToo",
     6,
     {{1, 2}, {3, 4}, {5, 6}},
     {{3, 2}, {5, 2}},
     {},
     4,
     0,
     0,
     1,
     {{1, 49}, {2, 40}, {3, 30}, {4, 21}, {5, 41}, {6, 42}},
     {},
     {}},
    {"NoSectorBeyondTheLastLevel",
     4,
     {{1, 2}, {2, 3}, {3, 4}},
     {},
     {},
     2,
     0,
     0,
     1,
     {{1, 49}, {2, 40}},
     {},
     {}},
};

class LayoutTest : public MapTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, EverySectorInItsCell) {
  const LayoutCase& c = GetParam();
  Universe(c.sectors);
  for (auto [a, b] : c.links) Link(a, b);
  for (auto [a, b] : c.one_ways) OneWay(a, b);
  for (int s : c.lanes) Sectors[s].Switch |= LaneSw;
  NumLevels = static_cast<int16_t>(c.levels);
  ExtendOn = static_cast<int16_t>(c.extend);
  LanesOnlyOn = static_cast<int16_t>(c.lanes_only);
  Grid(11, 9);
  Layout(c.centre);
  EXPECT_EQ(MapOn, 1);
  for (int s = 1; s <= NumSectors; s++) {
    auto it = c.cells.find(s);
    const int want = it == c.cells.end() ? 0 : it->second;
    EXPECT_EQ(PositionOf(s), want) << "sector " << s;
    if (want) {
      EXPECT_EQ(::Grid[want].Sector, s) << "cell " << want;
    }
  }
  for (auto [p, face] : c.faces) EXPECT_EQ(::Grid[p].Face, face) << "cell " << p;
  for (int p : c.pushed) EXPECT_EQ(::Grid[p].Sector, -1) << "cell " << p;
  int occupied = 0;
  for (int p = 0; p < NumPositions; p++) occupied += ::Grid[p].Sector != 0;
  EXPECT_EQ(occupied, int(c.cells.size() + c.pushed.size()));
}

INSTANTIATE_TEST_SUITE_P(Universes, LayoutTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<LayoutCase>& i) { return i.param.name; });

TEST_F(MapTest, TheCellsAroundAPositionAreThoseInsideTheGrid) {
  Grid(11, 9);
  struct {
    int position;
    std::vector<int> want;  // all 20 entries
  } cases[] = {
      {40, {30, 39, 48, 49, 41, 31, 22, 29, 47, 58, 50, 32, 20, 28, 46, 56, 60, 51, 33, 24}},
      {49, {40, 48, 58, 59, 50, 41, 31, 39, 57, 67, 60, 42, 29, 38, 56, 65, 69, 61, 43, 33}},
      {0, {0, 0, 0, 9, 1, 0, 0, 0, 0, 18, 10, 0, 0, 0, 0, 0, 20, 11, 0, 0}},
      {94, {84, 93, 0, 0, 95, 85, 76, 83, 0, 0, 0, 86, 74, 82, 0, 0, 0, 0, 87, 78}},  // last column
  };
  for (auto& c : cases) {
    DetermineAdjacents(c.position);
    EXPECT_EQ(std::vector<int>(Adjacent, Adjacent + NumAdjacent), c.want) << c.position;
  }
  DetermineAdjacents(9);
  EXPECT_EQ(Adjacent[18], 3);
  DetermineAdjacents(18);
  EXPECT_EQ(Adjacent[19], 2);
}

TEST_F(MapTest, WithEveryCellAroundTakenTheNearestFreeOneInPositionOrder) {
  Grid(11, 9);
  memset(::Grid, 0, sizeof ::Grid);
  DetermineAdjacents(49);
  for (int k = 0; k < NumAdjacent; k++) ::Grid[Adjacent[k]].Sector = 100;
  ::Grid[50].Sector = 100;  // 49 + 1 is a touching cell
  InitFace = 0;
  EXPECT_EQ(SelectAdjacent(49), 51);
  EXPECT_EQ(InitFace, 20);
  for (int p = 1; p < NumPositions; p++) ::Grid[p].Sector = 100;
  EXPECT_EQ(SelectAdjacent(49), 0);
}

TEST_F(MapTest, ALevelGoesByWarpCountThenNumberAndNeighboursFollowTheirConnections) {
  Universe(12);
  Sectors[4].Counter = 5, Sectors[2].Counter = 3, Sectors[9].Counter = 3;
  int16_t level[] = {9, 4, 2};
  qsort(level, 3, sizeof level[0], WarpCountSort);
  EXPECT_EQ(std::vector<int>(level, level + 3), (std::vector<int>{4, 2, 9}));

  // 5 is connected to 3 and 6 to 5 (by a one-way marker only); 4 to nothing.
  Link(3, 5);
  OneWay(5, 6);
  DoInitOneWays = 1;
  InitOneWays();
  EXPECT_EQ(Connected(6, 5), 1);
  EXPECT_EQ(Connected(5, 6), 1);
  EXPECT_EQ(Connected(0, 5), 0);
  EXPECT_EQ(Connected(5, 0), 0);
  int warps[] = {3, 4, 6, 5};
  OrderWarps(warps, 4);
  EXPECT_EQ(std::vector<int>(warps, warps + 4), (std::vector<int>{3, 5, 6, 4}));
}

TEST_F(MapTest, AOneWayWarpLeavesAMarkerInTheTargetsLastFreeEntry) {
  Universe(12);
  OneWay(7, 12);
  Link(12, 3);
  Grid(11, 9);
  Layout(12);
  EXPECT_EQ(Sectora[12].WarpTo[6], -7);
  EXPECT_EQ(Connected(12, 7), 1);
  EXPECT_NE(PositionOf(7), 0);  // a sector warping in one way is a neighbour too
}

TEST_F(MapTest, TheFixedSlopesWithTheDefaultSettings) {
  Universe(2);
  Grid(11, 9);
  Layout(1);
  MidXCord = 192, MidYCord = 145;
  InitCords();
  InitSlopes();
  struct {
    int slope;
    SLOPE want;
  } cases[] = {
      {4, {60, 33, -9, 2, -2, -9, 18, 10}},
      {6, {120, 0, -7, 7, -7, -7, 20, 0}},
      {0, {0, 66, 7, -7, -7, -7, 0, 22}},
  };
  for (auto& c : cases) {
    const SLOPE& s = Slopes[c.slope];
    EXPECT_EQ(s.XComp, c.want.XComp) << c.slope;
    EXPECT_EQ(s.YComp, c.want.YComp) << c.slope;
    EXPECT_EQ(s.DeltaX, c.want.DeltaX) << c.slope;
    EXPECT_EQ(s.DeltaY, c.want.DeltaY) << c.slope;
    if (c.slope != 0) {
      EXPECT_EQ(s.XLeft, c.want.XLeft) << c.slope;
      EXPECT_EQ(s.YLeft, c.want.YLeft) << c.slope;
      EXPECT_EQ(s.XRight, c.want.XRight) << c.slope;
      EXPECT_EQ(s.YRight, c.want.YRight) << c.slope;
    }
  }
}

TEST_F(MapTest, ARouteLiesOnTheDiagonalWithItsNeighboursAround) {
  Universe(20);
  Links({{10, 11}, {11, 12}, {12, 13}, {13, 14}, {12, 15}});
  const int16_t route[] = {10, 11, 12, 13, 14};
  memcpy(ListSector, route, sizeof route);
  NumLevels = 2;
  Grid(11, 9);
  Layout(0, 5);
  EXPECT_EQ(InSector, 10);
  const Cells want{{10, 30}, {11, 40}, {12, 49}, {13, 59}, {14, 68}, {15, 48}};
  for (auto [s, p] : want) EXPECT_EQ(PositionOf(s), p) << "sector " << s;

  // The full screen's grid, and a route longer than the grid is wide.
  Grid(17, 11);
  Layout(0, 3);
  EXPECT_EQ(PositionOf(10), 81);
  EXPECT_EQ(PositionOf(11), 93);
  EXPECT_EQ(PositionOf(12), 104);
  Grid(11, 9);
  for (int k = 0; k < 20; k++) ListSector[k] = static_cast<int16_t>(k + 1);
  Layout(0, 20);
  EXPECT_EQ(InDepth, 11);
}

}  // namespace
