// The slash command line and the keyboard branch of the main loop.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "comm/async.h"
#include "core/cmdline.h"
#include "core/triggers.h"
#include "db/settings.h"
#include "db/state.h"
#include "gui/terminal.h"
#include "platform/console.h"
#include "platform/mousedev.h"
#include "platform/process.h"
#include "support/harness.h"

namespace {

using CommandLineTest = HelperTest;

TEST_F(CommandLineTest, NumbersAndCommaGiveInputAndDestination) {
  CurrSector = 100;
  struct Case {
    const char* keys;
    char command;
    int input, dest;
  } cases[] = {
      {"/12w", 'w', 12, 12},  {"/w", 'w', 100, 100},       {"/45d", 'd', 100, 45},
      {"/3,45d", 'd', 3, 45}, {"/5000w", 'w', 1000, 1000}, {"/E", 'E', 0, 0},
      {"/I", 'I', 0, 0},      {"/0A", 'A', 100, 100},      {"/V", 'V', 0, 0},
  };
  for (const Case& c : cases) {
    Keys(c.keys);
    RunLoop();
    EXPECT_EQ(Command, c.command) << c.keys;
    EXPECT_EQ(InputSector, c.input) << c.keys;
    EXPECT_EQ(DestSector, c.dest) << c.keys;
  }
  EXPECT_EQ(Sent(), "");
}

// A number of any length is the last sector once it passes NumSectors: never a wrapped value.
TEST_F(CommandLineTest, NumbersBeyondTheUniverseGiveTheLastSector) {
  CurrSector = 100;
  struct Case {
    const char* keys;
    int input, dest;
  } cases[] = {
      {"/1000w", 1000, 1000},
      {"/1001w", 1000, 1000},
      {"/32768w", 1000, 1000},
      {"/65537w", 1000, 1000},
      {"/3000000000w", 1000, 1000},
      {"/4294967295w", 1000, 1000},
      {"/4294967297w", 1000, 1000},
      {"/99999999999999999999w", 1000, 1000},
      {"/999999999999999999999999999999999999999999999999999999999999999999999999w", 1000, 1000},
      {"/12:99999999999w", 12, 12},
      {"/5,4294967297d", 5, 1000},
      {"/4294967297,3d", 1000, 3},
      {"/4294967297d", 100, 1000},
  };
  for (const Case& c : cases) {
    Keys(c.keys);
    RunLoop();
    EXPECT_EQ(Command, c.keys[strlen(c.keys) - 1]) << c.keys;  // a colon is part of the number
    EXPECT_EQ(InputSector, c.input) << c.keys;
    EXPECT_EQ(DestSector, c.dest) << c.keys;
  }
}

// "a" without a number goes on with the sector whose display was cut off; any other sector
// number, and the same number typed again after another, starts afresh.
TEST_F(CommandLineTest, AdjacentDisplayContinuesOnlyForTheSameSector) {
  CurrSector = 100;
  LastSector = 50;
  ContWarp = 3;
  Keys("/7w");
  RunLoop();
  EXPECT_EQ(ContWarp, 0);
  ContWarp = 3;
  Keys("/7w");
  RunLoop();
  EXPECT_EQ(ContWarp, 3);
  LastSector = 50;
  Keys("/a");
  RunLoop();
  EXPECT_EQ(InputSector, 50);
  ContWarp = 0;
  Keys("/a");
  RunLoop();
  EXPECT_EQ(InputSector, 100);
}

// Only a lone "0" turns a letter into its marking dialog; "05" is sector 5.
TEST_F(CommandLineTest, ALeadingZeroIsNotTheMarkingDialog) {
  Keys("/05S7\r");
  RunLoop();
  EXPECT_EQ(Sent(), "7\r");
  EXPECT_EQ(Sectors[7].Switch2 & SafeSw, 0);
  line->ClearSent();
  Keys("/0S7\r");
  RunLoop();
  EXPECT_EQ(Sent(), "");
  EXPECT_NE(Sectors[7].Switch2 & SafeSw, 0);
}

TEST_F(CommandLineTest, FinishSectorStandsInBeforeAnySectorIsKnown) {
  CurrSector = 0;
  FinishSector = 77;
  Keys("/w");
  RunLoop();
  EXPECT_EQ(InputSector, 77);
}

TEST_F(CommandLineTest, PromptRedrawnAfterReportsNotAfterGameCommands) {
  strcpy(Sectors[1].PortType, "emt");
  CurrSector = 1;
  Keys("/w");
  RunLoop();
  EXPECT_EQ(Row(25).substr(0, 9), "Command: ");
  for (const char* keys : {"/g", "/e"}) {
    clrscr();
    Keys(keys);
    RunLoop();
    EXPECT_EQ(Row(25), "") << keys;
  }
}

TEST_F(CommandLineTest, BackspaceOnAnEmptyNumberCancels) {
  Keys("/\b");
  RunLoop();
  EXPECT_EQ(Command, 1);
  EXPECT_EQ(Sent(), "");
}

TEST_F(CommandLineTest, DoubleSlashAndSlashInTheGamesEditors) {
  Keys("//");
  RunLoop();
  EXPECT_EQ(Sent(), "/");
  SendSlashOn = 1;
  Keys("/");
  RunLoop();
  EXPECT_EQ(Sent(), "//");
  // Another command character is no slash the editor needs: it still opens the command line.
  SlashChar = '*';
  Keys("*7w");
  RunLoop();
  EXPECT_EQ(Sent(), "//");
  EXPECT_EQ(Command, 'w');
  EXPECT_EQ(InputSector, 7);
}

TEST_F(CommandLineTest, KeysGoToTheGameExceptEscSpaceAndScrollKeys) {
  Keys("n12\r");
  RunLoop();
  EXPECT_EQ(Sent(), "n12\r");
  line->ClearSent();
  AutoGotoOn = AutoExploreOn = 1;
  Keys("\x1b");
  RunLoop();
  EXPECT_EQ(AutoGotoOn + AutoExploreOn, 0);
  Keys("\x1b");
  RunLoop();
  AutoLaunchOn = 1;
  Keys(" ");
  RunLoop();
  EXPECT_EQ(SpaceOn, 1);
  EXPECT_EQ(Sent(), "");
  ConsolePushExtended(kScanF3);
  RunLoop();
  EXPECT_EQ(Sent(), "=");
  ConsolePushExtended(kScanPgUp);
  RunLoop();
  EXPECT_EQ(Sent(), "=");
}

TEST_F(CommandLineTest, ClickInTextModeOpensTheCommandLine) {
  CurrSector = 1;
  strcpy(Sectors[1].PortType, "emt");
  ComputerOn = 1;
  Feed("Command? ");
  MouseDevEvent(0, true, 80, 80);
  MouseDevEvent(0, false, 80, 80);
  RunLoop();
  EXPECT_EQ(Sent(), "Q");
  EXPECT_EQ(ComputerOn, 0);
  EXPECT_EQ(GuiModeOn, 0);
  EXPECT_EQ(Row(25).substr(0, 9), "Command: ");
}

TEST_F(CommandLineTest, WithoutAGraphicsDisplayTheClickedCommandLineReadsACommand) {
  CurrSector = 100;
  MouseDevEvent(0, true, 80, 80);
  MouseDevEvent(0, false, 80, 80);
  Keys("12w");
  RunLoop();
  EXPECT_EQ(GuiModeOn, 0);
  EXPECT_EQ(Sent(), "") << "the keys are the command's, not the game's";
  EXPECT_EQ(Command, 'w');
  EXPECT_EQ(InputSector, 12);
  // ESC leaves the line; the next key is the game's again.
  MouseDevEvent(0, false, 80, 80);
  Keys("\x1b");
  RunLoop();
  Keys("x");
  RunLoop();
  EXPECT_EQ(Sent(), "x");
}

// Without a graphics display the click's command line is typed: the keys after it are the
// command, not keys for the game; the next click does the same.
TEST_F(CommandLineTest, ClickWithoutAWindowReadsTheCommand) {
  CurrSector = 1;
  strcpy(Sectors[1].PortType, "emt");
  strcpy(Sectors[12].PortType, "emt");
  for (const char* keys : {"12w", "3,5d"}) {
    Keys(keys);
    MouseDevEvent(0, true, 80, 80);
    MouseDevEvent(0, false, 80, 80);
    RunLoop();
    EXPECT_EQ(GuiModeOn, 0);
    EXPECT_EQ(Command, keys[strlen(keys) - 1]) << keys;
  }
  EXPECT_EQ(InputSector, 3);
  EXPECT_EQ(DestSector, 5);
  EXPECT_EQ(Sent(), "");
  EXPECT_EQ(Row(25).substr(0, 9), "Command: ");
}

TEST_F(CommandLineTest, QuitEndsWithCodeZero) {
  char dir[] = "/tmp/zvh-quit-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  EXPECT_EXIT(
      {
        if (chdir(dir) != 0) abort();  // the files saved at the end land there
        strcpy(PathName, "./GAME.ZVH");
        AllowExit();
        Keys("/q");
        RunLoop();
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(system((std::string("rm -rf ") + dir).c_str()), 0);
}

}  // namespace

// /D runs the player's own shell, whatever a DOS-minded COMSPEC says, and names the word that
// shell ends with.
TEST_F(CommandLineTest, TheShellIsTheUsersAndExitIsTypedInItsOwnWord) {
  struct Case {
    const char* shell;  // SHELL; null: unset
    const char* run;
  } cases[] = {{"/bin/zsh", "/bin/zsh"}, {nullptr, "/bin/sh"}, {"", "/bin/sh"}};
  const char* old_shell = getenv("SHELL");
  const std::string kept = old_shell ? old_shell : "";
  setenv("COMSPEC", "C:\\COMMAND.COM", 1);
  for (const Case& c : cases) {
    if (c.shell)
      setenv("SHELL", c.shell, 1);
    else
      unsetenv("SHELL");
    ProcessClearCalls();
    Keys("/D");
    RunLoop();
    ASSERT_EQ(ProcessCalls().size(), 1u) << c.run;
    EXPECT_EQ(ProcessCalls()[0].what, "shell");
    EXPECT_EQ(ProcessCalls()[0].path, c.run);
    bool said = false;
    for (int y = 1; y <= 25; y++) said = said || Row(y).find("Type exit to return...") == 0;
    EXPECT_TRUE(said) << c.run;
  }
  unsetenv("COMSPEC");
  if (old_shell) setenv("SHELL", kept.c_str(), 1);
}
