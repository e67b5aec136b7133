// Text-mode terminal output, the screen-mode switches, and the click poll.
#include <string>

#include "gui/mouse.h"
#include "gui/terminal.h"
#include "platform/console.h"
#include "platform/mousedev.h"
#include "support/harness.h"

namespace {

using TerminalTest = HelperTest;

TEST_F(TerminalTest, PrintfWritesPercentSignsAsTheyAre) {
  Printf("100% done %d\n");
  Puts("next");
  EXPECT_EQ(Row(1), "100% done %d");
  EXPECT_EQ(Row(2), "next");
  Printff("%d sectors", 42);
  EXPECT_EQ(Row(3), "42 sectors");
}

TEST_F(TerminalTest, ModeSwitchesWithoutAGraphicsScreen) {
  GuiActive = 0;
  GraphicsMode();
  EXPECT_EQ(GuiModeOn, 0);
  EXPECT_EQ(CrtMax, 25);
  TextMode();
  EXPECT_EQ(OldGuiMode, 0);
  RestoreMode();
  EXPECT_EQ(GuiModeOn, 0);
}

TEST_F(TerminalTest, GraphicsInitFailsAndTheGuiStaysOff) {
  Keys("  ");
  EXPECT_EQ(GraphicsInit(), 0);
  EXPECT_EQ(GuiActive, 0);
  EXPECT_EQ(Row(1), "graphic error: Graphics display not available/nPress any key to continue.Unable");
  EXPECT_EQ(Row(3), "Press any key to return.");
}

TEST_F(TerminalTest, ClickIsAReleaseAndTheLeftButtonWins) {
  EXPECT_EQ(ButtonClick(), 0);
  MouseDevEvent(0, true, 10, 10);
  EXPECT_EQ(ButtonClick(), 0);  // held, not released
  MouseDevEvent(0, false, 10, 10);
  MouseDevEvent(0, true, 30, 40);
  MouseDevEvent(0, false, 30, 40);
  EXPECT_EQ(ButtonClick(), 1);  // two releases, one click at the last one
  EXPECT_EQ(MouseX, 30);
  EXPECT_EQ(MouseY, 40);
  EXPECT_EQ(ButtonClick(), 0);
  MouseDevEvent(1, true, 50, 60);
  MouseDevEvent(1, false, 50, 60);
  MouseDevEvent(0, true, 70, 80);
  MouseDevEvent(0, false, 70, 80);
  EXPECT_EQ(ButtonClick(), 1);
  EXPECT_EQ(MouseX, 70);
  EXPECT_EQ(ButtonClick(), 1);  // the right release stayed counted
  EXPECT_EQ(MouseX, 50);
  EXPECT_EQ(MouseY, 60);
}

}  // namespace
