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
  // The GUI off: GraphicsMode changes nothing, the screen included.
  GuiActive = 0;
  Printf("kept\n");
  OldGuiMode = 1;
  GraphicsMode();
  EXPECT_EQ(GuiModeOn, 0);
  EXPECT_EQ(OldGuiMode, 1) << "no switch was made";
  EXPECT_EQ(Row(1), "kept");
  // TextMode in text mode keeps the screen, sets the text bounds and ends the window states.
  CrtMax = 29;
  WinMax = 19;
  WinModeOn = MapOn = ListOn = 1;
  TextMode();
  EXPECT_EQ(Row(1), "kept");
  EXPECT_EQ(CrtMax, 25);
  EXPECT_EQ(WinMax, 23);
  EXPECT_EQ(OldGuiMode, 0);
  EXPECT_EQ(WinModeOn + MapOn + ListOn, 0);
  // Back to a graphics screen that cannot be entered: the text screen stays.
  OldGuiMode = 1;
  RestoreMode();
  EXPECT_EQ(GuiModeOn, 0);
  EXPECT_EQ(Row(1), "kept");
  // The GUI allowed but no window: the text screen stays as it is, with the reason below.
  GuiActive = 1;
  GraphicsMode();
  EXPECT_EQ(GuiModeOn, 0);
  EXPECT_EQ(GuiActive, 0);
  EXPECT_EQ(ConsoleRows(), 25);
  EXPECT_EQ(Row(1), "kept");
  EXPECT_NE(Row(2), "");
  EXPECT_EQ(CrtMax, 25);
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

// The driver's start: with a pointer, it is shown (and reported from the terminal); without
// one, the player is told and a key is waited for.
TEST_F(TerminalTest, MouseinitShowsThePointerOrSaysThereIsNone) {
  MouseDevSetPresent(true);
  MouseDevReset();
  ASSERT_EQ(MouseDevShown(), 0);
  EXPECT_NE(Mouseinit(0), nullptr);
  EXPECT_EQ(MouseDevShown(), 1);
  EXPECT_TRUE(theMouse->exists);
  EXPECT_EQ(theMouse->nButtons, 2);

  MouseDevSetPresent(false);
  ConsolePushKey('x');
  EXPECT_EQ(Mouseinit(0), nullptr);
  EXPECT_EQ(Row(1), "Mouse not active.  Press any key to continue.");
  EXPECT_EQ(ConsoleKeysQueued(), 0u) << "the key was waited for";
}

}  // namespace
