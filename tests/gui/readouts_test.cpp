// The ship's readouts and the bottom panel's three contents on the headless framebuffer: each
// value drawn right-aligned in its box, the product centred with the holds it fills, the device
// names spaced to fit the panel, and the lost-data notice in the sub-command panel.
#include <cstring>
#include <string>

#include "db/settings.h"
#include "db/state.h"
#include "gui/button.h"
#include "gui/panel.h"
#include "gui/panels.h"
#include "gui/readout.h"
#include "gui/terminal.h"
#include "screens/screens.h"
#include "support/harness.h"
#include "widget_support.h"

namespace {

bool OpenOk(std::string*) {
  return true;
}
int lost;
int Lost() {
  return lost;
}

// The readout's value box shows exactly `text`, right-aligned, in the value colour.
testing::AssertionResult Shows(int16_t index, const std::string& text) {
  const READOUT& r = *Readouts[index];
  const PixelSet want = TextPixels(r.Right - 8 * int(text.size()), r.Top + 3, text.c_str());
  const PixelSet got = PixelsOf(0, LIGHTRED, r.Left, r.Top, r.Right, r.Bottom);
  if (got == want) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "readout " << index << " does not show \"" << text << "\"";
}

// The pixels of `color` in the bottom panel are exactly those of the texts given.
PixelSet TextsAt(const std::vector<std::pair<int, const char*>>& at, int x) {
  PixelSet all;
  for (auto [y, text] : at) {
    PixelSet p = TextPixels(x, y + 4, text);
    all.insert(p.begin(), p.end());
  }
  return all;
}

class ReadoutsTest : public HelperTest {
 protected:
  void SetUp() override {
    HelperTest::SetUp();
    GraphicsWindowOpen = OpenOk;
    FlickerFreeOn = 1;
    GuiSetProductIndex = SetProductIndex;
    GuiLostCount = Lost;
    lost = 0;
    GraphicsMode();
    ASSERT_EQ(GuiModeOn, 1);
  }
  // The bottom panel shows the content of button b, drawn on a fresh panel.
  static void Choose(int16_t b) {
    for (int16_t i = EquipmentB; i <= HoldsB; ++i) Buttons[i]->ShowOff();
    Buttons[b]->ShowOn();
    Panels[BottomP]->Show();
  }
  static PixelSet BottomPanel(int color) {
    const PANEL& p = *Panels[BottomP];
    return PixelsOf(0, color, p.Left, p.Top, p.Right, p.Bottom);
  }
};

TEST_F(ReadoutsTest, TheShipReadoutsShowTheStatusAndAnUnknownSectorIsTheLastOne) {
  CurrSector = 0;
  FinishSector = 1234;
  Shields = 55;
  Fighters = 12000;
  Experience = 300;
  Disposition = -5;
  Credits = 1234567;
  RefreshReadouts();
  EXPECT_EQ(CurrSector, 1234) << "the global itself takes the last sector";
  EXPECT_TRUE(Shows(SectorR, "1234"));
  EXPECT_TRUE(Shows(ShieldsR, "55"));
  EXPECT_TRUE(Shows(FightersR, "12000"));
  EXPECT_TRUE(Shows(ExperienceR, "300"));
  EXPECT_TRUE(Shows(DispositionR, "-5"));
  EXPECT_TRUE(Shows(CreditsR, "1234567"));
}

// The credits a port's trade screen states reach the readout as the screen is read.
TEST_F(ReadoutsTest, TheTradeScreensCreditsShowAtOnce) {
  Credits = 5;
  RefreshReadouts();
  Feed(
      "\r\nOutpost Trade Info\r\n\r\n Mineral Ore   Selling :  2300\r\n"
      "\r\nYou have 12,345 credits and 50 empty cargo holds.\r\n");
  EXPECT_EQ(OutpostTradeFcn(15), 1);
  EXPECT_TRUE(Shows(CreditsR, "12345"));
}

TEST_F(ReadoutsTest, InTextModeNothingIsDrawnAndTheSectorIsLeft) {
  TextMode();
  CurrSector = 0;
  FinishSector = 77;
  Shields = 999;
  RefreshReadouts();
  EXPECT_EQ(CurrSector, 0);
  GraphicsMode();
  EXPECT_TRUE(Shows(SectorR, "77")) << "entering graphics mode refreshes them";
  EXPECT_TRUE(Shows(ShieldsR, "999"));
}

TEST_F(ReadoutsTest, TheHoldsShowTheProductCentredAndTheHoldsItFills) {
  struct Case {
    const char* product;
    int16_t holds, empty;
    const char* shown;
    int16_t shown_empty;
  } cases[] = {
      {"Empty", 20, 5, "Empty   ", 20},        // nothing aboard: every hold empty
      {"Colonists", 30, 30, "Colonists ", 0},  // aboard with no empty count: all full
      {"Mineral", 40, 10, "Mineral Ore", 10},  // a product keeps the count the game gave
      {"Equipment", 25, 0, "Empty   ", 25},    // "E..." is the game's empty word
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.product);
    std::strcpy(CurrProduct, c.product);
    CurrHolds = c.holds;
    CurrEmpty = c.empty;
    Choose(HoldsB);
    RefreshReadouts();
    EXPECT_TRUE(Shows(ProductR, c.shown));
    EXPECT_EQ(CurrEmpty, c.shown_empty);
    EXPECT_TRUE(Shows(EmptyR, std::to_string(c.shown_empty)));
    EXPECT_TRUE(Shows(FullR, std::to_string(c.holds - c.shown_empty)));
    const int y = Readouts[FullR]->Bottom + 4 + 4;
    EXPECT_EQ(PixelsOf(0, LIGHTGREEN, 35, y, 35 + 8 * 8, y + 7), TextPixels(35, y, "Contents"));
  }
}

TEST_F(ReadoutsTest, TheEquipmentShowsTheDevicesCountsAndTheHyperdrive) {
  Mines = 3, Disruptors = 4, Eprobes = 15, ScannerClass = 2;
  for (int16_t warp : {1, 0}) {
    TransWarpOn = warp;
    Choose(EquipmentB);
    RefreshReadouts();
    EXPECT_TRUE(Shows(MinesR, "3"));
    EXPECT_TRUE(Shows(DisruptorR, "4"));
    EXPECT_TRUE(Shows(EprobesR, "15"));
    EXPECT_TRUE(Shows(ScannerClassR, "2"));
    EXPECT_TRUE(Shows(HyperR, warp ? "Yes" : "No"));
  }
}

TEST_F(ReadoutsTest, TheDeviceNamesAreSpacedToFitThePanel) {
  struct Case {
    std::vector<int> present;
    int first, step;
  } cases[] = {
      {{}, 0, 0},
      {{0, 3, 5}, 235, 16},
      {{0, 1, 2, 3, 4}, 235, 14},
      {{0, 1, 2, 3, 4, 5}, 235, 12},
      {{0, 1, 2, 3, 4, 5, 6}, 233, 11},
      {{0, 1, 2, 3, 4, 5, 6, 7}, 233, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.present.size());
    for (auto& d : Devices) d = 0;
    for (int i : c.present) Devices[i] = 1;
    Choose(DevicesB);
    const PixelSet before = BottomPanel(LIGHTGREEN);
    RefreshReadouts();
    std::vector<std::pair<int, const char*>> at;
    int y = c.first;
    for (int i : c.present) at.push_back({y, DevicesNames[i]}), y += c.step;
    PixelSet want = TextsAt(at, 13);
    want.insert(before.begin(), before.end());
    PixelSet got = BottomPanel(LIGHTGREEN);
    // Names may run past the panel's last row with eight of them; compare inside it.
    const PANEL& p = *Panels[BottomP];
    for (auto it = want.begin(); it != want.end();)
      it = (it->second > p.Bottom || it->first > p.Right) ? want.erase(it) : ++it;
    EXPECT_EQ(got, want);
  }
}

TEST_F(ReadoutsTest, LostDataShowsInTheSubCommandPanelOnlyWhenDebuggingAndNoOwnerIsOn) {
  const PANEL& move = *Panels[MoveP];
  const auto notice = [&] {
    return PixelsOf(0, WHITE, move.Left + 16, move.Top + 8, move.Left + 96, move.Top + 38);
  };
  lost = 7;
  DebugOn = 0;
  RefreshReadouts();
  EXPECT_TRUE(notice().empty()) << "not without the debug option";

  DebugOn = 1;
  for (int16_t owner : {MoveB, DeployB, ScanB}) {
    Buttons[owner]->ShowOn();
    RefreshReadouts();
    EXPECT_TRUE(notice().empty()) << "not over the sub-buttons of owner " << owner;
    Buttons[owner]->ShowOff();
  }

  lost = 0;
  RefreshReadouts();
  EXPECT_TRUE(notice().empty()) << "nothing lost";

  lost = 7;
  RefreshReadouts();
  EXPECT_EQ(notice(), TextPixels(move.Left + 20, move.Top + 12, "Lost Data"));
  EXPECT_EQ(PixelsOf(0, LIGHTRED, move.Left + 16, move.Top + 8, move.Left + 96, move.Top + 38),
            TextPixels(move.Left + 52, move.Top + 32, "7"));
}

}  // namespace
