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

// The plain walk, test by test as the path search describes it. O's walk writes no depth marks.
class PlainWalk {
 public:
  PlainWalk(int max_found, bool (*test)(int sector, const int* route, int level), bool marks = true,
            int levels = 23)
      : max_found_(max_found), test_(test), marks_(marks), levels_(levels) {}

  Routes Run(int start) {
    printed_.assign(NumSectors + 1, false);
    for (level_ = 1; level_ <= levels_ && static_cast<int>(found_.size()) < max_found_; level_++) {
      flag_.assign(NumSectors + 1, 99);
      Step(start, 0);
    }
    return found_;
  }
  // Every route found, the start sector first.
  const Routes& Whole() const { return whole_; }

 private:
  void Step(int s, int level) {
    if (flag_[s] <= level) return;
    route_[level] = s;
    if (level == level_) {
      if (printed_[s] || !test_(s, route_, level)) return;
      found_.push_back(std::vector<int>(route_ + 1, route_ + level + 1));
      whole_.push_back(std::vector<int>(route_, route_ + level + 1));
      printed_[s] = true;
      return;
    }
    if (marks_) flag_[s] = level + 1;
    for (int i = 0; i < MaxWarps && static_cast<int>(found_.size()) < max_found_; i++) {
      int t = Sectora[s].WarpTo[i];
      if (t <= 0) break;
      if (flag_[t] > level + 1 && !(Sectors[t].Switch & AvoidedSw)) Step(t, level + 1);
    }
  }

  int max_found_;
  bool (*test_)(int, const int*, int);
  bool marks_;
  int levels_;
  int level_ = 0;
  int route_[25] = {};
  std::vector<int> flag_;
  std::vector<bool> printed_;
  Routes found_, whole_;
};

// What the result window's click list holds after the results were shown one after another,
// each in column (its number mod MaxCol): the route when it fits above the quantity block (first
// line Q), else the sector before the found one and the found one on the summary's lines 3 and 4;
// for x and X the two ports on the first lines of their stock blocks. Lines a later result does
// not write keep what an earlier one in that column left there.
using Clicks = std::vector<std::vector<int>>;
Clicks ClicksShown(const Routes& whole, char command, int depth) {
  Clicks clicks(MaxCol, std::vector<int>(MaxListRows, 0));
  bool pairs = command == 'x' || command == 'X';
  int q = pairs            ? WinMax - 2 * (CurrTypes + 1) + 1
          : command == 'p' ? WinMax - CurrTypes
                           : WinMax + 1;
  for (size_t n = 0; n < whole.size(); n++) {
    const std::vector<int>& route = whole[n];
    int level = static_cast<int>(route.size()) - 1;
    std::vector<int>& column = clicks[n % MaxCol];
    if (level + WinMin - 1 < q) {
      for (int r = 1; r <= level; r++) column[r - 1] = route[r];
    } else {
      column[2] = route[level - 1];
      column[3] = route[level];
    }
    if (pairs) {
      column[q - WinMin] = route[level - (command == 'x' ? 1 : depth)];
      column[q + CurrTypes + 1 - WinMin] = route[level];
    } else if (command == 'p') {
      column[q - WinMin] = route[level];
    }
  }
  return clicks;
}

Clicks ClickListNow() {
  Clicks clicks(MaxCol, std::vector<int>(MaxListRows, 0));
  for (int k = 0; k < MaxCol; k++)
    for (int r = 0; r < MaxListRows; r++) clicks[k][r] = ClickList[k][r];
  return clicks;
}

class Equivalence : public NavTest {
 protected:
  // A sparse universe of mostly two-way warps, some one way, ports of every kind, some sectors
  // unexplored, a few avoided.
  void RandomUniverse(std::mt19937& rng, int n) {
    Universe(n);
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    static const char* const kTypes[] = {"BBS", "BSB", "SBB", "SSB", "SBS",   "BSS",
                                         "SSS", "BBB", "C11", "emt", "BBSBS", "SSBSB"};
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
      Port(s, kTypes[pick(0, 11)],
           {static_cast<unsigned>(pick(0, 900)), static_cast<unsigned>(pick(0, 900)),
            static_cast<unsigned>(pick(0, 900)), static_cast<unsigned>(pick(0, 900)),
            static_cast<unsigned>(pick(0, 900))});
      if (pick(0, 9) == 0) Sectors[s].Switch &= ~ExploredSw;
    }
    for (int k = 0; k < n / 15; k++) Sectors[pick(2, n)].Switch |= AvoidedSw;
  }

  // A warp back from t to s where t has room for it.
  void AddWarpBack(int s, int t) {
    for (int j = 0; j < MaxWarps - 1; j++) {
      if (WarpOf(t, j) == s) return;
      if (WarpOf(t, j) == 0) {
        Sectora[t].WarpTo[j] = static_cast<int16_t>(s);
        return;
      }
    }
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
      PlainWalk plain(max_found, c.test);
      plain.Run(start);
      ASSERT_EQ(NumFound, static_cast<int>(plain.Whole().size()));
      ASSERT_EQ(ClickListNow(), ClicksShown(plain.Whole(), c.command, 0));
    }
  }
}

// O walks every route, back and forth, so its plain walk is run on small universes through a
// short window (eight levels); X re-enters a sector at equal depth. Both are compared on their
// first page and on the page "&" shows next: the same results, in the same columns, with the
// same routes and ports.
TEST_F(Equivalence, OneWayAndTypedPairSearchesShowWhatThePlainWalkFinds) {
  static const char kPairTypes[] = "xIMFsaifmbBeSR";
  int second_pages[2] = {}, empty[2] = {};
  std::mt19937 rng(17);
  for (int round = 0; round < 240; round++) {
    bool oneway = round % 2 == 0;
    RandomUniverse(rng, oneway ? 24 : 60);
    for (int k = 0; oneway && k < 8; k++) {
      int a = 1 + static_cast<int>(rng() % 24), b = 1 + static_cast<int>(rng() % 24);
      if (a != b && !WarpOf(a, 4)) OneWay(a, b);
    }
    if (oneway && round % 8 == 0) {
      // no one-way warp anywhere: the search goes through every level
      for (int s = 1; s <= NumSectors; s++)
        for (int i = 0; i < MaxWarps && WarpOf(s, i); i++) AddWarpBack(s, WarpOf(s, i));
    }
    int start = 1 + round % NumSectors;
    MinQuantity = round % 3 == 0 ? 400 : 0;
    CurrTypes = static_cast<int16_t>(round % 5 == 0 ? 5 : 3);
    WinMax = oneway ? WinMin + 7 : 23;
    Command = oneway ? 'O' : 'X';
    Depth = static_cast<int16_t>(oneway ? 0 : 1 + round % 3);
    SubCommand = kPairTypes[round % 14];
    std::string trace = "round " + std::to_string(round) + " /" + std::string(1, Command) +
                        (oneway ? "" : std::string(" ") + SubCommand + std::to_string(Depth));
    SCOPED_TRACE(trace);
    DoInitOneWays = 1;
    PreRecursive(start);
    Clicks first = ClickListNow();
    int first_found = NumFound;
    Command = '&';
    PreRecursive(0);
    Clicks next = ClickListNow();

    Command = oneway ? 'O' : 'X';  // as the walk's tests read them
    auto test = oneway ? [](int s, const int* r, int l) { return CheckOneWay(r[l - 1], s) != 0; }
                       : [](int s, const int* r, int l) {
                           for (int k = 0; k <= l; k++) ListSector[k] = static_cast<int16_t>(r[k]);
                           return CrossTradeX(l, s) != 0;
                         };
    int levels = WinMax - WinMin + 1;
    PlainWalk page1(MaxCol, test, !oneway, levels), page2(2 * MaxCol, test, !oneway, levels);
    page1.Run(start);
    page2.Run(start);
    ASSERT_EQ(first_found, static_cast<int>(page1.Whole().size()));
    ASSERT_EQ(first, ClicksShown(page1.Whole(), Command, Depth));
    ASSERT_EQ(NumFound, static_cast<int>(page2.Whole().size()));
    ASSERT_EQ(next, ClicksShown(page2.Whole(), Command, Depth));
    second_pages[oneway] += NumFound > MaxCol;
    empty[oneway] += NumFound == 0;
  }
  WinMax = 23;
  for (int k : {0, 1}) {
    EXPECT_GT(second_pages[k], 10) << (k ? "O" : "X") << ": results beyond the first page";
    EXPECT_GT(empty[k], 10) << (k ? "O" : "X") << ": nothing found";
  }
}

// More kinds of port text than the pair search tells apart: every port may then pair.
TEST_F(Equivalence, TypedPairSearchWithAPortTextForEverySector) {
  std::mt19937 rng(23);
  for (int round = 0; round < 6; round++) {
    RandomUniverse(rng, 600);
    for (int s = 1; s <= NumSectors; s++) {
      char c = Sectors[s].PortType[0];
      if (c != 'B' && c != 'S') continue;
      snprintf(Sectors[s].PortType + 3, 4, "%c%c%c", 'a' + s % 26, 'a' + s / 26 % 26, 'B');
    }
    Command = 'X';
    SubCommand = round % 2 ? 'x' : 'I';
    Depth = static_cast<int16_t>(1 + round % 2);
    PreRecursive(1);
    auto test = [](int s, const int* r, int l) {
      for (int k = 0; k <= l; k++) ListSector[k] = static_cast<int16_t>(r[k]);
      return CrossTradeX(l, s) != 0;
    };
    PlainWalk plain(MaxCol, test);
    Clicks shown = ClickListNow();
    plain.Run(1);
    ASSERT_GT(plain.Whole().size(), 0u) << "round " << round;
    ASSERT_EQ(shown, ClicksShown(plain.Whole(), 'X', Depth)) << "round " << round;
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

// E method 2: the walk that counts, for each sector, the sectors not visited on its route, and
// the target it leads to: the same counts and depth marks in every sector and the same target.
TEST_F(Equivalence, ProbeTargetIsThePlainWalksMostNew) {
  struct Plain {
    std::vector<int> flag, count;
    void Step(int s, int level, int c) {
      int next_level = level + 1, next_count = c + !(Sectors[s].Switch2 & VisitedSw);
      count[s] = next_count;
      flag[s] = next_level;
      for (int i = 0; i < MaxWarps && next_level < 24; i++) {
        int t = WarpOf(s, i);
        if (t == 0) break;
        if (!(Sectors[t].Switch & AvoidedSw) && (flag[t] == 0 || flag[t] > next_level))
          Step(t, next_level, next_count);
      }
    }
  };
  std::mt19937 rng(21);
  for (int round = 0; round < 200; round++) {
    RandomUniverse(rng, round % 4 == 0 ? 200 : 40);
    if (round % 10 == 1) {  // a corridor longer than the walk goes deep
      Universe(40);
      for (int k = 1; k < 40; k++) Link(k, k + 1);
    }
    for (int s = 1; s <= NumSectors; s++) {
      if (rng() % 3 == 0) Sectors[s].Switch2 |= VisitedSw;
      if (rng() % 12 == 0) Sectors[s].Switch |= UnAccessSw;
    }
    CurrSector = static_cast<int16_t>(round % 7 == 0 ? 0 : 1 + round % NumSectors);
    int start = CurrSector ? CurrSector : 1;
    Plain plain;
    plain.flag.assign(NumSectors + 1, 0);
    plain.count.assign(NumSectors + 1, 0);
    plain.Step(start, 0, 0);
    int target = start, best = plain.count[start];
    for (int s = 1; s <= NumSectors; s++) {
      bool candidate = !(Sectors[s].Switch2 & VisitedSw) && !(Sectors[s].Switch & UnAccessSw);
      if (candidate && plain.count[s] > best) {
        best = plain.count[s];
        target = s;
      }
    }
    line->ClearSent();
    Feed("Deployment\r\nSelection? Target Sector? Probe Path : 1\r\n");
    LaunchEprobe(2);
    SCOPED_TRACE("round " + std::to_string(round));
    for (int s = 1; s <= NumSectors; s++) {
      ASSERT_EQ(Sectors[s].Counter, plain.count[s]) << "sector " << s;
      ASSERT_EQ(Sectors[s].Flag, plain.flag[s]) << "sector " << s;
    }
    ASSERT_EQ(Sent(), "DE" + std::to_string(target) + "\r");
  }
}

}  // namespace
