// The path search and its result window: routes shown once, avoided sectors, paging with "&",
// the summary of a long route, and ESC or another key during a search.
#include <cstring>
#include <string>

#include "db/settings.h"
#include "db/state.h"
#include "gui/terminal.h"
#include "nav/nav.h"
#include "nav/nav_support.h"
#include "platform/console.h"

namespace {

using PathSearch = NavTest;

TEST_F(PathSearch, RouteShownOnceThroughTheFirstParent) {
  Universe(10);
  Link(1, 2);
  Link(1, 3);
  Link(2, 4);
  Link(3, 4);
  Explore({1, 2, 3});
  CurrSector = 1;
  Slash("u");
  EXPECT_EQ(Column(0), "2 4");
  EXPECT_EQ(Column(1), "");
  EXPECT_EQ(NumFound, 1);
  EXPECT_EQ(Row(1).substr(0, 8), "   2 emt");
  EXPECT_EQ(Row(2).substr(0, 8), "   4 une");
  EXPECT_EQ(Row(2).size(), 8u) << "nothing in the next column";
  EXPECT_EQ(Row(25).substr(0, 9), "Command: ");
}

TEST_F(PathSearch, AvoidedSectorIsRoutedAround) {
  Universe(10);
  Link(1, 2);
  Link(2, 4);
  Link(1, 3);
  Link(3, 5);
  Link(5, 4);
  Explore({1, 2, 3, 5});
  Sectors[2].Switch |= AvoidedSw;
  CurrSector = 1;
  Slash("u");
  EXPECT_EQ(Column(0), "3 5 4");
  EXPECT_EQ(Column(1), "");
}

TEST_F(PathSearch, NextPageReusesTheColumnsFromTheLeft) {
  Universe(10);
  for (int s = 2; s <= 8; s++) Link(1, s);
  Explore({1});
  CurrSector = 1;
  auto firsts = [this] {
    std::string out;
    for (int k = 0; k < 5; k++) out += std::to_string(Click(k, 0)) + " ";
    return out;
  };
  Slash("u");
  EXPECT_EQ(firsts(), "2 3 4 5 6 ");
  Slash("&");
  EXPECT_EQ(firsts(), "7 8 4 5 6 ");
  std::string screen = Row(1);
  EXPECT_EQ(screen.substr(0, 5), "   7 ");
  EXPECT_EQ(screen.substr(15, 5), "   8 ");
  EXPECT_EQ(screen.substr(30, 5), "   4 ");
  Slash("&");
  EXPECT_EQ(firsts(), "7 8 4 5 6 ");
  EXPECT_EQ(Row(1), screen);
}

TEST_F(PathSearch, LongRouteAboveAQuantityBlockIsSummarised) {
  Universe(30);
  for (int s = 1; s <= 20; s++) Link(s, s + 1);
  for (int s = 1; s <= 19; s++) Explore({s});
  Port(20, "BBS", {300, 400, 500});
  Port(21, "SSB", {600, 700, 800});
  CurrSector = 1;
  Slash("x");
  ASSERT_EQ(NumFound, 1);
  EXPECT_EQ(Row(1), "   19");
  EXPECT_EQ(Row(2), " hops to");
  EXPECT_EQ(Row(3).substr(0, 8), "  20 BBS");
  EXPECT_EQ(Row(4).substr(0, 8), "  21 SSB");
  EXPECT_EQ(Row(5), "");
  // the two ports' stock from line 23 - 2 * (3 + 1) + 1 = 16
  EXPECT_EQ(Row(16), "  20");
  EXPECT_EQ(Row(17), "  M:  300");
  EXPECT_EQ(Row(19), "  I:  500");
  EXPECT_EQ(Row(20), "  21");
  EXPECT_EQ(Row(23), "  I:  800");
  EXPECT_EQ(Click(0, 0), 0);  // the summary's lines 1 and 2 name no sector
  EXPECT_EQ(Click(0, 2), 20);
  EXPECT_EQ(Click(0, 3), 21);
  EXPECT_EQ(Click(0, 15), 20);
  EXPECT_EQ(Click(0, 19), 21);
}

// Fifteen lines above the block at line 16 hold a route of fifteen warps; one more is summarised.
TEST_F(PathSearch, ARouteFillsTheLinesAboveTheQuantityBlockAndNoMore) {
  for (int level : {15, 16}) {
    SCOPED_TRACE(level);
    Universe(30);
    for (int s = 1; s <= level; s++) Link(s, s + 1);
    for (int s = 1; s < level; s++) Explore({s});
    Port(level, "BBS");
    Port(level + 1, "SSB");
    CurrSector = 1;
    Slash("x");
    ASSERT_EQ(NumFound, 1);
    if (level == 15) {
      EXPECT_EQ(Row(1).substr(0, 4), "   2");
      EXPECT_EQ(Row(15).substr(0, 4), "  16");
      EXPECT_EQ(Click(0, 14), 16);
    } else {
      EXPECT_EQ(Row(1), "   15");
    }
    EXPECT_EQ(Row(16), "  " + std::to_string(level)) << "the first port's stock";
  }
}

TEST_F(PathSearch, NothingFoundSaysSo) {
  Universe(10);
  Link(1, 2);
  Explore({1, 2});
  CurrSector = 1;
  Slash("u");
  EXPECT_EQ(NumFound, 0);
  EXPECT_EQ(SearchLevel, 23);
  EXPECT_NE(Row(24).find("Insufficient information."), std::string::npos);
  EXPECT_NE(Row(24).find(". Level 23"), std::string::npos)
      << "the level counter shows the last level";
}

TEST_F(PathSearch, ResultsFillTheMapListAndTheClickList) {
  Universe(10);
  Link(1, 2);
  Link(2, 3);
  Explore({1, 2});
  CurrSector = 1;
  Slash("u");
  EXPECT_EQ(GraphArray[0], 1);
  EXPECT_EQ(GraphArray[1], 3);
  EXPECT_EQ(ArrayIndex, 2);
  EXPECT_EQ(ListOn, 1);
  // A click in graphics-mode pixels on the first column's second line picks sector 3.
  EXPECT_EQ(ListFind(WinLeft + 4, 16 * WinMin + 4), 3);
  EXPECT_EQ(ListFind(WinLeft - 1, 20), 0);
}

// ESC during the search ends it in its first level with nothing shown; another key is read and
// lost, and the search runs to its end.
TEST_F(PathSearch, EscEndsEverySearchAnotherKeyIsLost) {
  const struct {
    const char* name;
    std::string keys;  // the command, up to the moment the search starts
  } cases[] = {
      {"u", "u"}, {"x", "x"}, {"O", "O"}, {"i", "i"}, {"p", "p\r"}, {"d", "6d"}, {"f", "6f"},
  };
  for (const auto& c : cases) {
    for (char key : {'\x1b', 'z'}) {
      SCOPED_TRACE(std::string(c.name) + (key == 'z' ? " with z" : " with ESC"));
      Universe(10);
      // 1 - 2 - 3 - 4 - 5 - 6: a pair 4, 5; fighters at 4; 6 isolated; 7 unexplored off 3;
      // 2 -> 8 one way.
      for (int s = 1; s <= 5; s++) Link(s, s + 1);
      Link(3, 7);
      OneWay(2, 8);
      Explore({1, 2, 3, 6, 8});
      Port(4, "BBS");
      Port(5, "SSB");
      Sectors[4].Fighters = 10;
      CurrSector = 1;
      line->ClearSent();
      Keys("/" + c.keys + std::string(1, key));
      RunLoop();
      bool shown = false;
      for (int k = 0; k < MaxListCols; k++) shown |= Click(k, 0) != 0 || Click(k, 1) != 0;
      bool none = false;
      for (int y = 1; y <= 25; y++) none |= Row(y).find("Insufficient") != std::string::npos;
      EXPECT_EQ(ConsoleKeysQueued(), 0u);
      EXPECT_EQ(Sent(), "");
      EXPECT_FALSE(none);
      if (key == 'z') {
        EXPECT_TRUE(shown);
      } else {
        EXPECT_FALSE(shown);
      }
    }
  }
}

// A key typed after the search's last look at the keyboard (these small walks look only when
// they start) still belongs to the search: it never reaches the game, and ESC ends the search.
char late_key;
bool TypeLateKey() {
  static unsigned polls;
  if (late_key) {
    ConsolePushKey(static_cast<unsigned char>(late_key));
    late_key = 0;
    return false;
  }
  return ++polls % 20000 == 0;
}

TEST_F(PathSearch, AKeyTypedLateInTheSearchIsTheSearchs) {
  ConsoleSetExhaustedHook(TypeLateKey);
  for (const char* keys : {"u", "x", "O", "i", "p\r", "6d", "6f"}) {
    SCOPED_TRACE(keys);
    Universe(10);
    for (int s = 1; s <= 5; s++) Link(s, s + 1);
    Link(3, 7);
    OneWay(2, 8);
    Explore({1, 2, 3, 6, 8});
    Port(4, "BBS");
    Port(5, "SSB");
    Sectors[4].Fighters = 10;
    CurrSector = 1;
    line->ClearSent();
    Keys("/" + std::string(keys));
    late_key = 'z';
    RunLoop();
    EXPECT_EQ(late_key, 0) << "typed during the search";
    EXPECT_EQ(ConsoleKeysQueued(), 0u);
    EXPECT_EQ(Sent(), "") << "the key reached the game";
  }
  // ESC: a search that finds nothing says nothing.
  Universe(10);
  for (int s = 1; s <= 5; s++) Link(s, s + 1);
  Explore({1, 2, 3, 4, 5, 6});
  CurrSector = 1;
  Keys("/u");
  late_key = 27;
  RunLoop();
  EXPECT_EQ(late_key, 0);
  bool none = false;
  for (int y = 1; y <= 25; y++) none |= Row(y).find("Insufficient") != std::string::npos;
  EXPECT_FALSE(none) << "ESC ends the search without its verdict";
}

}  // namespace
