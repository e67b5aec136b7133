// The menus in the graphics terminal's strip: the command menus in two columns of six, the pair
// types with the "&" entry a click adds, the probe methods; each slot under the mouse (edges
// included), and a click that runs its command through the main loop or answers the prompt.
#include <cstring>
#include <string>
#include <vector>

#include "core/cmdsswitch.h"
#include "core/mainloop.h"
#include "db/settings.h"
#include "db/state.h"
#include "gui/cmdsfind.h"
#include "gui/panels.h"
#include "gui/terminal.h"
#include "menus/menus.h"
#include "nav/nav.h"
#include "platform/console.h"
#include "platform/mousedev.h"
#include "platform/speaker.h"
#include "support/harness.h"
#include "support/universe.h"

namespace {

bool OpenOk(std::string*) {
  return true;
}

void Click(int x, int y) {
  MouseDevEvent(0, true, x, y);
  MouseDevEvent(0, false, x, y);
}

// The strip's rows are 22 to 29 (y 336 to 463), its right column starts at column 41 and takes
// clicks from x 312 on.
class StripMenuTest : public HelperTest {
 protected:
  void SetUp() override {
    HelperTest::SetUp();
    GraphicsWindowOpen = OpenOk;
    AdvancedOn = 1;
    CurrSector = 1;
    DigitsValue = 0;  // the pad keeps its number across sessions: an earlier test's is not ours
    GraphicsMode();
    ASSERT_EQ(GuiModeOn, 1);
  }
  // The menu a GUI button shows: its type, then the menu command.
  void ShowMenu(int type) {
    CmdsType = static_cast<int16_t>(type);
    Command = '?';
    CmdsSwitch();
  }
  std::string Cells(int col, int row, size_t len) {
    std::string r = Row(row);
    r.resize(col - 1 + len, ' ');
    return r.substr(col - 1, len);
  }
  static std::string Slots() {
    std::string out;
    for (char c : CmdsArray) out += c ? c : '.';
    return out;
  }
  // Sectors 1-2-3-4 with a BSB port in 3 and an SBS port in 4: one standard pair.
  void PairUniverse() {
    ConsoleSetExhaustedHook(GiveUpNowAndThen);
    Link(1, 2);
    Link(2, 3);
    Link(3, 4);
    const char* types[] = {"", "emt", "emt", "BSB", "SBS"};
    for (int s = 1; s <= 4; s++) {
      strcpy(Sectors[s].PortType, types[s]);
      Sectors[s].Switch |= ExploredSw;
    }
  }
};

TEST_F(StripMenuTest, CommandMenusFillTwoColumnsOfSix) {
  const struct {
    int type;
    int16_t advanced;
    const char* slots;
  } menus[] = {
      {1, 1, "ABCeEFghQtT........."}, {2, 1, "adfiIOpuwxX&........"},
      {3, 1, "bcDGkMnNoqr?........"}, {1, 0, "etT................."},
      {2, 0, "adipuwx&............"},  // an earlier menu's slots are gone
  };
  for (const auto& m : menus) {
    AdvancedOn = m.advanced;
    ShowMenu(m.type);
    EXPECT_EQ(Slots(), m.slots) << m.type << " " << m.advanced;
    EXPECT_EQ(CmdsType, m.type);
    for (int slot = 0; slot < 12; slot++) {
      const int col = slot < 6 ? 3 : 41, row = 22 + slot % 6;
      const char letter = m.slots[slot];
      const std::string want = letter == '.' ? "   " : std::string("/") + letter + " ";
      EXPECT_EQ(Cells(col, row, 3), want) << m.type << " slot " << slot;
    }
    EXPECT_EQ(Cells(3, 29, 9), "Command: ") << "the prompt below the menu";
  }
  AdvancedOn = 1;
  ShowMenu(2);
  EXPECT_EQ(Cells(41, 27, 36), "/&  Display next three sectors for *");
  EXPECT_EQ(Cells(3, 22, 28), "/a  Display Adjacent sectors");
  // The game's next line scrolls the strip: the menu goes, and with it its slots' clicks.
  Feed("game text\r\n");
  RunLoop();
  EXPECT_EQ(CmdsType, 0);
  for (int row = 22; row <= 27; row++) EXPECT_EQ(Row(row).find("/"), std::string::npos) << row;
}

TEST_F(StripMenuTest, EverySlotEdgeOfTheStrip) {
  const struct {
    int16_t advanced;
    int x, y;
    char command;  // 0: no entry hit
  } cases[] = {
      {1, 14, 336, 0},
      {1, 15, 336, 'a'},
      {1, 311, 351, 'a'},
      {1, 312, 336, 'p'},
      {1, 623, 336, 'p'},
      {1, 624, 336, 0},
      {1, 20, 335, 0},
      {1, 20, 352, 'd'},
      {1, 20, 431, 'O'},
      {1, 400, 431, '&'},
      {1, 400, 447, 0},
      {1, 400, 464, 0},
      {1, 400, 465, 0},
      // Below the left column lies the prompt: no entry of the right column answers there.
      {1, 20, 432, 0},
      {1, 311, 463, 0},
      {1, 20, 464, 0},
      // Without the advanced commands the right column is short: its empty slots run nothing.
      {0, 400, 352, '&'},
      {0, 400, 368, 0},
      {0, 20, 431, 'w'},
  };
  for (const auto& c : cases) {
    AdvancedOn = c.advanced;
    ShowMenu(2);
    Command = 0;
    EXPECT_EQ(CmdsFind(c.x, c.y), c.command ? 1 : 0) << c.x << "," << c.y;
    EXPECT_EQ(Command, c.command) << c.x << "," << c.y;
  }
}

// A menu entry runs for the sector on the pad, when the pad shows one of the universe, else for
// where the ship is (or was last seen); the display and fighter commands always from the ship.
TEST_F(StripMenuTest, AnEntryRunsForThePadsSectorOrTheShips) {
  const struct {
    int pad, curr, finish;
    int x, y;  // "a", "d" or "f" of the database menu
    char command;
    int sector;
  } cases[] = {
      {0, 5, 9, 20, 340, 'a', 5},
      {300, 5, 9, 20, 340, 'a', 300},
      {NumSectors, 5, 9, 20, 340, 'a', NumSectors},
      {NumSectors + 1, 5, 9, 20, 340, 'a', 5},
      {0, 0, 9, 20, 340, 'a', 9},
      {300, 5, 9, 20, 356, 'd', 5},
      {300, 5, 9, 20, 372, 'f', 5},
      {300, 0, 9, 20, 372, 'f', 9},
  };
  for (const auto& c : cases) {
    ShowMenu(2);
    DisplayDigitsValue(c.pad);
    CurrSector = static_cast<int16_t>(c.curr);
    FinishSector = static_cast<int16_t>(c.finish);
    SpeakerClearLog();
    ASSERT_EQ(CmdsFind(c.x, c.y), 1) << c.command;
    EXPECT_EQ(SpeakerLog().size(), 1u) << c.command << ": the click's sound";
    EXPECT_EQ(Command, c.command);
    EXPECT_EQ(InputSector, c.sector) << c.command << " pad " << c.pad << " ship " << c.curr;
    EXPECT_EQ(DestSector, c.pad) << c.command;
  }
}

// A click on a menu entry runs its command from the main loop; the menu stays for the next.
TEST_F(StripMenuTest, MenuClickRunsTheCommand) {
  PairUniverse();
  Sectors[4].Switch &= ~ExploredSw;
  strcpy(Sectors[4].PortType, "une");
  ShowMenu(2);
  Click(400, 352);  // "u"
  MainLoopPass();
  EXPECT_EQ(Command, 'u');
  EXPECT_EQ(ListOn, 1);
  EXPECT_EQ(Cells(18, 4, 8), "   4 une");
  EXPECT_EQ(CmdsType, 2);
  EXPECT_EQ(Cells(41, 23, 3), "/u ");
}

// The pair types by click: the first click lists at once and adds "&" below the right column;
// later clicks, from the main loop, list the next page or another type without the prompt.
TEST_F(StripMenuTest, PairTypesByClick) {
  PairUniverse();
  Click(20, 340);  // " x - Standard pairs"
  Command = 'X';
  InputSector = 1;
  CmdsSwitch();
  EXPECT_EQ(Slots(), "xsaifmIMFbBe&.......");
  EXPECT_EQ(Cells(3, 22, 19), " x - Standard pairs");
  EXPECT_EQ(Cells(41, 27, 36), " e - Class 7 and 2,3,4,8:  SSS - xxB");
  EXPECT_EQ(Cells(41, 28, 23), " & - Next three sectors");
  EXPECT_EQ(SubCommand, 'x');
  EXPECT_EQ(Depth, 1);
  EXPECT_EQ(NumFound, 1);
  EXPECT_EQ(Cells(18, 4, 8), "   4 SBS");
  ASSERT_EQ(CmdsType, 4);
  Click(400, 440);  // "&"
  MainLoopPass();
  EXPECT_EQ(PreCommand, 'X');
  EXPECT_EQ(MaxFound, 6) << "the next page";
  ASSERT_EQ(CmdsType, 4);
  Click(400, 352);  // " M - Industrial/Mineral"
  MainLoopPass();
  EXPECT_EQ(Command, 'X');
  EXPECT_EQ(SubCommand, 'M');
  EXPECT_EQ(MaxFound, 3) << "a new search";
  for (int row = 22; row <= 29; row++)
    EXPECT_EQ(Row(row).find("Select trading pair"), std::string::npos) << row;
}

// The probe methods on rows 2 to 5 of the strip answer a click anywhere on their row; a click
// elsewhere asks again; in text mode the methods are typed.
TEST_F(StripMenuTest, ProbeMethodByClick) {
  const struct {
    bool text_mode;
    int x, y;
    const char* keys;
    int method;
  } cases[] = {
      {false, 20, 368, "", 0},    {false, 20, 383, "", 0},    {false, 20, 416, "", 3},
      {false, 400, 384, "", 1},   {false, 600, 431, "", 3},   {false, 20, 352, "2\r", 2},
      {false, 20, 432, "1\r", 1}, {false, 20, 300, "2\r", 2}, {true, 20, 368, "3\r", 3},
  };
  bool first = true;
  for (const auto& c : cases) {
    if (!first) {
      TearDown();
      SetUp();
    }
    first = false;
    if (c.text_mode) TextMode();
    Click(c.x, c.y);
    Keys(c.keys);
    Command = 'E';
    CmdsSwitch();
    EXPECT_EQ(InputSector, c.method) << c.x << "," << c.y;
    EXPECT_EQ(Sent(), "D") << "the launch began";
    EXPECT_EQ(Slots(), "..0123..............");
    if (c.text_mode) continue;
    if (*c.keys) {
      // The typed answer ends its line: the strip scrolls and the menu goes.
      EXPECT_EQ(Row(28), "  Select E-probe targeting method: " + std::string(c.keys, 1));
    } else {
      EXPECT_EQ(Cells(3, 24, 19), " 0 - Randomly chose");
      EXPECT_EQ(Cells(3, 27, 19), " 3 - Sequentially c");
    }
  }
}

}  // namespace
