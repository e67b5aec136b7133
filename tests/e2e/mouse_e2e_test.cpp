// A session played with the mouse alone in the helper's window on a real X server (Xvfb)
// against the practice game: from the click that opens the window, a trade, a move by the digit
// pad, a go-to, a listing from the command menu and a sector picked from it, an exploration
// stopped by a click, and the port's report in the terminal. Each step is checked by the game's
// answer (readouts, lights, the terminal) and by pixels against this process's own headless
// drawing; the main states are kept as golden pictures in golden/ (ZVH_UPDATE_GOLDEN=1 writes
// them anew; look at each before keeping it). Then the window map: it follows the ship, a click
// on a sector fills the pad and its buttons redraw it, each as this process draws it on the same
// data; and the full-screen map from text mode, after which the terminal shows its text screen
// again cell for cell. Skipped where Xvfb or xdotool is not installed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "db/settings.h"
#include "db/state.h"
#include "dbfiles/datafile.h"
#include "dbfiles/dataformat.h"
#include "e2e/gui_e2e_support.h"
#include "gui/button.h"
#include "gui/panel.h"
#include "gui/panels.h"
#include "gui/readout.h"
#include "gui/terminal.h"
#include "map/map.h"
#include "menus/menus.h"
#include "platform/graphics.h"
#include "support/png_read.h"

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
  // The turns left as the gauge's number shows them, -1 while it shows none of them.
  const auto turns = [](const Page& p) {
    for (int t = 200; t < 300; t++)
      if (Shows(p, TurnsR, std::to_string(t))) return t;
    return -1;
  };
  const int clicked = turns(Capture());
  ClickAt(WinLeft + 200, WinTop + 150);
  EXPECT_TRUE(WaitLooks(ExploreB, false, &page, 30)) << "the prompt after the stop turns it off";
  // Settled: the number stays for two seconds, at most the warp under way after the click.
  int settled = -1, same = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (same < 20 && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const int now = turns(Capture());
    same = now == settled ? same + 1 : 0;
    settled = now;
  }
  EXPECT_EQ(same, 20) << "the ship stays where the click stopped it";
  EXPECT_GE(settled, clicked - 1) << "turns when clicked: " << clicked;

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

// The window map against the practice game: it follows the ship, a click on a sector puts it on
// the pad, and its buttons redraw it; each drawing is compared with the same map drawn by this
// process on the example data file, which holds the universe the game plays.
class MapE2E : public MouseE2E {
 protected:
  bool LoadExample() {
    const std::string ref = dir_ + "/ref";
    Shell("mkdir -p '" + ref + "' && cp '" + std::string(ZVH_SOURCE_DIR) + "/EXAMPLE.ZVH' '" + ref +
          "/'");
    char here[4096];
    if (!getcwd(here, sizeof here) || chdir(ref.c_str()) != 0) return false;
    std::snprintf(PathName, sizeof PathName, "EXAMPLE.ZVH");
    const int loaded = LoadData();
    return chdir(here) == 0 && loaded == 1;
  }
  static Region Window() { return {WinLeft, WinTop, WinRight, WinBottom}; }
  // Waits for the window area to show what this process drew there last.
  bool WaitMap(Page* page, int seconds = 10) {
    return WaitPage([](const Page& p) { return SameAsHeadless(p, Window()); }, page, seconds);
  }
  // A click on a map button's left (up) or right (down) half, and the same handler run here.
  void MapButton(int16_t button, int side, void (*handler)(BUTTON*)) {
    const BUTTON& b = *Buttons[button];
    ClickAt(side == 1 ? b.Left + 6 : b.Right - 6, (b.Top + b.Bottom) / 2);
    ButtonSide = int16_t(side);
    handler(Buttons[button]);
  }
};

TEST_F(MapE2E, TheWindowMapFollowsTheShipAnswersClicksAndItsButtonsRedrawIt) {
  MapReset();
  ASSERT_TRUE(LoadExample());
  ASSERT_TRUE(StartGame()) << pane_->Screen();
  ASSERT_TRUE(OpenWindow()) << pane_->Screen();
  Page page;
  GraphicsMap(1, 0);
  ASSERT_TRUE(WaitMap(&page)) << "the map around sector 1 as drawn here";

  ClickPad(112);
  ClickButton(EnterB);
  ASSERT_TRUE(WaitShows(SectorR, "112", &page));
  GraphicsMap(112, 0);
  EXPECT_TRUE(WaitMap(&page)) << "the map follows the ship to 112";
  // The centre ellipse's label is the new sector's number.
  const GRID& centre = Grid[PositionOf(112)];
  EXPECT_EQ(centre.Sector, 112);

  // A click on a neighbour's ellipse puts its number on the pad.
  const int neighbour = Sectora[112].WarpTo[1];
  ASSERT_GT(PositionOf(neighbour), 0);
  const GRID& cell = Grid[PositionOf(neighbour)];
  ClickAt(MapLeft + cell.XCord, MapTop + cell.YCord);
  EXPECT_TRUE(WaitPage([&](const Page& p) { return PadValue(p) == neighbour; }, &page))
      << neighbour;

  // The map's buttons, each against the same handler run here: the extension on and off, a
  // level more and one fewer, the next sector's map and back.
  const struct {
    int16_t button;
    int side;
    void (*handler)(BUTTON*);
    int centre;
    const char* what;
  } steps[] = {
      {ExtendB, 1, ExtendButtonClick, 112, "extended"},
      {ExtendB, 1, ExtendButtonClick, 112, "not extended"},
      {LevelsB, 1, LevelButtonClick, 112, "a level more"},
      {LevelsB, 2, LevelButtonClick, 112, "a level fewer"},
      {SectorsB, 1, SectorButtonClick, 113, "the next sector"},
      {SectorsB, 2, SectorButtonClick, 112, "back to 112"},
  };
  Page last = Capture();
  for (const auto& s : steps) {
    MapButton(s.button, s.side, s.handler);
    EXPECT_TRUE(WaitMap(&page)) << s.what;
    const BUTTON& b = *Buttons[s.button];
    EXPECT_TRUE(SameAsHeadless(page, {b.Left, b.Top, b.Right, b.Bottom})) << s.what << ": its face";
    EXPECT_FALSE(SameRegion(page, last, Window())) << s.what << ": the map changed";
    EXPECT_EQ(Grid[MidPosition].Sector, s.centre) << s.what;
    last = page;
  }

  pane_->Type("/q");
  int status = -1;
  ASSERT_TRUE(pane_->Exited(&status)) << pane_->Screen();
  EXPECT_EQ(status, 0);
}

// A cell of the pane: its character and the colours and attributes it is drawn with.
struct Cell {
  char c;
  int fg, bg, flags;
  bool operator==(const Cell& o) const {
    return c == o.c && fg == o.fg && bg == o.bg && flags == o.flags;
  }
};
using CellRow = std::vector<Cell>;

// The rows of cells of a capture with colours (tmux writes a colour's change only, so the state
// runs on across rows); trailing blanks of default colours are left out as tmux leaves them.
std::vector<CellRow> Cells(const std::string& screen) {
  std::vector<CellRow> rows(1);
  int fg = -1, bg = -1, flags = 0;
  for (size_t i = 0; i < screen.size(); i++) {
    const char c = screen[i];
    if (c == '\n') {
      rows.emplace_back();
    } else if (c == '\x1b' && i + 1 < screen.size() && screen[i + 1] == '[') {
      size_t end = screen.find_first_of("ABCDEFGHJKSTfmhl", i + 2);
      if (end == std::string::npos) break;
      if (screen[end] == 'm') {
        std::vector<int> p;
        for (size_t k = i + 2; k <= end; k++) {
          int v = 0;
          while (k < end && isdigit(static_cast<unsigned char>(screen[k])))
            v = v * 10 + (screen[k++] - '0');
          p.push_back(v);
        }
        for (size_t k = 0; k < p.size(); k++) {
          const int v = p[k];
          if (v == 0)
            fg = bg = -1, flags = 0;
          else if ((v >= 30 && v <= 37) || (v >= 90 && v <= 97))
            fg = v;
          else if (v == 39)
            fg = -1;
          else if ((v >= 40 && v <= 47) || (v >= 100 && v <= 107))
            bg = v;
          else if (v == 49)
            bg = -1;
          else if ((v == 38 || v == 48) && k + 2 < p.size() && p[k + 1] == 5)
            (v == 38 ? fg : bg) = 1000 + p[k + 2], k += 2;
          else if (v >= 1 && v <= 9)
            flags |= 1 << v;
          else if (v == 22)
            flags &= ~(1 << 1 | 1 << 2);
          else if (v >= 23 && v <= 29)
            flags &= ~(1 << (v - 20));
        }
      }
      i = end;
    } else {
      rows.back().push_back({c, fg, bg, flags});
    }
  }
  if (rows.size() > 1 && rows.back().empty()) rows.pop_back();
  return rows;
}

std::string Text(const CellRow& row) {
  std::string t;
  for (const Cell& c : row) t += c.c;
  return t;
}

// Waits until two captures a quarter of a second apart agree.
std::string Settled(TmuxPane& pane) {
  std::string last = pane.ScreenWithColours();
  for (int k = 0; k < 40; k++) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    const std::string now = pane.ScreenWithColours();
    if (now == last) return now;
    last = now;
  }
  return last;
}

TEST_F(MapE2E, TheFullScreenMapFromTextModeGivesTheTextScreenBackCellForCell) {
  ASSERT_TRUE(StartGame()) << pane_->Screen();
  const std::string before = Settled(*pane_);
  pane_->Type("/G");
  ASSERT_TRUE(pane_->WaitFor(kNotice)) << pane_->Screen();
  id_ = X("xdotool search --sync --name '^Zorvane Helper$'");
  while (!id_.empty() && id_.back() == '\n') id_.pop_back();
  ASSERT_FALSE(id_.empty());
  window_ = std::stoul(id_);
  X("xdotool mousemove --window " + id_ + " 300 300");

  // The window shows the full-screen map of sector 1 as zvhelp --map-png --full draws it.
  Png golden;
  ASSERT_TRUE(ReadPng(std::string(ZVH_SOURCE_DIR) + "/tests/map/golden/full_1.png", &golden));
  // In the colours the graphics mode starts with, which the picture's palette holds.
  ASSERT_EQ(golden.palette.size(), 16u);
  uint32_t colours[16];
  for (int i = 0; i < 16; i++)
    colours[i] = uint32_t(golden.palette[i].red) << 16 | golden.palette[i].green << 8 |
                 golden.palette[i].blue;
  Page page;
  EXPECT_TRUE(WaitPage([&](const Page& p) { return p == golden.pixels; }, &page, 10, colours));

  X("xdotool type d");  // leaves the map
  ASSERT_TRUE(WaitGone(*pane_, kNotice));
  const std::string after = Settled(*pane_);
  // The screen the map saw at its start: the one before, moved up a row by the command's echo.
  // It comes back cell for cell, colours included; only the last row is the command line's,
  // drawn after the map.
  const std::vector<CellRow> was = Cells(before), is = Cells(after);
  ASSERT_EQ(was.size(), 25u) << before;
  ASSERT_EQ(is.size(), 25u) << after;
  for (size_t r = 0; r + 2 < was.size(); r++)
    EXPECT_TRUE(is[r] == was[r + 1]) << "row " << r + 1 << ": " << Text(was[r + 1]);
  // The game's prompt, then the echo.
  ASSERT_GE(is[23].size(), was[24].size());
  EXPECT_TRUE(CellRow(is[23].begin(), is[23].begin() + was[24].size()) == was[24]);
  EXPECT_EQ(Text(is[23]), "Command? /G");
  EXPECT_EQ(Text(is[24]).rfind("Command: ", 0), 0u) << Text(is[24]);

  pane_->Type("/q");
  int status = -1;
  ASSERT_TRUE(pane_->Exited(&status)) << pane_->Screen();
  EXPECT_EQ(status, 0);
}

}  // namespace
