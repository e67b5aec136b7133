// Playing the practice game with the mouse alone in graphics mode (on the headless framebuffer):
// a move typed on the digit pad, a trade, a go-to and an exploration from their buttons, and a
// click on the way that stops a go-to or an exploration at its next step. The buttons' lights
// follow their commands.
#include <cstring>
#include <string>
#include <vector>

#include "auto_test.h"
#include "core/mainloop.h"
#include "core/startup.h"
#include "db/settings.h"
#include "db/state.h"
#include "game/route.h"
#include "gui/button.h"
#include "gui/mouse.h"
#include "gui/panels.h"
#include "gui/terminal.h"
#include "platform/mousedev.h"
#include "platform/window.h"

namespace {

bool Quiet(const game::Universe& u, int s) {
  return u.LandmarkAt(s) == game::kLandmarks;
}

// A route of `hops` warps from sector 2 through ordinary sectors; with `port`, its second
// sector has a port that trades.
std::vector<int> RouteOf(size_t hops, bool port = false) {
  const game::Universe& u = TestUniverse();
  for (int t = 3; t <= u.NumSectors(); t++) {
    std::vector<int> r = game::ShortestPath(u, 2, t);
    bool quiet = true;
    for (int s : r) quiet = quiet && Quiet(u, s);
    if (port && r.size() > 1) quiet = quiet && u.PortClass(r[1]) >= 1 && u.PortClass(r[1]) <= 8;
    if (r.size() == hops + 1 && quiet) return r;
  }
  return {};
}

class MouseTest : public AutoTest {
 protected:
  void SetUp() override {
    AutoTest::SetUp();
    DeployFighters = 0;
    TradeAlongOn = 0;
    DensityThreshold = 0;
    GHoloScanOn = 0;
  }
  void TearDown() override {
    if (GuiModeOn) TextMode();
    AutoTest::TearDown();
  }
  void Start(int sector) {
    game::SessionOptions o;
    o.start_sector = sector;
    Connect(o);
    ASSERT_EQ(CurrSector, sector);
    InstallGuiHooks();
    WindowSetBeforePresent(nullptr);
    GraphicsWindowOpen = [](std::string*) { return true; };  // the framebuffer is enough
    GraphicsWindowClose = nullptr;
    ASSERT_EQ(GraphicsInit(), 1);
    Click(300, 100);  // the first click, in text mode, opens graphics mode
    ASSERT_EQ(GuiModeOn, 1);
  }
  // A click, then the main loop until the game has said all.
  void Click(int x, int y) {
    MouseDevEvent(0, true, x, y);
    MouseDevEvent(0, false, x, y);
    MainLoopPass();
    Type("");
  }
  void ClickButton(int16_t b) { Click(Buttons[b]->Left + 2, Buttons[b]->Top + 2); }
  // The number typed on the digit pad, one click per digit.
  void Pad(int n) {
    const int digits[4] = {n / 1000, n / 100 % 10, n / 10 % 10, n % 10};
    const BUTTON& pad = *Buttons[DigitsB];
    for (int c = 0; c < 4; ++c) Click(pad.Left + 12 * c + 5, pad.Top + 12 * digits[c] + 5);
    ASSERT_EQ(DigitsValue, n);
  }
  int Ship() { return peer->Game().CurrentSector(); }
  bool Lit(int16_t b) { return Buttons[b]->Bon != 0; }
};

TEST_F(MouseTest, AMoveTypedOnThePad) {
  std::vector<int> r = RouteOf(1);
  ASSERT_FALSE(r.empty());
  Start(r[0]);
  Pad(r[1]);
  line->ClearSent();
  ClickButton(MoveB);
  EXPECT_EQ(Sent().substr(0, std::to_string(r[1]).size() + 1), std::to_string(r[1]) + "\r");
  EXPECT_EQ(Ship(), r[1]);
  EXPECT_EQ(CurrSector, r[1]);
  EXPECT_FALSE(Lit(MoveB)) << "the prompt after the move turns it off";
  EXPECT_EQ(GameTail(9), "Command? ");
}

TEST_F(MouseTest, ATradeAtThePortOfTheSectorOnThePad) {
  std::vector<int> r = RouteOf(1, true);
  ASSERT_FALSE(r.empty());
  Start(r[1]);
  strcpy(CurrProduct, "Empty");
  CurrHolds = 50;
  DisplayDigitsValue(0);  // no sector on the pad: the current one's port
  ClickButton(TradeB);
  EXPECT_GT(Play().ShipNow().experience, 0) << Said();
  EXPECT_FALSE(Lit(TradeB)) << "the prompt after the trade turns it off";
  EXPECT_EQ(GameTail(9), "Command? ");
}

TEST_F(MouseTest, AGoToFromThePadAndAClickOnTheWayStopsIt) {
  std::vector<int> r = RouteOf(4);
  ASSERT_FALSE(r.empty());
  Start(r[0]);
  Pad(r.back());
  // Anywhere on the screen while the ship is on its way: the click is a stop request only.
  ClickWhenShown("Sector   : " + std::to_string(r[2]), Buttons[MoveB]->Left + 2,
                 Buttons[MoveB]->Top + 2);
  ClickButton(GotoB);
  EXPECT_EQ(Ship(), r[2]) << Said();
  EXPECT_EQ(AutoGotoOn, 0);
  EXPECT_EQ(SpaceOn, 1) << "stopped by the main loop's stop request, not at an offer";
  EXPECT_FALSE(Lit(MoveB)) << "no button acted on the click";
  EXPECT_FALSE(Lit(GotoB)) << "the go-to has ended";
  EXPECT_EQ(GameTail(9), "Command? ");
  // Once stopped, the same button goes on to the target.
  ClickButton(GotoB);
  EXPECT_EQ(Ship(), r.back());
  EXPECT_FALSE(Lit(GotoB));
}

}  // namespace

TEST_F(MouseTest, AnExplorationFromItsButtonStoppedByAClick) {
  Start(10);
  ExploreScanningOn = 1;
  // The click comes while the ship is in the first sector of its way.
  ClickWhenShown("Sector   : ", 300, 100);
  ClickButton(ExploreB);
  EXPECT_EQ(AutoExploreOn, 0);
  EXPECT_EQ(SpaceOn, 1);
  EXPECT_FALSE(Lit(ExploreB)) << "the exploration has ended";
  EXPECT_EQ(GameTail(9), "Command? ");
  EXPECT_EQ(game::ShortestPath(TestUniverse(), 10, Ship()).size(), 2u)
      << "stopped after its first warp, in " << Ship();
}
