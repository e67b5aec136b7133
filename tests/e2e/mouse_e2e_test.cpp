// A session played with the mouse alone in the helper's window on a real X server (Xvfb)
// against the practice game: from the click that opens the window, a trade, a move by the digit
// pad, a go-to, a listing from the command menu and a sector picked from it, an exploration
// stopped by a click, and the port's report in the terminal. Each step is checked by the game's
// answer (readouts, lights, the terminal) and by pixels against this process's own headless
// drawing; the main states are kept as golden pictures in golden/ (ZVH_UPDATE_GOLDEN=1 writes
// them anew; look at each before keeping it). Skipped where Xvfb or xdotool is not installed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "db/state.h"
#include "dbfiles/dataformat.h"
#include "e2e/gui_e2e_support.h"
#include "gui/button.h"
#include "gui/panel.h"
#include "gui/panels.h"
#include "gui/readout.h"
#include "gui/terminal.h"
#include "menus/menus.h"
#include "platform/graphics.h"

namespace {

const int16_t PortB = 7, ZVHDatabaseB = 38;

class MouseE2E : public GuiFollowsE2E {
 protected:
  // The button's face in the capture is the headless drawing of it lit (or not).
  static bool Looks(const Page& page, int16_t button, bool lit) {
    BUTTON& b = *Buttons[button];
    if (lit)
      b.ShowOn();
    else
      b.ShowOff();
    return SameAsHeadless(page, {b.Left, b.Top, b.Right, b.Bottom});
  }
  bool WaitLooks(int16_t button, bool lit, Page* page, int seconds = 10) {
    return WaitPage([&](const Page& p) { return Looks(p, button, lit); }, page, seconds);
  }
  // The player's option to deploy, trade and scan on the exploration's way, set in the data
  // file the session reads.
  bool ExploreScanning() {
    const std::string path = dir_ + "/EXAMPLE.ZVH";
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    DataImage image;
    DataError error;
    if (!DataParse(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &image, &error))
      return false;
    image.h.ExploreScanningOn = 1;
    std::string out;
    DataSerialise(image.h, image.sectors.data(), image.sectora.data(), image.notes.data(), &out);
    std::ofstream(path, std::ios::binary) << out;
    return true;
  }
  // What changes on its own: the clock's panel (its readout and gauge).
  static std::vector<Region> Clock() {
    const PANEL& p = *Panels[0];
    return {{p.Left, p.Top, p.Right, p.Bottom}};
  }
};

TEST_F(MouseE2E, ASessionPlayedWithTheMouseAlone) {
  ASSERT_TRUE(ExploreScanning());
  ASSERT_TRUE(StartGame()) << pane_->Screen();
  ASSERT_TRUE(OpenWindow()) << pane_->Screen();
  Page page;
  ASSERT_TRUE(WaitShows(SectorR, "1", &page)) << "the sector the game showed last";
  ASSERT_TRUE(WaitShows(CreditsR, "25000", &page));
  EXPECT_TRUE(MatchesGolden("mouse_opened", page, Clock()));

  // A trade at the port where the ship is: the pad is empty, so the command trades here.
  ClickButton(TradeB);
  // The game's answer fills the holds; the credits wait for the next report of the game's.
  ASSERT_TRUE(WaitShows(FullR, "50", &page)) << "fifty holds of the port's product bought";
  EXPECT_TRUE(Shows(page, EmptyR, "0"));
  EXPECT_TRUE(WaitShows(TurnsR, "299", &page));
  EXPECT_TRUE(WaitLooks(TradeB, false, &page)) << "the prompt after the trade turns its light off";

  // A move: the pad's digits, then the Enter button under it.
  ClickPad(112);
  page = Capture();
  EXPECT_EQ(PadValue(page), 112);
  DisplayDigitsValue(112);
  EXPECT_TRUE(SameAsHeadless(page, {Readouts[DigitsR]->Left, Readouts[DigitsR]->Top,
                                    Readouts[DigitsR]->Right, Readouts[DigitsR]->Bottom}));
  ClickButton(EnterB);
  ASSERT_TRUE(WaitShows(SectorR, "112", &page)) << "the ship moved";
  EXPECT_TRUE(WaitShows(TurnsR, "298", &page));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(MatchesGolden("mouse_moved", Capture(), Clock()));

  // A go-to two warps away: the automation moves the ship hop by hop, lit while it runs.
  ClickPad(218);
  ClickButton(GotoB);
  ASSERT_TRUE(WaitShows(SectorR, "218", &page, 30)) << "the go-to arrived";
  EXPECT_TRUE(WaitLooks(GotoB, false, &page)) << "and its light went off";

  // The helper's database menu in the strip, and a click on its unexplored-sectors entry.
  ClickButton(ZVHDatabaseB);
  ASSERT_TRUE(WaitLooks(ZVHDatabaseB, true, &page));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(MatchesGolden("mouse_menu", Capture(), Clock()));

  // Its "u" entry, the second row of the right column (the page as the golden shows it), lists
  // the unexplored sectors around the pad's sector in the window area.
  ClickAt(CrtMid * 8, CrtTop + CrtIncr + CrtIncr / 2);
  ASSERT_TRUE(WaitPage(
      [](const Page& p) {
        for (int x = WinLeft; x <= WinRight; x++)
          if (p[(WinTop + WinBottom) / 2 * 640 + x] != BLACK) return false;
        return true;
      },
      &page))
      << "the map gave way to the listing";
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_TRUE(MatchesGolden("mouse_listing", Capture(), Clock()));

  // The first sector found, under the sector it is reached through: a click puts it on the pad.
  ClickAt(WinLeft + 12, 2 * 16 + 8);
  ASSERT_TRUE(WaitPage([](const Page& p) { return PadValue(p) == 64; }, &page));

  // An exploration by the Explore button, which goes from one unexplored sector to the next
  // by go-to (the data file has the exploration scan on the way), and a click in the window
  // area while it runs: it stops at its next step.
  ClickButton(ExploreB);
  ASSERT_TRUE(WaitLooks(ExploreB, true, &page));
  ASSERT_TRUE(WaitPage([](const Page& p) { return !Shows(p, TurnsR, "295"); }, &page, 30))
      << "the first warp";
  ClickAt(WinLeft + 200, WinTop + 150);
  EXPECT_TRUE(WaitLooks(ExploreB, false, &page, 30)) << "the prompt after the stop turns it off";
  // Settled: the turns gauge's number stays for two seconds.
  std::string turns;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (int same = 0; same < 20 && std::chrono::steady_clock::now() < end;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    page = Capture();
    std::string now;
    for (int t = 250; t < 295 && now.empty(); t++)
      if (Shows(page, TurnsR, std::to_string(t))) now = std::to_string(t);
    same = now == turns ? same + 1 : 0;
    turns = now;
  }
  EXPECT_FALSE(turns.empty()) << "the ship stays where the click stopped it";

  // Back to the port by go-to, and the Port button: the game's report in the terminal shows
  // what the trade left.
  ClickPad(1);
  ClickButton(GotoB);
  ASSERT_TRUE(WaitShows(SectorR, "1", &page, 30)) << "the go-to arrived";
  EXPECT_TRUE(WaitLooks(GotoB, false, &page));
  ClickButton(PortB);
  ASSERT_TRUE(pane_->WaitFor("You have 23,000 credits and 0 empty cargo holds."))
      << pane_->Screen();
  EXPECT_NE(pane_->Screen().find("Outpost Trade Info  Ixum Station"), std::string::npos);
  pane_->Type("Q");
  ASSERT_TRUE(pane_->WaitFor("Command?")) << pane_->Screen();
  pane_->Type("/q");
  int status = -1;
  ASSERT_TRUE(pane_->Exited(&status)) << pane_->Screen();
  EXPECT_EQ(status, 0);
}

}  // namespace
