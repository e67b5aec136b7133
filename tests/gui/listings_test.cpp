// The searches' listings on the graphics screen: three result columns of 15 from column 18 on
// lines 2 to 19 of the window area, nothing outside it, the strip left with its own lines, a
// click on a listed sector (in pixels, edges included) into the digits readout.
#include <cstring>
#include <string>
#include <vector>

#include "core/mainloop.h"
#include "db/state.h"
#include "gui/mouse.h"
#include "gui/panels.h"
#include "gui/terminal.h"
#include "nav/nav.h"
#include "platform/console.h"
#include "platform/mousedev.h"
#include "support/harness.h"
#include "support/universe.h"

namespace {

bool OpenOk(std::string*) {
  return true;
}

// A search polls the keyboard; a dry test console would answer ESC at once.

class ListingTest : public HelperTest {
 protected:
  // 1 warps to 2, 10 and 20; 2-3-4-5-...-9 is a chain, 20-21 and 2-22, 3-23 hang off it. The
  // ports: 3 BSB, 4 SBS, 22 SBS, 23 BSS; fighters in 5.
  void SetUp() override {
    HelperTest::SetUp();
    ConsoleSetExhaustedHook(GiveUpNowAndThen);
    GraphicsWindowOpen = OpenOk;
    for (int s = 2; s <= 8; s++) Link(s, s + 1);
    Link(1, 2);
    Link(1, 10);
    Link(1, 20);
    Link(20, 21);
    Link(2, 22);
    Link(3, 23);
    for (int s : {1, 2, 3, 4, 20, 22, 23}) Seen(s, "emt");
    Seen(3, "BSB");
    Seen(4, "SBS");
    Seen(22, "SBS");
    Seen(23, "BSS");
    Sectors[5].Fighters = 10;
    CurrSector = 1;
    GraphicsMode();
    ASSERT_EQ(GuiModeOn, 1);
  }
  static void Seen(int s, const char* type) {
    strcpy(Sectors[s].PortType, type);
    Sectors[s].Switch |= ExploredSw;
  }
  // Types each command of "/a|/b" once the one before has run (a search eats keys typed ahead).
  void Slash(const std::string& keys) {
    size_t start = 0;
    for (size_t bar; (bar = keys.find('|', start)) != std::string::npos; start = bar + 1) {
      Keys(keys.substr(start, bar - start));
      RunLoop();
    }
    Keys(keys.substr(start));
    RunLoop();
  }
  // Columns col..col+len-1 of a row, blank-padded.
  std::string Cells(int col, int row, size_t len) {
    std::string r = Row(row);
    r.resize(col - 1 + len, ' ');
    return r.substr(col - 1, len);
  }
  // What is written on the window's rows outside its columns, and on the rows around it.
  std::string OutsideTheWindow() {
    std::string out;
    for (int row = 1; row <= 21; row++) {
      std::string r = Row(row);
      r.resize(80, ' ');
      for (int col = 1; col <= 80; col++) {
        bool inside = row >= 2 && row <= 19 && col >= 18 && col <= 64;
        if (!inside && r[col - 1] != ' ')
          out += std::to_string(col) + "," + std::to_string(row) + " ";
      }
    }
    return out;
  }
  static bool StoreHolds(const char* text) {
    for (char* line : CrtArea)
      if (strstr(line, text)) return true;
    return false;
  }
};

struct Shown {
  int col, row;
  const char* text;
};

TEST_F(ListingTest, ListingsFillTheWindowAreaAndOnlyIt) {
  const struct {
    const char* keys;
    std::vector<Shown> shown;
  } cases[] = {
      // Nearest first, one column each, the route from the start down to the found sector.
      {"/u",
       {{18, 2, "  10 une"},
        {18, 3, "        "},
        {33, 2, "  20 emt"},
        {33, 3, "  21 une"},
        {48, 2, "   2 emt"},
        {48, 3, "   3 BSB"},
        {48, 4, "   4 SBS"},
        {48, 5, "   5 une"},
        {48, 6, "        "}}},
      // The next page reuses the columns from the left.
      {"/u|/&",
       {{18, 2, "   2 emt"},
        {18, 6, "   6 une"},
        {18, 7, "        "},
        {33, 7, "   7 une"},
        {48, 8, "   8 une"}}},
      // Pairs: the route on top, each port's stock in a block ending on line 19.
      {"/x",
       {{18, 2, "   2 emt"},
        {18, 3, "   3 BSB"},
        {18, 4, "   4 SBS"},
        {18, 12, "   3"},
        {18, 13, "  M:    0"},
        {18, 16, "   4"},
        {18, 19, "  I:    0"}}},
      {"/pBSB\r", {{18, 2, "   2 emt"}, {18, 3, "   3 BSB"}, {18, 16, "   3"}, {18, 19, "  I:"}}},
      {"/i", {{18, 2, "   2 emt"}, {18, 3, "  22 SBS"}, {33, 2, "   2 emt"}, {33, 4, "  23 BSS"}}},
      // The route to a destination, one hop a line under a header.
      {"/9d",
       {{18, 2, "Hops  Sector  Type   Warps  Notes  Ftrs"},
        {18, 3, "  1       2   emt      3"},
        {18, 6, "  4       5   une      2             10"},
        {18, 10, "  8       9   une      1"}}},
      {"/9f", {{18, 2, " 4 hops"}, {18, 3, "to    5"}, {18, 5, "   5 une"}, {18, 9, "   9 une"}}},
      // Warp information: every line a line of the window, not of the strip.
      {"/w",
       {{28, 2, "Sector  Type   Warps"},
        {18, 3, "Info for:     1   emt      3"},
        {18, 4, "Warps Out:    2   emt      3"},
        {18, 5, "             10   une      1"},
        {18, 6, "             20   emt      2"},
        {18, 7, "Warps In:     2   emt      3"}}},
  };
  bool first = true;
  for (const auto& c : cases) {
    if (!first) {  // the same universe each time
      TearDown();
      SetUp();
    }
    first = false;
    Slash(c.keys);
    for (const Shown& s : c.shown)
      EXPECT_EQ(Cells(s.col, s.row, strlen(s.text)), s.text) << c.keys << " " << s.row;
    EXPECT_EQ(OutsideTheWindow(), "") << c.keys;
    EXPECT_EQ(ListOn, 1) << c.keys;
    // The strip keeps its own lines: the command typed, the prompt, no listing.
    EXPECT_FALSE(StoreHolds(" emt") || StoreHolds(" une")) << c.keys;
    EXPECT_EQ(Cells(3, 29, 9), "Command: ") << c.keys;
    // The game's next line scrolls the strip and leaves the window as it is.
    const std::string listed = Row(c.shown[0].row);
    Feed("game text\r\n");
    RunLoop();
    EXPECT_EQ(Row(28), "  Command: game text") << c.keys;
    EXPECT_EQ(Row(c.shown[0].row), listed) << c.keys;
  }
}

// With the drawn output chosen the strip's bottom line is drawn in the small font; the listing
// still goes to the window's cells and stays out of the strip's line.
TEST_F(ListingTest, DrawnOutputLeavesTheListingInTheWindow) {
  OutTextOn = 1;
  Slash("/u");
  EXPECT_EQ(Cells(18, 2, 8), "  10 une");
  EXPECT_EQ(Cells(48, 5, 8), "   5 une");
  EXPECT_EQ(OutsideTheWindow(), "");
  EXPECT_FALSE(StoreHolds(" emt") || StoreHolds(" une"));
}

// w's counts are the strip's last lines, each a line of its own.
TEST_F(ListingTest, WarpInformationCountsScrollUpTheStrip) {
  Slash("/w");
  EXPECT_EQ(Row(27), "        7 sectors explored.      4 have ports.");
  EXPECT_NE(Row(28).find("bytes of memory available."), std::string::npos);
  EXPECT_EQ(std::string(CrtArea[(CrtIndex + 6) % 8]), Row(27).substr(2));
}

// Column k takes the pixels from WinLeft + 120k on, row r of the window those above
// 16 (r + WinMin); nothing outside the window area is a listed sector.
TEST_F(ListingTest, ClickOnTheWindowFindsTheListedSector) {
  Slash("/u");
  const struct {
    int x, y, sector;
  } cases[] = {
      {128, 14, 10}, {127, 20, 0},  {128, 13, 0},  // the window's corner
      {247, 31, 10}, {247, 32, 0},                 // below the first route
      {248, 31, 20}, {367, 47, 21}, {368, 16, 2}, {487, 32, 3},
      {487, 79, 5},  {487, 80, 0},  {488, 20, 0}, {511, 20, 0},  // right of the third column
      {300, 303, 0}, {300, 304, 0}, {512, 20, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ListFind(c.x, c.y), c.sector) << c.x << "," << c.y;
}

// The main loop's click on a listed sector puts it into the digits readout; a click beside the
// lists leaves the readout alone.
TEST_F(ListingTest, ClickedSectorGoesIntoTheDigitsReadout) {
  Slash("/u");
  const struct { int x, y, digits; } clicks[] = {{260, 40, 21}, {247, 40, 21}, {400, 20, 2}};
  for (const auto& c : clicks) {
    MouseDevEvent(0, true, c.x, c.y);
    MouseDevEvent(0, false, c.x, c.y);
    MainLoopPass();
    EXPECT_EQ(DigitsValue, c.digits) << c.x << "," << c.y;
    EXPECT_EQ(Sector, c.digits) << c.x << "," << c.y;
    EXPECT_EQ(Digits[3], c.digits % 10);
  }
  // Clearing the window ends the list's clicks.
  ClearWin();
  EXPECT_EQ(ListOn, 0);
}

}  // namespace
