// The searches against the plain walk they stand for, on many small random universes: the walk
// re-entering a sector at every depth up to the one it was expanded at, with no shortcuts. Each
// search must show the same results, in the same order, with the same routes.
#include <random>
#include <string>
#include <vector>

#include "db/settings.h"
#include "db/state.h"
#include "gui/terminal.h"
#include "nav/nav.h"
#include "nav/nav_support.h"

namespace {

using Routes = std::vector<std::vector<int>>;

// The plain walk, test by test as the path search describes it.
class PlainWalk {
 public:
  PlainWalk(int max_found, bool (*test)(int sector, const int* route, int level))
      : max_found_(max_found), test_(test) {}

  Routes Run(int start) {
    printed_.assign(NumSectors + 1, false);
    for (level_ = 1; level_ <= 23 && static_cast<int>(found_.size()) < max_found_; level_++) {
      flag_.assign(NumSectors + 1, 99);
      Step(start, 0);
    }
    return found_;
  }

 private:
  void Step(int s, int level) {
    if (flag_[s] <= level) return;
    route_[level] = s;
    if (level == level_) {
      if (printed_[s] || !test_(s, route_, level)) return;
      found_.push_back(std::vector<int>(route_ + 1, route_ + level + 1));
      printed_[s] = true;
      return;
    }
    flag_[s] = level + 1;
    for (int i = 0; i < MaxWarps && static_cast<int>(found_.size()) < max_found_; i++) {
      int t = Sectora[s].WarpTo[i];
      if (t <= 0) break;
      if (flag_[t] > level + 1 && !(Sectors[t].Switch & AvoidedSw)) Step(t, level + 1);
    }
  }

  int max_found_;
  bool (*test_)(int, const int*, int);
  int level_ = 0;
  int route_[25] = {};
  std::vector<int> flag_;
  std::vector<bool> printed_;
  Routes found_;
};

class Equivalence : public NavTest {
 protected:
  // A sparse universe of mostly two-way warps, some one way, ports of every kind, some sectors
  // unexplored, a few avoided.
  void RandomUniverse(std::mt19937& rng, int n) {
    Universe(n);
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    static const char* const kTypes[] = {"BBS", "BSB", "SBB", "SSB", "SBS",
                                         "BSS", "SSS", "BBB", "C11", "emt"};
    for (int s = 2; s <= n; s++) Link(s, pick(1, s - 1));
    for (int k = 0; k < n / 2; k++) {
      int a = pick(1, n), b = pick(1, n);
      if (a == b || WarpOf(a, 3) || WarpOf(b, 3)) continue;
      if (pick(0, 3))
        Link(a, b);
      else
        OneWay(a, b);
    }
    for (int s = 1; s <= n; s++) {
      if (pick(0, 4) == 0) continue;  // never seen
      Port(s, kTypes[pick(0, 9)],
           {static_cast<unsigned>(pick(0, 900)), static_cast<unsigned>(pick(0, 900)),
            static_cast<unsigned>(pick(0, 900))});
      if (pick(0, 9) == 0) Sectors[s].Switch &= ~ExploredSw;
    }
    for (int k = 0; k < n / 15; k++) Sectors[pick(2, n)].Switch |= AvoidedSw;
  }

  // The routes on the first page, above the stock of the ports for x (from window line 16).
  Routes Shown(int rows) {
    Routes shown;
    for (int k = 0; k < NumFound && k < MaxCol; k++) {
      std::vector<int> route;
      for (int r = 0; r < rows && Click(k, r); r++) route.push_back(Click(k, r));
      shown.push_back(route);
    }
    return shown;
  }
};

TEST_F(Equivalence, PathSearchesShowWhatThePlainWalkFinds) {
  const struct {
    char command;
    bool (*test)(int, const int*, int);
  } commands[] = {
      {'u', [](int s, const int*, int) { return !(Sectors[s].Switch & ExploredSw); }},
      {'x', [](int s, const int* r, int l) { return CrossTrade(r[l - 1], s) != 0; }},
      {'i', [](int s, const int*, int) { return Sectors[s].Counter != 0; }},
      {'p', [](int s, const int*, int) { return CompareType(s) != 0; }},
  };
  std::mt19937 rng(5);
  for (int round = 0; round < 150; round++) {
    RandomUniverse(rng, 60);
    MinQuantity = round % 3 == 0 ? 400 : 0;
    int start = 1 + round % 60;
    for (const auto& c : commands) {
      SCOPED_TRACE(std::string("round ") + std::to_string(round) + " /" + c.command);
      if (c.command == 'i') IsolatedInitial();
      strcpy(InputLine, " B       ");
      Command = c.command;
      Depth = 0;
      if (c.command == 'i') {
        Isolated(start);
      } else {
        PreRecursive(start);
      }
      Command = c.command;  // as the walk's tests read it
      int max_found = MaxCol;
      if (c.command == 'i' && IsolatedCount < max_found) max_found = IsolatedCount;
      Routes expected = PlainWalk(max_found, c.test).Run(start);
      ASSERT_EQ(Shown(c.command == 'x' ? 15 : MaxListRows), expected);
    }
  }
}

TEST_F(Equivalence, DestinationRouteIsThePlainWalksFirst) {
  std::mt19937 rng(9);
  for (int round = 0; round < 150; round++) {
    RandomUniverse(rng, 60);
    int start = 1 + round % 60, dest = 60 - round % 60;
    static int wanted;
    wanted = dest;
    Routes expected = PlainWalk(1, [](int s, const int*, int) { return s == wanted; }).Run(start);
    DestSector = static_cast<int16_t>(dest);
    Command = 'd';
    PreDestinationRecursive(start);
    Routes shown;
    if (NumFound) {
      std::vector<int> route;
      for (int r = 1; Click(0, r); r++) route.push_back(Click(0, r));
      shown.push_back(route);
    }
    ASSERT_EQ(shown, expected) << "round " << round;
  }
}

// e records every route at the nearest level with an unexplored sector, up to a page of them,
// with the sector each route came from.
TEST_F(Equivalence, ExplorationRecordsEveryShortestRoute) {
  struct Plain {
    std::vector<int> found, from, flag;
    int level = 0, last = 0;
    void Step(int s, int l) {
      if (flag[s] <= l) return;
      if (l == level) {
        if (!(Sectors[s].Switch & ExploredSw) && found.size() < 5) {
          found.push_back(s);
          from.push_back(last);
        }
        return;
      }
      flag[s] = l + 1;
      last = s;
      for (int i = 0; i < MaxWarps && found.size() < 5; i++) {
        int t = Sectora[s].WarpTo[i];
        if (t <= 0) break;
        if (flag[t] > l + 1 && !(Sectors[t].Switch & AvoidedSw)) Step(t, l + 1);
      }
    }
  };
  std::mt19937 rng(13);
  int duplicates = 0;
  for (int round = 0; round < 150; round++) {
    RandomUniverse(rng, 60);
    for (int s = 1; s <= 60; s++)
      if (rng() % 3) Sectors[s].Switch |= ExploredSw;
    CurrSector = static_cast<int16_t>(1 + round % 60);
    Plain plain;
    plain.last = CurrSector;
    for (plain.level = 1; plain.level <= 20 && plain.found.empty(); plain.level++) {
      plain.flag.assign(61, 99);
      plain.Step(CurrSector, 0);
    }
    PreExploreRecursive(CurrSector);
    std::vector<int> found(Found, Found + NumFound), from(PreFound, PreFound + NumFound);
    ASSERT_EQ(found, plain.found) << "round " << round;
    ASSERT_EQ(from, plain.from) << "round " << round;
    for (size_t k = 1; k < found.size(); k++) duplicates += found[k] == found[k - 1];
  }
  EXPECT_GT(duplicates, 0) << "some sector was met by two routes";
}

}  // namespace
