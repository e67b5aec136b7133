// The commands of the player's own affairs: fighter counts and deployments, avoided sectors,
// the port's refusals and a trade's accounting, and the questions' key handling.
#include <gtest/gtest.h>

#include <memory>

#include "game/screen_fighters.h"
#include "game/screen_trade.h"
#include "game/session.h"
#include "game/universe.h"
#include "screen_reading.h"

namespace game {
namespace {

// Plays the player's own commands on a session and checks both sides of each: the text shown and
// the state left behind in ship, deployed fighters, avoided sectors and port stock. Started
// supplies an unpaged session already past its first screen, and FindSector picks a sector of the
// kind a test needs. Tests share only the read-only universe, so each starts from fresh state, but
// the steps inside one test build on each other.
const Universe& TestUniverse() {
  static const Universe u = Generate(42, 1000);
  return u;
}

// The lowest-numbered sector that satisfies the test, or 0 if none does. It takes a plain function
// pointer, so a lambda passed here can't capture anything and gets the universe as a parameter.
int FindSector(bool (*want)(const Universe&, int)) {
  for (int s = 1; s <= TestUniverse().NumSectors(); ++s)
    if (want(TestUniverse(), s)) return s;
  return 0;
}

// Overwrites the start sector and page length in the given options, so setting those in o has no
// effect. Without paging, a reply is never cut by "<More>", which would swallow the next key.
std::unique_ptr<GameSession> Started(int sector, SessionOptions o = {}) {
  o.start_sector = sector;
  o.page_lines = 0;
  auto s = std::make_unique<GameSession>(TestUniverse(), o);
  s->Start();
  return s;
}

// A count stays in its unit up to 9999 and then drops three digits without rounding: 9999999 is
// still "9999T", and one more gives "10M".
TEST(PlayerCommands, FighterCountsKeepThreeOrMoreDigits) {
  const struct {
    long count;
    const char* shown;
  } cases[] = {{0, "0"},           {9999, "9999"},    {10000, "10T"},     {15500, "15T"},
               {9999999, "9999T"}, {10000000, "10M"}, {123456789, "123M"}};
  for (const auto& c : cases) EXPECT_EQ(FighterCount(c.count), c.shown) << c.count;
}

// The second deployment is added to the first: 600 and 400 make 1000 in sector 1, and the ship's
// 30000 fall to 29000.
TEST(PlayerCommands, DeployedFightersAddUp) {
  auto s = Started(1);
  for (const char* count : {"600\r", "400\r"}) {
    s->Input("DF");
    s->Input(count);
    s->Input("3\r");
  }
  s->Input("D");
  EXPECT_NE(StripAnsi(s->Input("Q")).find("(?=help) "), std::string::npos);  // Q leaves the menu
  // Asserted before the at() calls below, which would throw if the sector had no entry.
  ASSERT_EQ(s->DeployedFighters().count(1), 1u);
  EXPECT_EQ(s->DeployedFighters().at(1).count, 1000);
  EXPECT_EQ(s->DeployedFighters().at(1).mode, 3);
  EXPECT_EQ(s->ShipState().fighters, 29000);
  std::string list = StripAnsi(s->Input("G"));
  EXPECT_EQ(NumberAfter(list, "Sector:"), 1);
  EXPECT_EQ(NumberAfter(list, "Fighters:"), 1000);
  // The modes are numbered and named as the helper's deployment option offers them.
  EXPECT_NE(list.find("Team Offensive"), std::string::npos) << list;
}

// 999 is cut down to the 50 aboard, and the bare Enter accepts the offered mode. The ship is then
// empty, so a second attempt is refused.
TEST(PlayerCommands, DeployingMoreThanTheShipCarriesLeavesAll) {
  SessionOptions o;
  o.ship.fighters = 50;
  auto s = Started(1, o);
  s->Input("DF");
  s->Input("999\r");
  s->Input("\r");
  EXPECT_EQ(s->DeployedFighters().at(1).count, 50);
  EXPECT_NE(StripAnsi(s->Input("DF")).find("You don't have any fighters."), std::string::npos);
}

// The steps run on one session and depend on their order: 12 is added, then 13, then 12 is taken
// off again. In "9\b13" the backspace erases the 9. A sector beyond the universe and an empty
// answer leave the list as it was.
TEST(PlayerCommands, AvoidingTwiceAllowsAgain) {
  auto s = Started(1);
  const struct {
    const char* answer;
    const char* says;
    size_t avoided;
  } steps[] = {{"12\r", "Sector 12 is now avoided.", 1},
               {"9\b13\r", "Sector 13 is now avoided.", 2},
               {"12\r", "Sector 12 is no longer avoided.", 1},
               {"5000\r", "There is no sector 5000", 1},
               {"\r", "(?=help) ", 1}};
  for (const auto& step : steps) {
    s->Input("O");
    EXPECT_NE(StripAnsi(s->Input(step.answer)).find(step.says), std::string::npos) << step.answer;
    EXPECT_EQ(s->AvoidedSectors().size(), step.avoided) << step.answer;
  }
  EXPECT_EQ(s->AvoidedSectors().count(13), 1u);
}

// Covers a sector with no port and the two landmarks whose ports refuse trade. The trade report
// must not appear in either case.
TEST(PlayerCommands, PortsThatDoNotTrade) {
  const Universe& u = TestUniverse();
  int none = FindSector([](const Universe& u, int s) { return u.PortClass(s) == kNoPort; });
  const struct {
    int sector;
    const char* says;
  } cases[] = {{none, "There is no outpost in this sector."},
               {u.LandmarkSector(kEarth), "NO Trading"},
               {u.LandmarkSector(kStarbase), "NO Trading"}};
  for (const auto& c : cases) {
    auto s = Started(c.sector);
    std::string screen = StripAnsi(s->Input("P"));
    EXPECT_NE(screen.find(c.says), std::string::npos) << c.sector;
    EXPECT_EQ(screen.find("Outpost Trade Info"), std::string::npos) << c.sector;
  }
}

TEST(PlayerCommands, TradeAccounting) {
  // A port of class 1 to 8 that sells the first product, so that the trade opens with an offer to
  // buy it.
  int port = FindSector([](const Universe& u, int s) {
    return u.PortClass(s) >= 1 && u.PortClass(s) <= 8 && u.At(s).port.trade[0] == 'S';
  });
  ASSERT_NE(port, 0);
  auto s = Started(port);
  std::string screen = StripAnsi(s->Input("P"));
  EXPECT_NE(screen.find("You have 25,000 credits"), std::string::npos);
  s->Input("X");  // not a menu key: the menu again
  screen = StripAnsi(s->Input("T"));
  EXPECT_NE(screen.find("One Turn Deducted, 299 turns left."), std::string::npos);
  // The amount offered equals the 50 empty holds.
  EXPECT_EQ(NumberAfter(screen, "wish to Buy ["), 50);
  screen = StripAnsi(s->Input("10\r"));
  EXPECT_EQ(s->ShipState().cargo, 0);
  EXPECT_EQ(s->ShipState().cargo_amount, 10);
  EXPECT_EQ(s->ShipState().credits, 25000 - 10 * kProductPrice[0]);
  // The session keeps its own stock, and the shared universe still holds the starting quantity, so
  // the two differ by the 10 units bought.
  EXPECT_EQ(s->PortStock(port, 0), TestUniverse().At(port).port.quantity[0] - 10);
  // Other products are not offered while the holds carry this one.
  EXPECT_EQ(screen.find("wish to Buy"), std::string::npos);
  EXPECT_NE(screen.find("increased by: 1 point."), std::string::npos);
  // One point on top of the 1250 the player starts with.
  EXPECT_EQ(s->ShipState().experience, 1251);
}

// The port's menu still opens with no turns; T is what gets refused, and no deduction may be
// announced.
TEST(PlayerCommands, NoTradeWithoutTurns) {
  int port = FindSector(
      [](const Universe& u, int s) { return u.PortClass(s) >= 1 && u.PortClass(s) <= 8; });
  SessionOptions o;
  o.turns = 0;
  auto s = Started(port, o);
  s->Input("P");
  std::string screen = StripAnsi(s->Input("T"));
  EXPECT_NE(screen.find("Any Turns Left"), std::string::npos);
  EXPECT_EQ(screen.find("Turn Deducted"), std::string::npos);
}

TEST(PlayerCommands, InfoScreenWaitsForAKey) {
  auto s = Started(1);
  std::string screen = StripAnsi(s->Input("I"));
  // Nothing may follow "Press Key", so the command prompt has not been printed yet.
  EXPECT_EQ(screen.substr(screen.size() - 9), "Press Key");
  EXPECT_NE(screen.find("Credits           : 25,000\r\n"), std::string::npos);
  EXPECT_NE(screen.find("Total Holds       : 50 - Empty:50"), std::string::npos);
  // The x only ends the pause. The prompt comes back after it.
  EXPECT_NE(StripAnsi(s->Input("x")).find("(?=help) "), std::string::npos);
}

}  // namespace
}  // namespace game
