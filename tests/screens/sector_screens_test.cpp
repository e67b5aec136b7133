// The sector display: sector line, port line and warp list into the sector records, the
// remarks on the port, and the automatic save.
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "gui/terminal.h"
#include "screen_test.h"
#include "screens/screens.h"
#include "screens/hooks.h"

namespace {

using SectorScreen = ScreenTest;

// Each Show feeds game text and runs the loop, so the records can be checked straight after.
// Sector 9 is marked explored beforehand, which leaves 5 and 700 as the two unexplored warps.
// Warps pads the list with zeros up to the MaxWarps slots.
TEST_F(SectorScreen, DisplayRecordsPortWarpsAndMarks) {
  CurrSector = 3;
  DoInitOneWays = 0;
  Sectors[9].Switch = ExploredSw;
  Show(Display(12, 3, " - 5 - 9 - 700"));
  EXPECT_EQ(CurrSector, 12);
  EXPECT_EQ(PrevSector, 3);
  EXPECT_EQ(PortType(12), "SBB");
  EXPECT_EQ(Warps(12), "5 9 700 0 0 0 0");
  EXPECT_EQ(Sectors[12].Switch & ExploredSw, ExploredSw);
  EXPECT_EQ(Sectors[12].Switch2 & VisitedSw, VisitedSw);
  EXPECT_EQ(UnexploredCount, 2);  // 9 is explored
  EXPECT_EQ(DoInitOneWays, 1);
  EXPECT_EQ(SaveCount, 1);
  EXPECT_TRUE(OnScreen("class (3) SBB"));
}

// The list names sector 12 inside its own display, so the whole display is refused. The current
// sector stays 20, the port type stays "une", and the 4 planted in the first warp slot must
// survive.
TEST_F(SectorScreen, WarpListNamingItsOwnSectorRecordsNothing) {
  CurrSector = 20;
  Sectora[12].WarpTo[0] = 4;
  Show(Display(12, -1, " - 5 - 12 - 13"));
  EXPECT_EQ(CurrSector, 20);
  EXPECT_EQ(PortType(12), "une");
  EXPECT_EQ(Warps(12), "4 0 0 0 0 0 0");
  EXPECT_EQ(Sectors[12].Switch & ExploredSw, 0);
}

TEST_F(SectorScreen, WarpListOfOnlyALineEndClearsTheWarps) {
  // The flag is expected only where the stored list differs from the empty one just read. All rows
  // reuse sector 30, so the warps and DoInitOneWays are set again for each.
  struct {
    int16_t before[MaxWarps];
    int16_t one_ways;
  } cases[] = {
      {{4, 5, 6, 0, 0, 0, 0}, 1},
      {{0, 0, 0, 0, 0, 0, -8}, 1},  // a one-way marker is a change too
      {{0, 0, 0, 0, 0, 0, 0}, 0},
  };
  for (auto& c : cases) {
    DoInitOneWays = 0;
    memcpy(Sectora[30].WarpTo, c.before, sizeof c.before);
    Show(Display(30, -1, ""));
    EXPECT_EQ(Warps(30), "0 0 0 0 0 0 0");
    EXPECT_EQ(Sectors[30].Switch & ExploredSw, ExploredSw);
    EXPECT_EQ(PortType(30), "emt");
    EXPECT_EQ(DoInitOneWays, c.one_ways) << c.before[0] << " " << c.before[6];
  }
}

// The sector line alone puts the first three letters back to "une" and leaves later ones alone, so
// "SBBSB" becomes "uneSB" until the port line writes SBB again. Without a port line, it is the
// warp list that turns "une" into "emt".
TEST_F(SectorScreen, SameSectorTwiceIsReadAfresh) {
  Show(Display(40, 3, " - 41") + Display(50, -1, " - 41"));
  strcpy(Sectors[40].PortType, "SBBSB");  // letters learned from a trade screen
  // This makes 40 the current sector again after 50, so the bare sector line that follows really
  // is the same sector twice running.
  Show(Display(40, 3, " - 41"));
  Show("\r\nSector   : 40 in uncharted space.\r\n");
  EXPECT_EQ(PortType(40), "uneSB");
  Show("Outposts : Test Port, class (3)\r\nWarps lead to Sector(s) : - 41\r\n");
  EXPECT_EQ(PortType(40), "SBBSB");

  Show(Display(50, -1, " - 41"));
  Show("\r\nSector   : 50 in uncharted space.\r\n");
  EXPECT_EQ(PortType(50), "une");
  Show("Warps lead to Sector(s) : - 41\r\n");
  EXPECT_EQ(PortType(50), "emt");
}

TEST_F(SectorScreen, PortClassTexts) {
  // The shift by one entry in sector 7 shows in class 12, which gives C12 there but C11 in sector
  // 8. Class 13 in sector 8 stores nothing, and only the plain three-letter types are echoed after
  // the class number.
  struct {
    int sector, klass;
    const char* stored;
    bool echoed;
  } cases[] = {
      {7, 11, "C11", false}, {7, 12, "C12", false}, {8, 12, "C11", false},
      {8, 0, "000", true},   {8, 8, "BBB", true},   {8, 9, "C09", false},
      {8, 13, "une", false}, {7, 8, "C09", false},  // sector 7 reads the next table entry
  };
  for (auto& c : cases) {
    // Clearing the screen keeps an earlier row's echo from satisfying this row's search.
    clrscr();
    strcpy(Sectors[c.sector].PortType, "une");
    Show("\r\nSector   : " + std::to_string(c.sector) + " in uncharted space.\r\n" +
         "Outposts : Test Port, class (" + std::to_string(c.klass) + ")\r\n");
    EXPECT_EQ(PortType(c.sector), c.stored) << c.sector << " class " << c.klass;
    EXPECT_EQ(OnScreen(std::string("(") + std::to_string(c.klass) + ") " + c.stored), c.echoed)
        << c.sector << " class " << c.klass;
  }
}

TEST_F(SectorScreen, RemarksOnWhatThePortDealsIn) {
  // The first three products are settled by the class letters: class 8 is BBB and sells nothing,
  // so empty holds get no remark. Firearms lie beyond those letters, hence the "may be".
  struct {
    const char* product;
    int klass;
    const char* remark;  // empty: none
  } cases[] = {
      {"Empty", 1, "Empty holds and this outpost is selling product."},
      {"Empty", 8, ""},
      {"Min", 1, "This outpost is buying Mineral Ore."},
      {"Frm", 2, ""},
      {"Arm", 1, "This outpost may be buying Firearms."},
      {"Colonists", 1, ""},
      {"Arm", 9, ""},  // a special port trades in none of them
  };
  for (auto& c : cases) {
    clrscr();
    strcpy(CurrProduct, c.product);
    Show(Display(60, c.klass, " - 61"));
    // Both wordings are searched, so a row without a remark fails on either of them.
    bool any = OnScreen("outpost is") || OnScreen("outpost may");
    EXPECT_EQ(TradePortOn, *c.remark ? 1 : 0) << c.product << " class " << c.klass;
    if (*c.remark)
      EXPECT_TRUE(OnScreen(c.remark)) << c.product << " class " << c.klass;
    else
      EXPECT_FALSE(any) << c.product << " class " << c.klass;
  }
}

// What a trade screen taught about the products beyond the class letters counts too.
TEST_F(SectorScreen, RemarksOnTheLaterProductsFollowTheTradeScreen) {
  // The fourth letter stands for Arm and the fifth for Spc: a B there gives a definite remark, an
  // S gives none, and a missing letter leaves "may be". The x's only fill the first three places,
  // which the port line overwrites.
  struct {
    const char* product;
    const char* learned;
    const char* remark;
  } cases[] = {
      {"Arm", "xxxB", "This outpost is buying Firearms."},
      {"Spc", "xxxSB", "This outpost is buying Spice."},
      {"Arm", "xxxS", ""},
      {"Arm", "xxx", "This outpost may be buying Firearms."},
  };
  for (auto& c : cases) {
    clrscr();
    strcpy(CurrProduct, c.product);
    strcpy(Sectors[60].PortType, c.learned);
    Show(Display(60, 1, " - 61"));
    bool any = OnScreen("outpost is") || OnScreen("outpost may");
    if (*c.remark)
      EXPECT_TRUE(OnScreen(c.remark)) << c.product << " " << c.learned;
    else
      EXPECT_FALSE(any) << c.product << " " << c.learned;
  }
}

// Seeing a sector itself ends its merged state; a merged neighbour is still to be explored.
TEST_F(SectorScreen, MergedSectorsAreSeenAfreshAndCountAsUnexplored) {
  CurrSector = 3;
  Sectors[80].Switch = ExploredSw | MergedSw;
  Sectors[81].Switch = ExploredSw | MergedSw;
  Sectors[82].Switch = ExploredSw;
  Show(Display(80, -1, " - 81 - 82 - 83"));
  // Masking with both flags makes this fail if MergedSw is still set, not only if ExploredSw is
  // missing.
  EXPECT_EQ(Sectors[80].Switch & (ExploredSw | MergedSw), ExploredSw);
  EXPECT_EQ(UnexploredCount, 2);  // 81 and 83
}

// The summary at the right of the bottom line: which sector, its port, the space lane, the
// notation (unless the lane's fighters take its place), the percentage, fighters, the holds.
TEST_F(SectorScreen, SectorSummaryOnTheBottomLine) {
  struct {
    const char* name;
    int sector;
    uint8_t lane;
    uint16_t fighters;
    const char* line;
  } cases[] = {
      {"current", 90, 0, 0, "Current: 90 BBS abc 85% Min"},
      {"another", 91, 0, 0, "Sector: 91 BBS abc 85% Min"},
      {"with fighters", 91, 0, 5, "Sector: 91 BBS abc 85% Ftr Min"},
      {"on a lane", 91, LaneSw, 0, "Sector: 91 BBS MSL abc 85% Min"},
      {"lane fighters", 91, LaneSw, 5, "Sector: 91 BBS MSL 85% Ftr Min"},
  };
  for (auto& c : cases) {
    CurrSector = 90;
    strcpy(CurrProduct, "Min");
    // Sector 91 serves several rows, so the lane flag and the fighters are assigned every time;
    // otherwise an earlier row's values would show in the next summary.
    SECTORS& s = Sectors[c.sector];
    strcpy(s.PortType, "BBS");
    strcpy(s.Notation, "abc");
    strcpy(s.Percentage, "85%");
    s.Switch = c.lane;
    s.Fighters = c.fighters;
    const std::string left(46, '=');  // the summary begins in column 47
    gotoxy(1, CrtMax);
    Printf(left.c_str());
    PrintSector(c.sector);
    EXPECT_EQ(Row(CrtMax), left + c.line) << c.name;
  }
}

TEST_F(SectorScreen, NotationIsShownAtThePortLine) {
  strcpy(Sectors[70].Notation, "abc");
  Show(Display(70, 4, " - 71"));
  EXPECT_TRUE(OnScreen("Notation is abc."));
  strcpy(Sectors[72].Notation, "K  ");  // a planet's class letter alone is no notation
  Show(Display(72, 4, " - 71"));
  EXPECT_FALSE(OnScreen("Notation is K"));
}

// A lower-case letter alone is the player's notation, a capital alone a planet's class; an empty
// sector whose port line names no class it knows shows its notation after the remark.
TEST_F(SectorScreen, NotationsShownAtThePortLine) {
  struct {
    const char* port;
    const char* notation;
    int klass;
    int shown;  // times "Notation is" appears
  } cases[] = {
      {"une", "k  ", 4, 1},  {"une", "Z  ", 4, 0},  {"emt", "K  ", 13, 1},
      {"emt", "ab ", 13, 2}, {"emt", "   ", 13, 0}, {"une", "K  ", 13, 0},
  };
  for (auto& c : cases) {
    clrscr();
    strcpy(Sectors[70].PortType, c.port);
    strcpy(Sectors[70].Notation, c.notation);
    CurrSector = 70;
    Show("Outposts : Test Port, class (" + std::to_string(c.klass) + ")\r\n");
    int shown = 0;
    for (int y = 1; y <= ConsoleRows(); y++)
      if (Row(y).find("Notation is " + std::string(c.notation) + ".") != std::string::npos) shown++;
    EXPECT_EQ(shown, c.shown) << c.port << " '" << c.notation << "' class " << c.klass;
  }
}

// During the silent status refresh the port line only stores its class: no letters, no remark.
TEST_F(SectorScreen, SilentRefreshStoresThePortClassUnseen) {
  SilentIOn = 2;
  strcpy(CurrProduct, "Empty");
  strcpy(Sectors[60].Notation, "abc");
  Show(Display(60, 1, " - 61"));
  EXPECT_EQ(PortType(60), "BBS");
  EXPECT_FALSE(OnScreen("(1) BBS"));
  EXPECT_FALSE(OnScreen("Empty holds"));
  EXPECT_FALSE(OnScreen("Notation is"));
  EXPECT_EQ(TradePortOn, 0);
}

// The class letters go over a port text that ended early (as a data file may hold it); what
// follows stays, and the text still ends within its record.
TEST_F(SectorScreen, PortLineKeepsThePortTextEnded) {
  const char stored[7] = {'u', 'n', 0, 'S', 'B', 'S', 'B'};
  memcpy(Sectors[60].PortType, stored, sizeof stored);
  CurrSector = 60;
  Show("Outposts : Test Port, class (1)\r\n");
  EXPECT_EQ(PortType(60), "BBSSBS");
}

// A number with a minus sign of its own is a warp to that sector; the universe's last sector is
// one too.
TEST_F(SectorScreen, SignedAndLastSectorWarpsAreStored) {
  Show(Display(80, -1, " - -81 - 1000 - 82"));
  EXPECT_EQ(Warps(80), "81 1000 82 0 0 0 0");
}

// The adjacent tree's "a" goes on where it stopped only while no new warp list came: the ship's
// own display starts it afresh, a neighbour's display seen in a scan does not.
TEST_F(SectorScreen, ANewWarpListEndsTheAdjacentTreesContinuation) {
  struct {
    const char* name;
    const char* warps;
    int16_t left;
  } cases[] = {{"own display", " - 5 - 9", 0}, {"a scanned neighbour's", " - 5 - 30 - 9", 4}};
  for (auto& c : cases) {
    CurrSector = 12;
    ContWarp = 4;
    Show(Display(30, -1, c.warps));
    EXPECT_EQ(ContWarp, c.left) << c.name;
  }
}

TEST_F(SectorScreen, FortiethNewSectorSaves) {
  ScratchDir dir;
  ASSERT_TRUE(dir.Ok());
  strcpy(PathName, "./AUTO.ZVH");
  AutoSaveOn = 1;
  // Sectors 100 to 138 are 39 new ones, one short of the save. Being named in a warp list does not
  // count as seen, so 139 is still new when its own display comes.
  for (int s = 100; s < 139; s++) Show(Display(s, -1, " - " + std::to_string(s + 1)));
  EXPECT_EQ(SaveCount, 39);
  Show(Display(100, -1, " - 101"));  // seen before: not new
  EXPECT_EQ(SaveCount, 39);
  Show("\r\nSector   : 139 in uncharted space.\r\n");
  EXPECT_EQ(SaveCount, 40);  // the save waits for the warp list
  EXPECT_FALSE(ScratchDir::Has("AUTO.ZVH"));
  Show("Warps lead to Sector(s) : - 140\r\n");
  EXPECT_EQ(SaveCount, 0);
  EXPECT_TRUE(ScratchDir::Has("AUTO.ZVH"));
}

// The hook is a plain function pointer and cannot carry state, so the count is a global that each
// test using it sets to zero first.
int exit_calls;
void CountExit() {
  exit_calls++;
}

TEST_F(SectorScreen, SectorBeyondTheUniverseEndsTheProgram) {
  exit_calls = 0;
  void (*old)() = ExitCodeHook;
  ExitCodeHook = CountExit;
  CurrSector = 5;
  Show("\r\nSector   : 1001 in uncharted space.\r\n");
  ExitCodeHook = old;
  EXPECT_EQ(exit_calls, 1);
  EXPECT_EQ(CurrSector, 5);
  EXPECT_TRUE(OnScreen("Sector number 1001 greater than specified universe size of 1000."));
  // The reason stays on the normal screen once the program has left the terminal.
  EXPECT_NE(ConsoleLastWords().find("Sector number 1001 greater than specified universe size of "
                                    "1000.\nPress any key to exit."),
            std::string::npos)
      << ConsoleLastWords();
}

// The universe size is itself a valid sector number: 1000 is accepted, while 1001 in the test
// above is the first one refused.
TEST_F(SectorScreen, TheLastSectorOfTheUniverseIsASector) {
  exit_calls = 0;
  void (*old)() = ExitCodeHook;
  ExitCodeHook = CountExit;
  Show(Display(1000, -1, " - 999"));
  ExitCodeHook = old;
  EXPECT_EQ(exit_calls, 0);
  EXPECT_EQ(CurrSector, 1000);
  EXPECT_EQ(Warps(1000), "999 0 0 0 0 0 0");
}

TEST_F(SectorScreen, MisreadSectorLines) {
  struct {
    const char* text;
    int16_t sector;
  } cases[] = {
      {"Sector   : -12 in space\r\n", 0},
      {"Sector   : ?? \r\n", 0},
      {"Sector   : 44\r\n", 44},  // no blank after the number: a key is waited for
  };
  for (auto& c : cases) {
    // Starting from 9 shows that an unreadable or negative number sets the current sector to 0 and
    // does not leave the old one standing.
    CurrSector = 9;
    Show(c.text);
    EXPECT_EQ(CurrSector, c.sector) << c.text;
  }
}

TEST_F(SectorScreen, WarpNumbersOutsideTheUniverseAreNotStored) {
  // 0 and 1001 are skipped without leaving gaps, and 82 is read through its parentheses. Sectors
  // 81 to 87 then fill all seven slots, so 88 is dropped.
  Show(Display(80, -1, " - 0 - 1001 - 81 - (82) - 83 - 84 - 85 - 86 - 87 - 88"));
  EXPECT_EQ(Warps(80), "81 82 83 84 85 86 87");
}

// The game's numbers reach 16 bits and beyond: none may wrap into a real sector (65541 is not
// sector 5, 65538 not 2), in a universe of any size. Each screen names a sector beyond the
// universe; nothing in the universe changes and the ship stays where it was.
TEST_F(SectorScreen, NumbersBeyondSixteenBitsNameNoSector) {
  const char* screens[] = {
      "\r\nSector   : 65541 in uncharted space.\r\n"
      "Warps lead to Sector(s) : 777 - 888 - 65538 - 65539\r\n",
      "\r\nPlayer Info\r\nRank              : 5 points\r\nDisposition       : 0\r\n"
      "Ship Class        : Explorer\r\nHyper Space Drive : Yes\r\nCurrent Sector    : 65541\r\n"
      "\r\nPress Key",
      "\r\nAvoided Sectors\r\n---------------\r\n 65541 65538\r\n\r\nCommand? ",
      "\r\nYour Fighters in the universe\r\n\r\n  Sector: 65541   Fighters:  10 Defensive\r\n"
      "\r\nCommand? ",
      "\r\nLocation - Sector 5\r\n  Starbase - 65541\r\n\r\nCommand? ",
  };
  for (int universe : {1000, 32767}) {
    CloseTestSession();
    line = OpenTestSession(universe);
    ASSERT_NE(line, nullptr);
    ICmdSent = 1;
    ExitCodeHook = CountExit;  // the session's start values name the real end
    for (const char* text : screens) {
      exit_calls = 0;
      CurrSector = 0;  // where the fatal end's test hook returns, the warps go nowhere
      const std::vector<SECTORS> sectors(Sectors, Sectors + universe + 1);
      const std::vector<SECTORA> sectora(Sectora, Sectora + universe + 1);
      const std::vector<int16_t> lanes(std::begin(LaneList), std::end(LaneList));
      Show(text);
      EXPECT_EQ(CurrSector, 0) << universe << text;
      if (text == screens[0]) {
        EXPECT_EQ(exit_calls, 1);
        EXPECT_TRUE(OnScreen("Sector number 65541 greater than specified universe size of"));
      }
      EXPECT_EQ(lanes, std::vector<int16_t>(std::begin(LaneList), std::end(LaneList))) << text;
      for (int k = 1; k <= universe; k++) {
        ASSERT_EQ(memcmp(&sectors[k], &Sectors[k], sizeof(SECTORS)), 0) << universe << text << k;
        ASSERT_EQ(memcmp(&sectora[k], &Sectora[k], sizeof(SECTORA)), 0) << universe << text << k;
      }
    }
  }
}

TEST_F(SectorScreen, WarpsBeyondSixteenBitsAreNotStored) {
  for (int universe : {1000, 32767}) {
    CloseTestSession();
    line = OpenTestSession(universe);
    ASSERT_NE(line, nullptr);
    ICmdSent = 1;
    Show(Display(9, -1, " - 65538 - 777 - 65539 - 131081"));
    EXPECT_EQ(Warps(9), "777 0 0 0 0 0 0") << universe;
  }
}

// In graphics mode every warp list redraws the map: around the sector a scan started from while
// the scan's displays come, around the ship's sector again once the command prompt is back.
std::vector<int> map_centres;
void RecordMap(int sector, int) {
  map_centres.push_back(sector);
}

class SectorScreenInWindow : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    GraphicsWindowOpen = [](std::string*) { return true; };  // the framebuffer is enough
    GraphicsMode();
    ASSERT_EQ(GuiModeOn, 1);
    GraphicsMapHook = RecordMap;
    map_centres.clear();
  }
  void TearDown() override {
    GraphicsMapHook = nullptr;
    ScreenTest::TearDown();
  }
};

TEST_F(SectorScreenInWindow, TheMapFollowsTheScanOriginUntilThePrompt) {
  Show(Display(12, -1, " - 13 - 14"));
  ScanFromSector = 12;  // an MRI scan from here
  Show(Display(13, -1, " - 14 - 15"));
  Show("\r\nCommand? ");
  Show(Display(14, -1, " - 12"));
  EXPECT_EQ(map_centres, (std::vector<int>{12, 12, 14}));
}

}  // namespace
