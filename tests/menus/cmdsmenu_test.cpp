// The command menu ("/?", "/#") and the specialised-pairs prompt ("/X").
#include <cstdio>
#include <cstring>
#include <string>

#include "core/cmdsswitch.h"
#include "db/settings.h"
#include "gui/panels.h"
#include "gui/terminal.h"
#include "menus/menus.h"
#include "menus/screen_support.h"
#include "nav/nav.h"
#include "platform/window.h"

namespace {

using CommandMenuTest = MenusTest;

// Entries the menu leaves out while AdvancedOn is clear.
const char kAdvanced[] = "ABCDEFGIMOQXfgho";

std::string Entry(char key, const char* text) {
  char s[100];
  snprintf(s, sizeof s, text, "five");  // only "&" has a %s
  std::string e = std::string("/") + key + "  " + s;
  return e.substr(0, e.find_last_not_of(' ') + 1);  // rows are read without trailing blanks
}

bool OnScreen(const std::string& entry, int* row = nullptr, int* col = nullptr) {
  for (int y = 1; y <= 25; y++) {
    std::string r = ConsoleRowText(y);
    size_t at = r.find(entry);
    if (at != std::string::npos) {
      if (row) *row = y;
      if (col) *col = static_cast<int>(at) + 1;
      return true;
    }
  }
  return false;
}

TEST_F(CommandMenuTest, ListsEveryCommandOfTheCommandTable) {
  AdvancedOn = 1;
  Keys("/?");
  RunLoop();
  EXPECT_EQ(Row(2), std::string(24, ' ') + "Zorvane Helper 1.2 Menu");
  int listed = 0;
  for (int k = 0; k < CommandCount; k++) {
    const CommandEntry& e = CommandTable[k];
    if (!e.menu_text) continue;
    int row = 0, col = 0;
    EXPECT_TRUE(OnScreen(Entry(e.key, e.menu_text), &row, &col)) << e.key;
    // a lower-case letter (and "&") starts the line, its partner stands at column 41; the
    // player scripts' "L" has a line of its own below the table
    bool left = e.key == '&' || e.key == 'L' || (e.key >= 'a' && e.key <= 'z');
    EXPECT_EQ(col, left ? 1 : 41) << e.key;
    EXPECT_GE(row, 4) << e.key;
    listed++;
  }
  EXPECT_EQ(listed, 36);
  std::string first = "/a  Display Adjacent sectors";
  first.resize(40, ' ');
  EXPECT_EQ(Row(4), first + "/A  Attack ship or fighters");
  EXPECT_EQ(Row(23).substr(0, 4), "/&  ");
}

TEST_F(CommandMenuTest, ColoursCycleThroughTheMenuColours) {
  AdvancedOn = 1;
  Keys("/?");
  RunLoop();
  struct Cell {
    int x, y, attr;
  } cells[] = {
      {1, 4, kBrightWhite},    // "/a"
      {5, 4, kBrightGreen},    // entry 1
      {45, 4, kBrightYellow},  // entry 2, "A"
      {5, 5, kBrightMagenta},  // entry 3, "b"
      {45, 5, kBrightBlue},    // entry 4, "B"
      {5, 6, kBrightCyan},     // entry 5, "c"
      {45, 6, kBrightWhite},   // entry 6, "C"
      {5, 7, kBrightRed},      // entry 7, "d"
      {45, 7, kBrightGreen},   // entry 8, "D"
      {25, 2, kBrightWhite},   // the title
  };
  for (const Cell& c : cells) EXPECT_EQ(ConsoleCellAt(c.x, c.y).attr, c.attr) << c.x << "," << c.y;
}

TEST_F(CommandMenuTest, WithoutAdvancedCommandsTheyAreHiddenButStillRun) {
  AdvancedOn = 0;
  Keys("/?");
  RunLoop();
  EXPECT_EQ(Row(3), std::string(25, ' ') + "(without advanced commands)");
  EXPECT_EQ(Row(5), "/a  Display Adjacent sectors");
  for (int k = 0; k < CommandCount; k++) {
    const CommandEntry& e = CommandTable[k];
    if (!e.menu_text) continue;
    bool advanced = strchr(kAdvanced, e.key) != nullptr;
    EXPECT_EQ(OnScreen(Entry(e.key, e.menu_text)), !advanced) << e.key;
  }
  Keys("/o");  // not listed, still runs
  RunLoop();
  EXPECT_EQ(Row(8), "Run Time Options:");
}

TEST_F(CommandMenuTest, HashTogglesOutTextThenShowsTheMenu) {
  for (int on : {1, 0}) {
    clrscr();
    Keys("/#");
    RunLoop();
    EXPECT_EQ(OutTextOn, on);
    EXPECT_TRUE(OnScreen("Zorvane Helper 1.2 Menu"));
  }
}

TEST_F(CommandMenuTest, SpecializedPromptTakesNumberAndTypeLetter) {
  struct Case {
    const char* keys;
    char sub;
    int depth;
  } cases[] = {
      {"/X2M", 'M', 3},
      {"/Xi", 'i', 1},
      {"/Xz3I", 'I', 4},  // not a type: asked again
      {"/X\x1b", 27, 1},
      {"/XR", 'R', 1},
      {"/XS", 'S', 1},
      // deeper than any route: nothing is paired, but the depth stays positive
      {"/X65535M", 'M', INT16_MAX},
      {"/X99999999999999999999M", 'M', INT16_MAX},
  };
  for (const Case& c : cases) {
    Depth = 0;
    PreCommand = 0;
    Keys(c.keys);
    RunLoop();
    EXPECT_EQ(SubCommand, c.sub) << c.keys;
    EXPECT_EQ(Depth, c.depth) << c.keys;
    EXPECT_EQ(PreCommand, c.sub == 27 ? 0 : 'X') << c.keys;  // ESC lists nothing
  }
}

TEST_F(CommandMenuTest, SpecializedPromptScreen) {
  Keys("/X");
  RunLoop();
  ASSERT_TRUE(ShotTaken());
  EXPECT_EQ(ShotRow(7),
            "Enter type as i, I, 1M, etc. where a leading number is the number of intervening");
  EXPECT_EQ(ShotAttr(1, 7), kBrightGreen);
  EXPECT_EQ(ShotRow(9), "The types are:");
  EXPECT_EQ(ShotAttr(1, 9), kBrightMagenta);
  const char* order = "xIMFsaifmbBe";
  for (int k = 0; k < 12; k++) {
    EXPECT_EQ(ShotRow(10 + k)[1], order[k]) << k;
    EXPECT_EQ(ShotAttr(2, 10 + k), kBrightCyan) << k;
  }
  EXPECT_EQ(ShotRow(10), " x - Standard pairs");
  EXPECT_EQ(ShotRow(21), " e - Class 7 and 2,3,4,8:  SSS - xxB");
  EXPECT_EQ(ShotRow(25), "Select trading pair type to display:");
  EXPECT_EQ(ShotAttr(1, 25), kBrightYellow);
}

// The graphics terminal's menus record each slot's letter; a click in the strip (from y 336,
// 16 pixels a row, the right column from x 312) turns back into a command and its sectors.
TEST_F(CommandMenuTest, ClickOnAMenuSlotSetsTheCommandAndItsSectors) {
  CurrSector = 9;
  struct Case {
    int type;
    const char* slots;
    int x, y;
    int16_t digits;
    int found;
    char command, sub;
    int input, dest, type_after;
  } cases[] = {
      {2, "adfiIOpuwxX&", 20, 336, 0, 1, 'a', 0, 9, 0, 2},  // empty readout: current sector
      {2, "adfiIOpuwxX&", 20, 336 + 16 * 3, 57, 1, 'i', 0, 57, 57, 2},
      {2, "adfiIOpuwxX&", 20, 336 + 16 * 2, 57, 1, 'f', 0, 9, 57, 2},  // "f" starts here
      {2, "adfiIOpuwxX&", 400, 336 + 16 * 5, 57, 1, '&', 0, 57, 57, 2},
      {2, "adfiIOpuwxX&", 312, 336, 2000, 1, 'p', 0, 9, 2000, 2},  // beyond the universe
      {4, "xsaifmIMFbBe", 400, 336 + 16, 12, 1, 'X', 'M', 12, 12, 4},
      {4, "xsaifmIMFbB&", 400, 336 + 16 * 5, 12, 1, '&', 0, 12, 12, 4},  // the next three
      {3, "bcDGkMnNoqr?", 400, 336 + 16 * 5, 0, 1, '?', 0, 9, 0, 0},     // "?" closes the menu
      {0, "adfiIOpuwxX&", 20, 336, 0, 0, 0, 0, 0, 0, 0},                 // no menu shown
      {2, "adfiIOpuwxX&", 20, 300, 0, 0, 0, 0, 0, 0, 2},                 // above the strip
  };
  for (const Case& c : cases) {
    memcpy(CmdsArray, c.slots, 12);
    CmdsType = static_cast<int16_t>(c.type);
    DigitsValue = c.digits;
    Command = SubCommand = 0;
    InputSector = DestSector = 0;
    strcpy(InputLine, "0");
    EXPECT_EQ(CmdsFind(c.x, c.y), c.found) << c.slots << " " << c.x << "," << c.y;
    EXPECT_EQ(Command, c.command) << c.slots << " " << c.x << "," << c.y;
    EXPECT_EQ(SubCommand, c.sub) << c.slots << " " << c.x << "," << c.y;
    EXPECT_EQ(InputSector, c.input) << c.slots << " " << c.x << "," << c.y;
    EXPECT_EQ(DestSector, c.dest) << c.slots << " " << c.x << "," << c.y;
    EXPECT_EQ(CmdsType, c.type_after) << c.slots << " " << c.x << "," << c.y;
    EXPECT_STREQ(InputLine, c.found ? "" : "0");
  }
  DigitsValue = 0;
}

// A menu button's page drawn in the strip: the chosen menu stays chosen while the strip clears
// for it, and its slots hold the page's letters in order.
TEST_F(CommandMenuTest, TheGraphicsMenuDrawsTheChosenPage) {
  GraphicsWindowOpen = [](std::string*) { return true; };  // the framebuffer is enough
  GraphicsMode();
  ASSERT_EQ(GuiModeOn, 1);
  struct {
    int type, advanced;
    const char* slots;
  } cases[] = {
      {2, 1, "adfiIOpuwxX&"},
      {2, 0, "adipuwx&"},
      {1, 0, "etT"},
      {3, 1, "bcDGkMnNoqr?"},
  };
  for (const auto& c : cases) {
    AdvancedOn = static_cast<int16_t>(c.advanced);
    memset(CmdsArray, 0, sizeof CmdsArray);
    CmdsType = static_cast<int16_t>(c.type);
    DisplayMenu();
    EXPECT_EQ(CmdsType, c.type) << c.slots;
    EXPECT_EQ(std::string(CmdsArray, strnlen(CmdsArray, sizeof CmdsArray)), c.slots);
  }
  TextMode();
}

// A type clicked in the graphics menu of pair types lists at once; the prompt is for typing.
TEST_F(CommandMenuTest, AClickedPairTypeListsWithoutThePrompt) {
  CmdsType = 4;
  Command = 'X';
  SubCommand = 'M';
  CmdsSwitch();
  ASSERT_TRUE(ShotTaken());
  for (int y = 1; y <= 25; y++)
    EXPECT_EQ(ShotRow(y).find("Select trading pair"), std::string::npos) << y << ShotRow(y);
}

}  // namespace
