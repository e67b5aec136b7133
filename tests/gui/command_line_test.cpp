// The command line in graphics mode: the prompt drawn on the strip's bottom row, the number
// typed rewritten in place and kept once in the strip's line; the commands that leave the
// window for the text screen and those that come back; the scroll-back paged from the window.
#include <cctype>
#include <cstring>
#include <string>

#include "comm/scrollback.h"
#include "core/cmdline.h"
#include "core/mainloop.h"
#include "db/settings.h"
#include "db/state.h"
#include "gui/terminal.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/mousedev.h"
#include "support/harness.h"

namespace {

int opens;
bool OpenOk(std::string*) {
  return ++opens > 0;
}

class GuiCommandLineTest : public HelperTest {
 protected:
  void SetUp() override {
    HelperTest::SetUp();
    opens = 0;
    GraphicsWindowOpen = OpenOk;
    CurrSector = 1;
    strcpy(Sectors[1].PortType, "emt");
    GraphicsMode();
    ASSERT_EQ(GuiModeOn, 1);
  }
  // A stored line without its colour sequences.
  static std::string Visible(const std::string& line) {
    std::string out;
    for (size_t i = 0; i < line.size(); i++) {
      if (line[i] != 27) {
        out += line[i];
        continue;
      }
      while (i + 1 < line.size() && !isalpha(static_cast<unsigned char>(line[i + 1]))) i++;
      i++;
    }
    return out;
  }
  // Pixels of the console cell (col, row) that differ from its glyph in its colours.
  static int CellMismatches(int col, int row) {
    const PsfFont* font = GraphicsConsoleFont();
    ConsoleCell c = ConsoleCellAt(col, row);
    const uint8_t* g = PsfGlyph(*font, c.ch);
    int fg = c.attr & 15, bg = (c.attr >> 4) & 7, bad = 0;
    for (int r = 0; r < 16; r++)
      for (int k = 0; k < 8; k++)
        bad += GraphicsPixel(0, 8 * (col - 1) + k, 16 * (row - 1) + r) !=
               ((g[r] & (0x80 >> k)) ? fg : bg);
    return bad;
  }
};

TEST_F(GuiCommandLineTest, PromptAndTypedCommandOnTheBottomRow) {
  AnsiOn = 1;
  CommandLine();
  GraphicsConsoleDraw();
  EXPECT_EQ(Row(29).substr(0, 11), "  Command: ");
  EXPECT_NE(Row(29).find("Current: 1 emt"), std::string::npos);
  for (int col = 3; col <= 10; col++) {
    EXPECT_EQ(ConsoleCellAt(col, 29).attr, 0x0E) << "bright yellow on black, column " << col;
    EXPECT_EQ(CellMismatches(col, 29), 0) << col;
  }
  // Digits typed, one taken back, the letter: the field is rewritten in place each time.
  Keys("/123\b4u");
  RunLoop();
  EXPECT_EQ(InputSector, 124);
  // The strip scrolled at the end of the command: its line is the one the row showed, each
  // digit once.
  std::string shown, stored;
  for (int row = 22; row <= 28; row++)
    if (Row(row).rfind("  Command: /", 0) == 0) shown = Row(row);
  for (char* line : CrtArea)
    if (Visible(line).rfind("Command: /", 0) == 0) stored = Visible(line);
  EXPECT_EQ(shown, "  Command: /124u");
  EXPECT_EQ(stored, "Command: /124u");
  EXPECT_EQ(Row(29).substr(0, 11), "  Command: ");
}

// Commands that need the text screen take it; those that give it back return to the window.
TEST_F(GuiCommandLineTest, CommandsThatSwitchScreens) {
  const struct {
    const char* keys;
    int16_t gui_after;
    int opens_after;
  } cases[] = {
      {"/o\r", 1, 2},    // the run time options, then back to the window
      {"/b\x1b", 1, 2},  // the notes
      {"/1a", 0, 1},     // the adjacent sectors stay on the text screen
      {"/N\x1b", 0, 1},  // so does the notation search
      {"/w", 1, 1},      // a report in the window
  };
  bool first = true;
  for (const auto& c : cases) {
    if (!first) {
      TearDown();
      SetUp();
    }
    first = false;
    Keys(c.keys);
    RunLoop();
    EXPECT_EQ(GuiModeOn, c.gui_after) << c.keys;
    EXPECT_EQ(opens, c.opens_after) << c.keys;
    EXPECT_EQ(CrtMax, c.gui_after ? 29 : 25) << c.keys;
  }
}

// A scroll key in the window goes to the text screen and pages the game's text there; a click
// brings the window back.
TEST_F(GuiCommandLineTest, ScrollBackPagedFromTheWindow) {
  std::string text;
  for (int i = 1; i <= 60; i++) text += "line " + std::to_string(i) + "\r\n";
  Feed(text);
  RunLoop();
  EXPECT_EQ(Row(28), "  line 60");
  ConsolePushExtended(kScanPgUp);
  RunLoop();
  EXPECT_EQ(GuiModeOn, 0);
  EXPECT_EQ(ScrollingOn, 1);
  EXPECT_EQ(ConsoleRows(), 25);
  // A page back from the live screen's top: 25 lines that end 25 before the last.
  for (int row = 1; row <= 25; row++)
    EXPECT_EQ(Row(row), "line " + std::to_string(row + 10)) << row;
  ConsolePushExtended(kScanPgDn);
  RunLoop();
  for (int row = 1; row <= 24; row++)
    EXPECT_EQ(Row(row), "line " + std::to_string(row + 35)) << row;
  ConsolePushExtended(kScanEnd);
  RunLoop();
  EXPECT_EQ(ScrollingOn, 0);
  EXPECT_EQ(Row(25), "line 60");
  MouseDevEvent(0, true, 100, 100);
  MouseDevEvent(0, false, 100, 100);
  MainLoopPass();
  EXPECT_EQ(GuiModeOn, 1);
  EXPECT_EQ(opens, 2);
}

}  // namespace
