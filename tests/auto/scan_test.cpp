// Scans against the practice game: the density scan that guards the next sector of a go-to, by
// the Dynamic scan number and the safe mark, and the MRI scan's answers.
#include <cstring>

#include "auto/automation.h"
#include "auto_test.h"
#include "db/settings.h"
#include "db/state.h"
#include "gui/terminal.h"

namespace {

enum Danger { kNothing, kShip, kMines };

struct DensityCase {
  const char* name;
  int16_t threshold;
  int16_t scanner;    // the helper's idea of the scanner class
  int game_scanner;   // the game's
  Danger danger;      // in the next sector
  bool safe;          // the next sector marked safe
  bool next_is_warp;  // the route's next sector is a neighbour
  int result;
  const char* message;  // on the screen afterwards, or ""
  bool scanned;         // the scan was run (and its energy counted)
};

class DensityTest : public AutoTest, public ::testing::WithParamInterface<DensityCase> {};

TEST_P(DensityTest, LetsTheGoToOnOrHaltsIt) {
  const DensityCase& c = GetParam();
  const int start = 2, next = TestUniverse().Warp(start, 0);
  game::SessionOptions o;
  o.start_sector = start;
  o.ship.scanner = c.game_scanner;
  if (c.danger == kShip) o.world.ship_strength[next] = 50;
  if (c.danger == kMines) o.world.mines[next] = 20;
  Connect(o);
  ASSERT_EQ(CurrSector, start) << "read from the sector display";
  CurrEnergy = 5000;
  DensityThreshold = c.threshold;
  ScannerClass = c.scanner;
  if (c.safe) Sectors[next].Switch2 |= SafeSw;
  GoToSectors[0] = static_cast<int16_t>(c.next_is_warp ? next : 999);
  GoToIndex = 0;
  AutoGotoOn = AutoExploreOn = 1;
  line->ClearSent();
  EXPECT_EQ(DensityScanOK(0) != 0, c.result != 0);
  EXPECT_EQ(AutoGotoOn, c.result ? 1 : 0);
  EXPECT_EQ(AutoExploreOn, c.result ? 1 : 0);
  AutoGotoOn = AutoExploreOn = 0;  // no move after the scan: the game's prompt is only read
  RunLoop();
  EXPECT_EQ(Sent(), c.scanned ? "SD" : "");
  EXPECT_EQ(CurrEnergy, c.scanned && c.game_scanner ? 4990 : 5000);
  if (*c.message) {
    EXPECT_TRUE(Shows(c.message)) << Screen();
  }
  EXPECT_EQ(GameTail(9), "Command? ");
}

const std::string kUnsafe =
    "  Sector " + std::to_string(TestUniverse().Warp(2, 0)) + " may be unsafe.  Take over.";

INSTANTIATE_TEST_SUITE_P(
    Cases, DensityTest,
    ::testing::Values(
        DensityCase{"no scan wanted", 0, 1, 1, kShip, false, true, 1, "", false},
        DensityCase{"no scanner known", 3, 0, 1, kShip, false, true, 1, "", false},
        DensityCase{"vessel at 3", 3, 1, 1, kShip, false, true, 0, kUnsafe.c_str(), true},
        DensityCase{"vessel but safe", 3, 1, 1, kShip, true, true, 1, "", true},
        DensityCase{"anomaly at 4", 4, 1, 1, kMines, false, true, 0, kUnsafe.c_str(), true},
        DensityCase{"vessel at 4", 4, 1, 1, kShip, false, true, 1, "", true},
        DensityCase{"5 never stops", 5, 1, 1, kMines, false, true, 1, "", true},
        DensityCase{"empty sector at 1", 1, 1, 1, kNothing, false, true, 1, "", true},
        DensityCase{"route lost", 1, 1, 1, kNothing, false, false, 0,
                    "Synchronization lost.  Halting go to.", true},
        DensityCase{"game has no scanner", 3, 1, 0, kShip, false, true, 1, "", true}),
    CaseName<DensityCase>);

struct HoloCase {
  const char* name;
  long energy;
  int turns;
  bool scanned;              // "M" was sent
  bool going_on;             // the automation flags stay
  const char* refused = "";  // the game's line the helper quotes
};

class HoloTest : public AutoTest, public ::testing::WithParamInterface<HoloCase> {};

TEST_P(HoloTest, AsksForTheMriScan) {
  const HoloCase& c = GetParam();
  game::SessionOptions o;
  o.start_sector = 2;
  o.energy = c.energy;
  o.turns = c.turns;
  o.page_lines = 0;  // the neighbours' displays would pause at "<More>", answered with Enter
  Connect(o);
  ASSERT_EQ(CurrSector, 2) << "read from the sector display";
  UnexploredCount = 3;
  HoloScanActiveOn = 1;
  AutoGotoOn = 1;
  line->ClearSent();
  HoloScan();
  EXPECT_EQ(ScanFromSector, c.scanned ? 2 : 0) << "the map stays on the scanning sector";
  RunLoop();
  EXPECT_EQ(UnexploredCount, 0);
  EXPECT_EQ(Sent(), c.scanned ? "SM" : "S");
  EXPECT_EQ(AutoGotoOn, c.going_on ? 1 : 0);
  EXPECT_EQ(GameTail(9), "Command? ");
  if (*c.refused) {
    EXPECT_TRUE(Shows(std::string("The game refused: \"") + c.refused + "\"")) << Screen();
  }
  if (c.scanned) {
    EXPECT_EQ(peer->Game().Energy(), c.energy - 50);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, HoloTest,
                         ::testing::Values(HoloCase{"scanned", 5000, 300, true, true},
                                           HoloCase{"no energy", 5, 300, false, true},
                                           HoloCase{"no turns", 5000, 0, false, false,
                                                    "You don't have any turns left."}),
                         CaseName<HoloCase>);

}  // namespace

namespace {

// A density scan that meets an encounter ends the go-to, and the status is read again, unseen,
// at the next prompt.
class ScriptedDensity : public AutoTest {};

TEST_F(ScriptedDensity, AnEncounterAsksForTheStatusAgain) {
  ICmdSent = 1;
  GuiActive = 1;
  DensityThreshold = 3;
  ScannerClass = 2;
  CurrSector = 5;
  GoToSectors[0] = 7;
  GoToIndex = 0;
  AutoGotoOn = 1;
  Feed(
      "\r\n<D>ensity scan, <M>RI scan, <Q>uit  Selection ? \r\nRelative density scan.  "
      "Detections: 10 units of energy used.\r\nSector: 6  Warps: 3  Encounter with a patrol!\r\n"
      "\r\n[ Energy  4990 Turns 99 Time 60 ] (?=help) \r\nCommand? ");
  EXPECT_EQ(DensityScanOK(0), 0);
  EXPECT_EQ(AutoGotoOn, 0);
  RunLoop();
  EXPECT_EQ(Sent(), "SDI");
}

}  // namespace
