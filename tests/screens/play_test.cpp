// The helper playing the practice game in process: moves, docking, trading, deploying fighters,
// avoiding a sector, info and game status. Afterwards the database must hold what the game
// knows.
#include <algorithm>
#include <cstring>
#include <vector>

#include "comm/stream.h"
#include "db/settings.h"
#include "db/state.h"
#include "game/rng.h"
#include "game/screen_fighters.h"
#include "platform/console.h"
#include "platform/process.h"
#include "dbfiles/datafile.h"
#include "support/game_peer.h"
#include "support/scratch_dir.h"

namespace {

using game::Universe;

class Play : public GameTest {
 protected:
  // Moves to an adjacent sector, preferring one not seen yet; the rng breaks ties.
  int Wander(game::Rng& rng, std::vector<bool>& seen) {
    const Universe& u = GameUniverse();
    int here = Game().CurrentSector();
    std::vector<int> fresh, all;
    for (int i = 0; i < u.WarpCount(here); i++) {
      int w = u.Warp(here, i);
      all.push_back(w);
      if (!seen[w]) fresh.push_back(w);
    }
    const std::vector<int>& pick = fresh.empty() ? all : fresh;
    int to = pick[rng.Below(static_cast<int>(pick.size()))];
    Type(std::to_string(to) + "\r");
    seen[to] = true;
    return to;
  }
  static bool Trades(const Universe& u, int s) {
    return u.PortClass(s) >= 1 && u.PortClass(s) <= 8;
  }
  void Dock() {
    Type("P");
    Type("Q");
  }
};

std::string ExpectedClass(const Universe& u, int s) {
  int k = u.PortClass(s);
  if (k < 0) return "emt";
  return PortClass[s == 7 ? k + 1 : k];
}

void ExpectSectorAsTheGameHasIt(const Universe& u, const game::GameSession& g, int s, bool docked) {
  SCOPED_TRACE("sector " + std::to_string(s));
  const SECTORS& rec = Sectors[s];
  EXPECT_EQ(std::string(rec.PortType, 3), ExpectedClass(u, s));
  EXPECT_TRUE(rec.Switch & ExploredSw);
  for (int k = 0; k < MaxWarps; k++)
    EXPECT_EQ(Sectora[s].WarpTo[k], k < u.WarpCount(s) ? u.Warp(s, k) : 0) << "warp " << k;
  if (!docked) return;
  // The helper reads the listed products in order up to the first the port does not list.
  const game::Port& port = u.At(s).port;
  for (int i = 0; i < MaxTypes && port.trade[i]; i++) {
    EXPECT_EQ(rec.PortType[i], port.trade[i]) << Product[i].Name;
    EXPECT_EQ(Sectora[s].Quantities[i], g.PortStock(s, i)) << Product[i].Name;
  }
}

TEST_F(Play, SavedDataFileHoldsWhatTheGameKnows) {
  ScratchDir dir;
  ASSERT_TRUE(dir.Ok());
  StartGame();
  // The first prompt asked for the fighters and the info screen, and answered "Press Key".
  EXPECT_EQ(Sent().substr(0, 3), "GI\r");
  EXPECT_EQ(ICmdSent, 1);
  EXPECT_EQ(Credits, 25000);

  const Universe& u = GameUniverse();
  game::Rng rng(7);
  std::vector<bool> seen(u.NumSectors() + 1), docked(u.NumSectors() + 1);
  seen[1] = true;
  if (Trades(u, 1)) {
    Dock();
    docked[1] = true;
  }
  for (int step = 0; step < 80; step++) {
    int s = Wander(rng, seen);
    if (Trades(u, s) && !docked[s]) {
      Dock();
      docked[s] = true;
    }
    if (step == 10 || step == 30) {
      Type("D");
      Type("F");
      Type(step == 10 ? "15000\r" : "700\r");
      Type("2\r");
    }
  }
  Type("O");
  Type("321\r");
  Type("O");
  Type("\r");
  Type("V");
  Type("G");
  Type("I");
  Type("\r");  // "Press Key"

  const game::GameSession& g = Game();
  EXPECT_EQ(CurrSector, g.CurrentSector());
  const game::Ship& ship = g.ShipState();
  EXPECT_EQ(ShipClass, 1);  // Explorer
  EXPECT_EQ(CurrTurns, g.Turns());
  EXPECT_EQ(CurrHolds, ship.holds);
  EXPECT_EQ(CurrEmpty, ship.EmptyHolds());
  EXPECT_STREQ(CurrProduct, "Empty");
  EXPECT_EQ(Mines, ship.mines);
  EXPECT_EQ(Disruptors, ship.disruptors);
  EXPECT_EQ(Shields, ship.shields);
  EXPECT_EQ(ScannerClass, ship.scanner);
  EXPECT_EQ(Eprobes, g.Probes());
  EXPECT_EQ(Devices[0] + Devices[4], 2);  // Atmos Processor, Ion Cannon
  for (int s = 1; s <= u.NumSectors(); s++)
    EXPECT_EQ((Sectors[s].Switch2 & VisitedSw) != 0, seen[s]) << s;  // not kept in the file

  // What follows is read back from the saved data file.
  strcpy(PathName, "./PLAY.ZVH");
  ASSERT_EQ(SaveData(), 1);
  StateReset();
  ASSERT_EQ(LoadData(), 1);
  ASSERT_EQ(NumSectors, u.NumSectors());
  EXPECT_EQ(FinishSector, g.CurrentSector());

  int visited = 0;
  for (int s = 1; s <= u.NumSectors(); s++) {
    if (seen[s]) {
      visited++;
      ExpectSectorAsTheGameHasIt(u, g, s, docked[s]);
    } else {
      EXPECT_EQ(std::string(Sectors[s].PortType), "une") << s;
      EXPECT_FALSE(Sectors[s].Switch & ExploredSw) << s;
    }
  }
  EXPECT_GT(visited, 40);

  for (int l = 0; l < game::kLandmarks; l++)
    EXPECT_EQ(LaneList[l], u.LandmarkSector(static_cast<game::Landmark>(l))) << l;

  ASSERT_EQ(g.DeployedFighters().size(), 2u);
  for (int s = 1; s <= u.NumSectors(); s++) {
    auto it = g.DeployedFighters().find(s);
    std::string shown =
        it == g.DeployedFighters().end() ? "0" : game::FighterCount(it->second.count);
    std::string stored = std::to_string(Sectors[s].Fighters);
    if (Sectors[s].Switch2 & ThousandSw) stored += "T";
    if (Sectors[s].Switch2 & MillionSw) stored += "M";
    EXPECT_EQ(stored, shown) << s;
  }

  for (int s = 1; s <= u.NumSectors(); s++)
    EXPECT_EQ((Sectors[s].Switch & AvoidedSw) != 0, g.AvoidedSectors().count(s) == 1) << s;
  EXPECT_TRUE(Sectors[321].Switch & AvoidedSw);

  EXPECT_EQ(Experience, ship.experience);
  EXPECT_EQ(Fighters, ship.fighters);
  EXPECT_EQ(Fighters, 30000 - 15700);
  EXPECT_EQ(Credits, ship.credits);
  EXPECT_EQ(CurrTurns, g.Turns());
}

// A port next to another that buys what the first one sells: (from, to, product).
struct Route {
  int from = 0, to = 0, product = -1;
};
Route FindRoute(const Universe& u) {
  for (int s = 1; s <= u.NumSectors(); s++) {
    if (u.PortClass(s) < 1 || u.PortClass(s) > 8) continue;
    for (int p = 0; p < 3; p++) {
      if (u.At(s).port.trade[p] != 'S') continue;
      for (int i = 0; i < u.WarpCount(s); i++) {
        int t = u.Warp(s, i);
        if (u.PortClass(t) >= 1 && u.PortClass(t) <= 8 && u.At(t).port.trade[p] == 'B')
          return {s, t, p};
      }
    }
  }
  return {};
}

TEST_F(Play, TradingMovesTheHoldsContents) {
  const Universe& u = GameUniverse();
  Route r = FindRoute(u);
  ASSERT_NE(r.from, 0);
  game::SessionOptions o;
  o.start_sector = r.from;
  StartGame(o);
  Type("P");
  EXPECT_EQ(Credits, 25000);
  EXPECT_EQ(Sectors[r.from].PortType[r.product], 'S');
  Type("T");
  // Offers come in product order; take the route's product, decline the others.
  const game::Port& port = u.At(r.from).port;
  for (int i = 0; i < game::kProducts && Game().ShipState().cargo == game::kNoCargo; i++) {
    if (port.trade[i] == 'S' && port.quantity[i]) Type(i == r.product ? "\r" : "0\r");
  }
  ASSERT_EQ(Game().ShipState().cargo, r.product);
  EXPECT_STREQ(CurrProduct, Product[r.product].CurrName);  // from "Units of"
  Type(std::to_string(r.to) + "\r");
  EXPECT_EQ(TradePortOn, 1);
  Type("P");
  Type("T");
  Type("\r");  // sell all
  EXPECT_EQ(Game().ShipState().cargo, game::kNoCargo);
  const game::Port& there = u.At(r.to).port;
  for (int i = 0; i < game::kProducts; i++)
    if (there.trade[i] == 'S' && there.quantity[i]) Type("0\r");  // the holds stay empty
  Type("I");
  Type("\r");
  EXPECT_EQ(Credits, Game().ShipState().credits);
  EXPECT_GT(Credits, 25000);
  EXPECT_EQ(CurrEmpty, 50);
  EXPECT_STREQ(CurrProduct, "Empty");
}

}  // namespace

namespace {

TEST_F(Play, LongScreensPauseAtMoreAndAreStillRead) {
  game::SessionOptions o;
  o.page_lines = 4;
  StartGame(o);
  // The first prompt's info screen pauses several times; the helper's reader answers each.
  EXPECT_EQ(Credits, 25000);
  EXPECT_EQ(Eprobes, Game().Probes());
  for (int s = 101; s <= 125; s++) {
    Type("O");
    Type(std::to_string(s) + "\r");
  }
  Type("O");  // a list of three lines with pauses inside the numbers
  Type("\r");
  for (int s = 1; s <= NumSectors; s++)
    EXPECT_EQ((Sectors[s].Switch & AvoidedSw) != 0, s >= 101 && s <= 125) << s;
  EXPECT_EQ(CurrSector, 1);
}

TEST_F(Play, SilentRefreshReadsTheInfoScreenUnseen) {
  StartGame();
  Type("DF");
  Type("100\r");
  Type("\r");
  EXPECT_EQ(Fighters, 30000);  // not yet told
  SilentIOn = 1;               // as after "back into orbit"
  clrscr();
  Type("\r");
  EXPECT_EQ(SilentIOn, 0);
  EXPECT_EQ(EchoOff, 0);
  EXPECT_EQ(Fighters, 29900);
  for (int y = 1; y <= ConsoleRows(); y++)
    EXPECT_EQ(Row(y).find("Player Info"), std::string::npos) << Row(y);
}

struct ExitCalled {
  int code;
};
void ThrowOnExit(int code) {
  throw ExitCalled{code};
}

TEST_F(Play, ReturningToTheBbsEndsTheHelperAndSaves) {
  ScratchDir dir;
  ASSERT_TRUE(dir.Ok());
  strcpy(PathName, "./BYE.ZVH");
  StartGame();
  ProcessSetExitHook(ThrowOnExit);
  int code = -1;
  try {
    Type("Q");
  } catch (const ExitCalled& e) {
    code = e.code;
  }
  ProcessSetExitHook(nullptr);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(Sessions, 1);
  EXPECT_TRUE(Game().Ended());
  EXPECT_TRUE(ScratchDir::Has("BYE.ZVH"));
}

}  // namespace
