// The example scripts that come with the helper (examples/scripts/), each doing its job against
// the practice game: the trade loop between two ports named through zvh.ask, and the
// explore-and-report.
#include <filesystem>
#include <regex>
#include <sstream>

#include "db/state.h"
#include "script/script.h"
#include "script/script_support.h"

namespace {

class ExampleTest : public ScriptTest {
 protected:
  void Install(const char* name) {
    std::filesystem::copy_file(std::string(ZVH_SOURCE_DIR) + "/examples/scripts/" + name + ".lua",
                               std::string(ScriptFolder) + "/" + name + ".lua");
  }
};

// Two neighbouring ordinary ports, the first selling what the second buys, and the other way.
std::pair<int, int> PortPair(const game::Universe& u) {
  for (int a = 2; a <= u.NumSectors(); a++) {
    if (u.PortClass(a) != 3 || u.LandmarkAt(a) != game::kLandmarks) continue;  // SBB
    for (int i = 0; i < u.WarpCount(a); i++) {
      const int b = u.Warp(a, i);
      if (u.PortClass(b) == 2 && u.LandmarkAt(b) == game::kLandmarks && u.HasWarp(b, a))  // BSB
        return {a, b};
    }
  }
  return {0, 0};
}

TEST_F(ExampleTest, TradeLoopTradesBetweenTheTwoPortsItIsGiven) {
  const auto [a, b] = PortPair(GameUniverse());
  ASSERT_NE(a, 0);
  game::SessionOptions o;
  o.start_sector = b;  // the script first flies to a
  StartGame(o);
  Type(std::to_string(a) + "\r");  // the helper learns both ports from their sector screens
  Type(std::to_string(b) + "\r");
  ASSERT_EQ(Game().CurrentSector(), b);
  Install("trade");
  const long credits = Game().ShipState().credits;
  const long experience = Game().ShipState().experience;
  RunScript("trade", std::to_string(a) + "\r" + std::to_string(b) + "\r3\r");
  EXPECT_TRUE(Shows("3 round trips between " + std::to_string(a) + " and " + std::to_string(b)))
      << Screen();
  EXPECT_EQ(Game().ShipState().experience, experience + 6) << "a trade at each port, three times";
  // The last trade, at b, filled the holds with farm products for a.
  EXPECT_EQ(Game().ShipState().cargo, 1);
  EXPECT_EQ(Game().ShipState().cargo_amount, Game().ShipState().holds);
  EXPECT_GT(Game().ShipState().credits + Game().ShipState().cargo_amount * 30, credits)
      << "bought low, sold high";
  EXPECT_EQ(Game().CurrentSector(), b);
  EXPECT_EQ(CurrSector, b);
  const std::string log = FileText("scripts/trade.log");
  EXPECT_NE(log.find("sector " + std::to_string(a) + ": bought 50 Mineral Ore"), std::string::npos)
      << log;
  EXPECT_NE(log.find("sector " + std::to_string(b) + ": sold 50"), std::string::npos) << log;
  EXPECT_NE(log.find("sector " + std::to_string(b) + ": bought 50 Farming Prd"), std::string::npos)
      << log;
  EXPECT_NE(log.find("3 round trips"), std::string::npos) << log;
}

TEST_F(ExampleTest, TradeLoopRefusesSectorsWithoutAKnownPort) {
  StartGame();
  Install("trade");
  RunScript("trade", "999\r1\r\r");
  EXPECT_TRUE(Shows("Sector 999 has no known port to trade at.")) << Screen();
  EXPECT_TRUE(Shows("Script trade.lua ended.")) << Screen();
}

TEST_F(ExampleTest, ExploreVisitsTheNearestUnexploredSectorsAndReports) {
  StartGame();
  Install("explore");
  int explored_before = 0;
  for (int s = 1; s <= NumSectors; s++) explored_before += (Sectors[s].Switch & ExploredSw) != 0;
  RunScript("explore", "6\r");
  int explored_after = 0;
  for (int s = 1; s <= NumSectors; s++) explored_after += (Sectors[s].Switch & ExploredSw) != 0;
  EXPECT_EQ(explored_after, explored_before + 6);
  const std::string log = FileText("scripts/explore.log");
  std::smatch m;
  ASSERT_TRUE(
      std::regex_search(log, m, std::regex(R"(Explored 6 sectors in (\d+) turns: ([\d ]+))")))
      << log;
  // Each sector the report names is explored now; the ship is in the last one.
  std::istringstream names(m[2].str());
  int s = 0, last = 0;
  while (names >> s) {
    EXPECT_TRUE(Sectors[s].Switch & ExploredSw) << s;
    last = s;
  }
  EXPECT_EQ(Game().CurrentSector(), last);
  EXPECT_EQ(CurrSector, last);
  EXPECT_TRUE(log.find("Ports: ") != std::string::npos ||
              log.find("No ports among them.") != std::string::npos)
      << log;
  EXPECT_TRUE(Shows("Script explore.lua ended.")) << Screen();
}

}  // namespace
