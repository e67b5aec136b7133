// Screenshots of the GUI compared index for index with the palette PNGs in golden/: the screen
// right after start-up, after the game has shown a sector, with more text than the strip holds,
// with a listing in the window area and with a menu in the strip. ZVH_UPDATE_GOLDEN=1 writes
// them anew (look at each before keeping it).
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/cmdsswitch.h"
#include "db/settings.h"
#include "db/state.h"
#include "gui/panels.h"
#include "gui/terminal.h"
#include "nav/nav.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "screens/screens.h"
#include "support/harness.h"
#include "support/universe.h"
#include "support/png_read.h"

namespace {

bool OpenOk(std::string*) {
  return true;
}

// Page 0 as the window would show it against the fixture of that name.
testing::AssertionResult MatchesGolden(const std::string& name) {
  GraphicsConsoleDraw();  // what a present draws first
  const std::string golden = std::string(ZVH_SOURCE_DIR) + "/tests/gui/golden/" + name + ".png";
  std::string error;
  if (std::getenv("ZVH_UPDATE_GOLDEN") && !GraphicsSavePng(0, golden, &error))
    return testing::AssertionFailure() << error;
  const std::string shot = testing::TempDir() + name + ".png";
  if (!GraphicsSavePng(0, shot, &error)) return testing::AssertionFailure() << error;
  testing::AssertionResult same = SameIndices(golden, shot);
  if (!same) return same << "; this run's screen is " << shot;
  return same;
}

class GoldenTest : public HelperTest {
 protected:
  void SetUp() override {
    HelperTest::SetUp();
    GraphicsWindowOpen = OpenOk;
    GuiSetProductIndex = SetProductIndex;
    // A ship in mid-game, so that every readout and gauge has something to show.
    ShipClass = 1;
    CurrTime = 45, CurrTurns = 180, CurrEnergy = 900;
    Shields = 40, Fighters = 250, Experience = 1200, Disposition = 350, Credits = 48200;
    CurrHolds = 30, CurrEmpty = 30;
    FinishSector = 1;
  }
};

TEST_F(GoldenTest, AfterStartUp) {
  GraphicsMode();
  ASSERT_EQ(GuiModeOn, 1);
  EXPECT_TRUE(MatchesGolden("startup"));
}

TEST_F(GoldenTest, AfterASectorScreen) {
  GraphicsMode();
  ASSERT_EQ(GuiModeOn, 1);
  Feed(
      "\r\nSector   : 12 in uncharted space.\r\n"
      "Outposts : Test Port, class (3)\r\n"
      "Warps lead to Sector(s) : - 5 - 9 - 700\r\n");
  RunLoop();
  ASSERT_EQ(CurrSector, 12);
  EXPECT_TRUE(MatchesGolden("sector"));
}

TEST_F(GoldenTest, WithTextScrollingInTheStrip) {
  GraphicsMode();
  ASSERT_EQ(GuiModeOn, 1);
  std::string text;
  for (int i = 1; i <= 11; ++i)
    text += "\x1b[1;3" + std::to_string(i % 7 + 1) + "mLine " + std::to_string(i) +
            " of the game's text, long enough to show where the strip ends on the right.\r\n";
  Feed(text);
  RunLoop();
  EXPECT_TRUE(MatchesGolden("scrolling"));
}

// A search poll on the dry test console would read an ESC at once.

// The unexplored sectors nearest to sector 1 in the window area, in the port colours: three
// columns of 15 from column 18, each route from its first step down to the sector found.
TEST_F(GoldenTest, WithAListingInTheWindow) {
  ConsoleSetExhaustedHook(GiveUpNowAndThen);
  AnsiOn = 1;
  for (int s = 2; s <= 6; s++) Link(s, s + 1);
  Link(1, 2);
  Link(1, 10);
  Link(1, 20);
  Link(20, 21);
  const struct {
    int sector;
    const char* type;
  } seen[] = {{1, "emt"}, {2, "BSB"}, {3, "SSB"}, {4, "BBS"}, {20, "emt"}};
  for (const auto& s : seen) {
    strcpy(Sectors[s.sector].PortType, s.type);
    Sectors[s.sector].Switch |= ExploredSw;
  }
  CurrSector = 1;
  GraphicsMode();
  ASSERT_EQ(GuiModeOn, 1);
  Keys("/u");
  RunLoop();
  ASSERT_EQ(NumFound, 3);
  EXPECT_TRUE(MatchesGolden("listing"));
}

// The database commands in the strip, two columns of six above the command prompt.
TEST_F(GoldenTest, WithTheDatabaseMenuInTheStrip) {
  AnsiOn = 1;
  AdvancedOn = 1;
  CurrSector = 1;
  strcpy(Sectors[1].PortType, "emt");
  GraphicsMode();
  ASSERT_EQ(GuiModeOn, 1);
  CmdsType = 2;
  Command = '?';
  CmdsSwitch();
  EXPECT_TRUE(MatchesGolden("menu"));
}

}  // namespace
