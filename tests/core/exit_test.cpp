// The helper's ends: the exit code of a failed final save, the orderly end after a signal, a
// hang-up or a lost line from the main loop or from inside a wait that does not give up, and the
// last words that stay readable after the end.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>

#include "comm/async.h"
#include "comm/stream.h"
#include "core/exitcode.h"
#include "core/mainloop.h"
#include "db/settings.h"
#include "db/state.h"
#include "platform/console.h"
#include "platform/line.h"
#include "platform/waitinput.h"
#include "support/harness.h"
#include "support/scratch_dir.h"

namespace {

class ExitTest : public HelperTest {
 protected:
  void SetUp() override {
    HelperTest::SetUp();
    ASSERT_TRUE(scratch.Ok());
    strcpy(PathName, "./GAME.ZVH");
    ExampleFile = 0;
    WaitSetAbandonExit(AbandonExit);
  }
  ScratchDir scratch;
};

// Each case runs in a child process; what it leaves on disk is checked afterwards.
TEST_F(ExitTest, FailedFinalSaveGivesItsOwnExitCode) {
  struct Case {
    const char* name;
    bool data_fails, cfg_fails;
    int code;
  } cases[] = {
      {"both saved", false, false, 0},
      {"no data file chosen yet", false, false, 0},
      {"data file not saved", true, false, kExitSaveFailed},
      {"configuration not saved", false, true, kExitSaveFailed},
  };
  for (const Case& c : cases) {
    if (c.data_fails) strcpy(PathName, "./no/GAME.ZVH");
    if (strcmp(c.name, "no data file chosen yet") == 0) PathName[0] = 0;
    unlink("ZVHELP.CFG");
    if (c.cfg_fails) mkdir("ZVHELP.CFG", 0755);  // a folder cannot be replaced by the file
    const char* expect = c.data_fails  ? "Unable to save data file"
                         : c.cfg_fails ? "Unable to save"
                         : PathName[0] ? "Database being saved"
                                       : "";
    EXPECT_EXIT((AllowExit(), ExitCode()), ::testing::ExitedWithCode(c.code), expect) << c.name;
    rmdir("ZVHELP.CFG");
    strcpy(PathName, "./GAME.ZVH");
  }
}

// The practice game could not write its save when the helper ended it: its words are among the
// helper's last, one line each, whatever bytes came with them.
TEST_F(ExitTest, WhatThePracticeGameSaidIsAmongTheLastMessages) {
  LinePracticeSaid() = "zvgame: cannot save the game to ./GAME.game: Permission denied\n\x01\n";
  EXPECT_EXIT((AllowExit(), ExitCode()), ::testing::ExitedWithCode(0),
              "cannot save the game to \\./GAME\\.game: Permission denied\n");
  LinePracticeSaid().clear();
}

TEST_F(ExitTest, EveryAbandonEndsInOrderFromTheMainLoop) {
  struct Case {
    const char* name;
    void (*cause)(ScriptLine*);
    const char* says;
  } cases[] = {
      {"signal", [](ScriptLine*) { WaitAbandonSignal(); }, "The helper was told to end"},
      {"hang-up", [](ScriptLine*) { WaitAbandonHangup(); }, "Database being saved"},
      {"line gone", [](ScriptLine* l) { l->HangUp(); }, "The game's line has closed"},
  };
  for (const Case& c : cases) {
    unlink("GAME.ZVH");
    EXPECT_EXIT(
        {
          AllowExit();
          SpaceOn = 1;  // a pending stop must not skip the save
          c.cause(line);
          MainLoop();
        },
        ::testing::ExitedWithCode(0), c.says)
        << c.name;
    EXPECT_TRUE(ScratchDir::Has("GAME.ZVH")) << c.name;
  }
}

TEST_F(ExitTest, TheLineIsGoneOnlyOnceItsLastBytesAreRead) {
  Feed("Sector   : 12 in uncharted space\r\n");
  line->HangUp();
  EXPECT_EQ(WaitAbandon(), Abandon::None);
  EXPECT_EXIT((AllowExit(), MainLoop()), ::testing::ExitedWithCode(0), "line has closed");
  std::ifstream f("GAME.ZVH", std::ios::binary);
  ASSERT_TRUE(f.good());
}

TEST_F(ExitTest, AWaitThatIgnoresEscEndsTheProgramSoonAfter) {
  EXPECT_EXIT(
      {
        AllowExit();
        WaitAbandonSignal();
        for (;;) {  // a routine that goes on after every ESC
          if (kbhit()) getch();
          WaitInput(10);
        }
      },
      ::testing::ExitedWithCode(0), "told to end");
  EXPECT_TRUE(ScratchDir::Has("GAME.ZVH"));
}

TEST_F(ExitTest, AnAbandonIsEscToEveryKeyPollAheadOfTypedKeys) {
  Keys("/w");
  WaitAbandonHangup();
  EXPECT_EQ(kbhit(), 1);
  EXPECT_EQ(getch(), 27);
  EXPECT_EQ(WaitFor("never"), 0);
  EXPECT_EQ(ConsoleKeysQueued(), 2u);
}

TEST_F(ExitTest, KeysTypedWhileASequenceStallsStayQueued) {
  struct Case {
    const char* keys;
    size_t left;
  } cases[] = {{"ab", 2},
               {"a\x1b"
                "b",
                2},
               {"", 0}};
  for (const Case& c : cases) {
    Feed("\x1b[2");
    Keys(c.keys);
    char ch;
    AsyncReceive(&ch);  // gives up the stalled sequence
    EXPECT_EQ(ConsoleKeysQueued(), c.left) << c.keys;
    if (c.left) {
      EXPECT_EQ(getch(), 'a');
    }
    while (ConsoleKeysQueued()) getch();
  }
}

}  // namespace
