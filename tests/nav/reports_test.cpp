// Sector reports and notations, the reset of the explored marks, and the game's computer reports
// read into the database (end to end against the practice game).
#include <cstring>
#include <set>
#include <string>

#include "db/settings.h"
#include "db/state.h"
#include "game/route.h"
#include "game/universe.h"
#include "nav/nav.h"
#include "nav/nav_support.h"

namespace {

using Reports = NavTest;

// Sector 1 has one warp out, to 2, and two in, because 3 warps to it one way. The two lists
// therefore differ, and a report that took warps in from sector 1's own list would miss 3. The
// explored count of 3 is the two sectors given to Explore plus the port sector itself.
TEST_F(Reports, WarpInformationOutInAndCounts) {
  Universe(20);
  Link(1, 2);
  OneWay(3, 1);
  Port(1, "BBS", {100, 200, 300});
  Explore({2, 3});
  Sectors[2].Fighters = 12;
  // With this switch the fighter count is shown in thousands, so 12 appears as 12T.
  Sectors[2].Switch2 |= ThousandSw;
  Slash("1w");
  EXPECT_EQ(Row(1), "          Sector  Type   Warps  Notes  Ftrs    Min   Frm   Ind");
  EXPECT_EQ(Row(2), "Info for:     1   BBS      1                   100   200   300");
  EXPECT_EQ(Row(3), "Warps Out:    2   emt      1             12T");
  EXPECT_EQ(Row(4), "Warps In:     2   emt      1             12T");
  EXPECT_EQ(Row(5), "              3   emt      1");
  EXPECT_EQ(Row(6), "");
  EXPECT_EQ(Row(7), "      3 sectors explored.      1 have ports.");
  EXPECT_NE(Row(8).find("bytes of memory available."), std::string::npos) << Row(8);
  EXPECT_EQ(Click(0, 1), 1);
  EXPECT_EQ(Click(1, 2), 2);
  EXPECT_EQ(Click(0, 4), 3);
  // Nothing warps into 3, so the "Warps In:" label stands alone with no sector after it.
  Slash("3w");
  EXPECT_EQ(Row(4), "Warps In:");
  EXPECT_EQ(Row(5), "");
  EXPECT_FALSE(ScreenHas("from merged data"));
  // A count of zero leaves its whole line out, so each of the lines checked below appears only
  // once a sector carries the matching switch.
  Sectors[2].Switch |= MergedSw | AvoidedSw;
  Sectors[3].Switch2 |= VisitedSw;
  Slash("3w");
  EXPECT_TRUE(ScreenHas("      1 from merged data."));
  EXPECT_TRUE(ScreenHas("      1 sectors visited this session."));
  EXPECT_TRUE(ScreenHas("      1 sectors marked to avoid."));
  EXPECT_FALSE(ScreenHas("busted"));
}

// The header names the products the player trades; a full list of warps counts all seven;
// a class 0 port is no port in the counts; without subsequent exploration there is no such
// line.
TEST_F(Reports, WarpInformationColumnsAndCounts) {
  Universe(20);
  // Seven one-way warps fill sector 1's list to its last entry, so no zero entry ends it and the
  // count has to stop at the list's size.
  for (int s = 2; s <= 8; s++) OneWay(1, s);
  Port(1, "BBS", {100, 200, 300, 400});
  Port(2, "000");
  Port(3, "SSB");
  Explore({4, 5, 6, 7, 8});
  // The fourth traded product adds the Arm column and its quantity; the test above expects three
  // product columns.
  CurrTypes = 4;
  SubExploredOn = 0;
  Slash("1w");
  EXPECT_EQ(Row(1), "          Sector  Type   Warps  Notes  Ftrs    Min   Frm   Ind   Arm");
  EXPECT_EQ(Row(2), "Info for:     1   BBS      7                   100   200   300   400");
  EXPECT_TRUE(ScreenHas("      8 sectors explored.      2 have ports.")) << Row(11);
  EXPECT_FALSE(ScreenHas("subsequently explored"));
  SubExploredOn = 1;
  Slash("1w");
  EXPECT_TRUE(ScreenHas("      8 sectors subsequently explored."));
}

// Each count of w counts its own mark; "explored" counts the sectors seen, the subsequent count
// those marked explored since the reset. A sector warping in twice is listed once.
TEST_F(Reports, WarpInformationCountsEachMark) {
  Universe(20);
  Port(1, "BBS");
  Explore({2, 3, 4, 5, 6, 7});
  Sectors[3].Switch &= ~ExploredSw;  // seen before the reset of the explored marks
  SubExploredOn = 1;
  Sectors[2].Switch |= MergedSw;
  Sectors[4].Switch |= BustedSw;
  Sectors[5].Switch |= UnAccessSw;
  Sectors[6].Switch |= AvoidedSw;
  Sectors[7].Switch2 |= VisitedSw;
  Sectors[2].Fighters = 5;
  Sectors[2].Switch2 |= MillionSw;
  Sectora[6].WarpTo[0] = Sectora[6].WarpTo[1] = 1;
  Sectora[2].WarpTo[0] = 1;
  Sectora[1].WarpTo[0] = 2;
  Slash("1w");
  EXPECT_EQ(Row(3), "Warps Out:    2   emt      1              5M");
  EXPECT_EQ(Row(4), "Warps In:     2   emt      1              5M");
  EXPECT_EQ(Row(5), "              6   emt      2");
  EXPECT_EQ(Row(6), "");
  for (const char* count :
       {"      7 sectors explored.", "      1 from merged data.      1 have ports.",
        "      6 sectors subsequently explored.", "      1 sectors visited this session.",
        "      1 sectors have busted at ports.", "      1 sectors marked as inaccessible.",
        "      1 sectors marked to avoid."})
    EXPECT_TRUE(ScreenHas(count)) << count;
}

TEST_F(Reports, NotationIsThreeCharacters) {
  // Short input is padded with blanks and the fourth character is dropped. Enter alone blanks the
  // notation while ESC keeps the old one, which is why each case starts from "xyz".
  const struct {
    const char* typed;
    const char* notation;
  } cases[] = {{"ab\r", "ab "}, {"\r", "   "}, {"abcd\r", "abc"}, {"\x1b", "xyz"}};
  for (const auto& c : cases) {
    Universe(20);
    strcpy(Sectors[5].Notation, "xyz");
    Keys(std::string("/5n") + c.typed);
    RunLoop();
    EXPECT_STREQ(Sectors[5].Notation, c.notation) << c.typed;
  }
}

TEST_F(Reports, NotationSearchMatchesAnyTypedPosition) {
  // A typed character counts only in its own position, a blank matches nothing, and one matching
  // position is enough. " Pm" finds 3 by the P in second place and 4 by the m in third, while "P"
  // in first place misses "xPy".
  const struct {
    const char* typed;
    std::set<int> found;
  } cases[] = {{" Pm", {3, 4}}, {"   ", {}}, {"a", {5}}, {"P", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Universe(20);
    strcpy(Sectors[3].Notation, "xPy");
    strcpy(Sectors[4].Notation, "zzm");
    strcpy(Sectors[5].Notation, "abc");
    Keys(std::string("/N") + c.typed + "\r");
    RunLoop();
    EXPECT_EQ(Row(1), "The following sectors contain the notation characters:");
    std::set<int> listed;
    // Matches start on row 3, below the heading. Only the first column is read, which is enough
    // for the two matches at most in these cases.
    for (int y = 3; y <= 17; y++)
      if (!Row(y).empty()) listed.insert(std::stoi(Row(y).substr(0, 4)));
    EXPECT_EQ(listed, c.found);
  }
}

// The matches run down columns of 15, four columns across the screen; more are not shown.
TEST_F(Reports, NotationSearchFillsFourColumns) {
  Universe(80);
  // All 80 sectors match, but 4 columns of 15 hold 60. The fourth column therefore starts with 3 *
  // 15 + 1 = 46 and ends with 60 on row 17.
  for (int s = 1; s <= 80; s++) strcpy(Sectors[s].Notation, "q  ");
  Keys("/Nq\r");
  RunLoop();
  EXPECT_EQ(Row(3).substr(0, 4), "   1");
  EXPECT_EQ(Row(3).substr(60), "  46 une   q") << "nothing beyond the fourth column";
  EXPECT_EQ(Row(17).substr(60, 4), "  60");
}

TEST_F(Reports, ResetExploredAfterConfirmation) {
  Universe(20);
  for (int s = 2; s <= 4; s++) Link(1, s);
  Explore({1, 2, 3, 4});
  CurrSector = 1;
  // Anything but a yes must leave the marks alone; Enter counts as a no.
  for (const char* no : {"n", "\x1b", "\r"}) {
    Keys(std::string("/0e") + no);
    RunLoop();
    EXPECT_TRUE(Sectors[2].Switch & ExploredSw) << int(no[0]);
    EXPECT_EQ(SubExploredOn, 0);
  }
  line->ClearSent();
  Keys("/0eY");
  RunLoop();
  EXPECT_FALSE(Sectors[2].Switch & ExploredSw);
  EXPECT_EQ(SubExploredOn, 1);
  EXPECT_EQ(Sent(), "\r");
  Slash("u");
  EXPECT_EQ(NumFound, 3) << "every sector is unexplored again";
  // The reset takes away the marks but not what is known of the sectors: the explored total stays
  // 4 while the count since the reset starts again from 0.
  Slash("1w");
  EXPECT_TRUE(ScreenHas("      4 sectors explored."));
  EXPECT_TRUE(ScreenHas("      0 sectors subsequently explored."));
}

// The practice game knows the sectors its ship has been in and those its probes flew through.
class ComputerReports : public NavTest {
 protected:
  // The ship and probes move before the program is connected, so its database holds none of these
  // sectors except what the start display gives. The reports must supply the rest.
  void SetUp() override {
    NavTest::SetUp();
    Universe(u.NumSectors());
    known = {1};
    int here = 1;
    for (int hop = 0; hop < 4; hop++) {
      here = u.Warp(here, u.WarpCount(here) - 1);
      game.Input(std::to_string(here) + "\r");
      known.insert(here);
    }
    for (int target : {150, 200, 7, 90, 120, 60, 30, 175}) {
      std::string out = game.Input("DE" + std::to_string(target) + "\r");
      // The size test comes first because size() - 6 would wrap round on output shorter than the
      // prompt.
      while (out.size() >= 6 && out.compare(out.size() - 6, 6, "<More>") == 0)
        out = game.Input("\r");  // the probe's report shows every sector it enters
      for (int s : game::ShortestPath(u, here, target)) known.insert(s);
    }
    // The start display is read and the keys sent so far are dropped, so each test sees only the
    // keys of its own command.
    PlayAgainst(game);
    RunLoop();
    line->ClearSent();
  }
  // Must stay declared before the game session, which is constructed from it; members are
  // initialised in order of declaration.
  game::Universe u = game::Generate(11, 200);
  game::GameSession game{u};
  std::set<int> known;
};

TEST_F(ComputerReports, KnownSectorsFillTheWarps) {
  ASSERT_GT(known.size(), 20u) << "long enough for the game's <More>";
  Slash("k");
  EXPECT_EQ(Sent().substr(0, 3), "CI1");
  EXPECT_EQ(Sent().substr(Sent().size() - 2), "0Q");
  EXPECT_NE(Sent().find('\r'), std::string::npos) << "the report's <More> was answered";
  for (int s = 1; s <= u.NumSectors(); s++) {
    SCOPED_TRACE(s);
    if (!known.count(s)) {
      EXPECT_STREQ(Sectors[s].PortType, "une");
      EXPECT_EQ(Sectora[s].WarpTo[0], 0);
      continue;
    }
    // Entries past the sector's last warp must be zero, since readers take the first zero as the
    // end of the list.
    for (int i = 0; i < MaxWarps; i++)
      EXPECT_EQ(Sectora[s].WarpTo[i], i < u.WarpCount(s) ? u.Warp(s, i) : 0) << i;
    EXPECT_TRUE(Sectors[s].Switch & ExploredSw);
    EXPECT_STREQ(Sectors[s].PortType, "emt");
  }
  // The new warps leave the one-way markers out of date; the flag stays set until InitOneWays
  // rebuilds them and clears it.
  EXPECT_EQ(DoInitOneWays, 1);
  EXPECT_EQ(ComputerOn, 0);
}

TEST_F(ComputerReports, KnownPortsFillTypesAndStock) {
  Slash("r");
  EXPECT_EQ(Sent().substr(0, 3), "CI2");
  int ports = 0;
  for (int s : known) {
    const game::Port* p = u.PortAt(s);
    const bool shown = s == game.CurrentSector();  // its display at the start was read
    if (!p) {
      EXPECT_STREQ(Sectors[s].PortType, shown ? "emt" : "une") << s;
      continue;
    }
    ports++;
    // The class text (the next one for sector 7), then a letter for each product traded.
    char expected[7] = "une";
    // Only three characters are copied, so the zeros that fill the rest of the array still end the
    // string. Letters for the fourth and fifth products then extend it.
    memcpy(expected, PortClass[p->klass + (s == 7 ? 1 : 0)], 3);
    for (int i = 0; i < 5; i++) {
      if (p->trade[i]) expected[i] = p->trade[i];
      EXPECT_EQ(Sectora[s].Quantities[i], p->trade[i] ? p->quantity[i] : 0) << s << " " << i;
    }
    EXPECT_STREQ(Sectors[s].PortType, expected) << s;
    if (!shown) {
      EXPECT_FALSE(Sectors[s].Switch & ExploredSw) << "r marks nothing explored";
    }
  }
  EXPECT_GT(ports, 3);
}

// Each report row holds the sector, the class and five quantities. Sector 7 with class 11 takes
// entry 12, while sector 8 with class 3 takes entry 3. A negative amount is stored without its
// sign, -800 as 800.
TEST_F(Reports, PortReportForSectorSevenTakesTheNextClass) {
  Universe(20);
  Feed("Computer:> ");
  Feed("Interrogation Command ");
  Feed(
      "as of 08:00 PM\r\n     7    11     0     0     0     0     0\r\n"
      "     8     3  1200  -800  -300     0     0\r\nInterrogation Command : ");
  Feed("Computer:> ");
  Slash("r");
  EXPECT_STREQ(Sectors[7].PortType, "C11");  // entry 12, the Krella and Altair colour
  EXPECT_STREQ(Sectors[8].PortType, "SBB");
  EXPECT_EQ(Sectora[8].Quantities[1], 800);
  EXPECT_EQ(Sent(), "CI20Q");
}

TEST_F(Reports, PortReportClassesBeyondThePortTableAreLeftOut) {
  Universe(20);
  strcpy(Sectors[9].PortType, "BSB");  // reported before
  // Stock from an earlier report shows whether a refused row leaves the whole record alone: had
  // only the type been refused, 500 would become 100.
  Sectora[9].Quantities[0] = 500;
  Feed("Computer:> ");
  Feed("Interrogation Command ");
  Feed(
      "as of 08:00 PM\r\n     8    15  1200  -800     0     0     0\r\n"
      "     9    13   100     0     0     0     0\r\n"
      "     7    18     0     0     0     0     0\r\n"
      "    10     5   300  -200   100     0     0\r\nInterrogation Command : ");
  Feed("Computer:> ");
  Slash("r");
  EXPECT_STREQ(Sectors[8].PortType, "une") << "still never seen";
  EXPECT_EQ(Sectora[8].Quantities[0], 0);
  EXPECT_STREQ(Sectors[9].PortType, "BSB");
  EXPECT_EQ(Sectora[9].Quantities[0], 500);
  EXPECT_STREQ(Sectors[7].PortType, "une");
  EXPECT_STREQ(Sectors[10].PortType, "SBS") << "the report goes on after them";
  EXPECT_EQ(Sent(), "CI20Q");
}

// k: a reported sector takes its six warps and no seventh, loses its merged mark, is marked
// explored unless the explored marks have been reset, and counts as seen; the file is saved and
// the one-way markers are rebuilt. A computer prompt still open is left first.
TEST_F(Reports, KnownSectorsMarkSaveAndLeaveTheComputerPromptFirst) {
  for (bool reset : {false, true}) {
    SCOPED_TRACE(reset ? "explored marks reset before" : "never reset");
    Universe(20);
    SubExploredOn = reset;
    ComputerOn = 1;
    DoInitOneWays = 0;
    const int16_t before[MaxWarps] = {1, 2, 3, 4, 7, 8, -9};  // seven entries, one a marker
    memcpy(Sectora[5].WarpTo, before, sizeof before);
    Sectors[5].Switch |= MergedSw;
    strcpy(Sectors[6].PortType, "SBB");
    Sectors[6].Switch |= MergedSw;
    line->ClearSent();
    Feed(
        "Command?\r\n"  // the game's answer to the Q that leaves the computer
        "Computer:> Interrogation Command as of 08:00 PM\r\n"
        "     5     6     7     0     0     0     0\r\n"
        "     6     5     0     0     0     0     0\r\n"
        "Interrogation Command : Computer:> ");
    Slash("k");
    EXPECT_EQ(Sent(), "QCI10Q");
    EXPECT_EQ(ComputerOn, 0);
    const int16_t after[MaxWarps] = {6, 7, 0, 0, 0, 0, 0};
    for (int i = 0; i < MaxWarps; i++) EXPECT_EQ(Sectora[5].WarpTo[i], after[i]) << i;
    for (int s : {5, 6}) {
      EXPECT_FALSE(Sectors[s].Switch & MergedSw) << s;
      EXPECT_EQ((Sectors[s].Switch & ExploredSw) != 0, !reset) << s;
    }
    EXPECT_STREQ(Sectors[5].PortType, "emt") << "seen now";
    EXPECT_STREQ(Sectors[6].PortType, "SBB") << "a known port stays";
    EXPECT_STREQ(Sectors[7].PortType, "une") << "a warp is not a visit";
    EXPECT_EQ(DoInitOneWays, 1);
    EXPECT_TRUE(ScreenHas("Database being saved to disk file."));
  }
}

// r: the class text, then a letter per product whose quantity is not 0; the report's class for
// sector 7 stands for the next one in the table.
TEST_F(Reports, PortReportClassTextsAndStock) {
  Universe(20);
  ComputerOn = 1;
  line->ClearSent();
  Feed(
      "Command?\r\n"  // the game's answer to the Q that leaves the computer
      "Computer:> Interrogation Command as of 08:00 PM\r\n"
      "     7     3     0     0     0     0     0\r\n"
      "     8     3     0     0     0     0     0\r\n"
      "     6     2     0     0     0   500  -200\r\n"
      "Interrogation Command : Computer:> ");
  Slash("r");
  EXPECT_EQ(Sent(), "QCI20Q");
  const struct {
    int sector;
    const char* type;
    unsigned stock[5];
  } cases[] = {
      {7, "SSB", {0, 0, 0, 0, 0}},
      {8, "SBB", {0, 0, 0, 0, 0}},
      {6, "BSBSB", {0, 0, 0, 500, 200}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sector);
    EXPECT_STREQ(Sectors[c.sector].PortType, c.type);
    for (int i = 0; i < 5; i++) EXPECT_EQ(Sectora[c.sector].Quantities[i], c.stock[i]) << i;
  }
}

// The universe has 20 sectors, so warp 99 is stored as zero and the row for sector 500 is skipped
// without ending the report. Here all prompts arrive in one piece, so the reader must find each of
// them within the same text.
TEST_F(Reports, KnownSectorsReportIsCheckedBeforeItIsStored) {
  Universe(20);
  Feed(
      "Computer:> Interrogation Command as of 08:00 PM\r\n"
      "     5     6    99     0     0     0     0\r\n"
      "   500     1     2     3     4     5     6\r\n"
      "     6     5     0     0     0     0     0\r\n"
      "Interrogation Command : Computer:> ");
  Slash("k");
  EXPECT_EQ(Sectora[5].WarpTo[0], 6);
  EXPECT_EQ(Sectora[5].WarpTo[1], 0) << "a warp outside the universe is none";
  EXPECT_EQ(Sectora[6].WarpTo[0], 5) << "a sector outside the universe is read past";
}

}  // namespace
