// GetBbsData: the data file from the command line or the menu, creating a new one, the capture
// file, and the ways the menu ends the program or goes to the setup program.
#include <sys/stat.h>

#include <cstring>

#include "comm/capture.h"
#include "db/settings.h"
#include "dbfiles/datafile.h"
#include "dbfiles/zvcomm1.h"
#include "filetest.h"
#include "platform/console.h"
#include "platform/diskfile.h"
#include "platform/waitinput.h"

namespace {

// Entries 1, 3 and 16 of the list are in use, at indexes 0, 2 and 15. Only MYBBS.ZVH exists on
// disk, with 30 sectors, and the state is reset after saving it, so a test that sees 30 sectors
// got them from the file.
class BbsMenu : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    // Twelve blanks mark an unused entry; used names are padded to the same width.
    for (auto& name : FileNames) strcpy(name, "            ");
    strcpy(FileNames[0], "MYBBS.ZVH   ");
    strcpy(FileNames[2], "NEW.ZVH     ");
    strcpy(FileNames[15], "SIXTEEN.ZVH ");
    BaudRates[0] = 9600;
    MakeUniverse(30);
    strcpy(PathName, "./MYBBS.ZVH");
    SaveData1();
    StateReset();
    clrscr();
  }
};

TEST_F(BbsMenu, TheCommandLineNumberLoadsThatFile) {
  // With EnterBaudOn set the rate comes from the entry's place in BaudRates; without it Baud ends
  // as 0.
  EnterBaudOn = 1;
  GetBbsData(1, "zvhelp");
  EXPECT_EQ(FileNum, 1);
  EXPECT_STREQ(PathName, "./MYBBS.ZVH");
  EXPECT_EQ(NumSectors, 30);
  EXPECT_EQ(Baud, 9600);
  EXPECT_EQ(CaptureFile, nullptr);
  EnterBaudOn = 0;
  GetBbsData(1, "zvhelp");
  EXPECT_EQ(Baud, 0);
}

TEST_F(BbsMenu, TheCaptureFileFollowsCaptureOn) {
  CaptureOn = 1;
  GetBbsData(1, "zvhelp");
  EXPECT_STREQ(CapPath, "./CAPTURE.TXT");
  EXPECT_NE(CaptureFile, nullptr);
  EXPECT_TRUE(FileExists("./CAPTURE.TXT"));
  CaptureClose();
  // Mode 2 names the capture file after the data file, where mode 1 uses one fixed name.
  CaptureOn = 2;
  GetBbsData(1, "zvhelp");
  EXPECT_STREQ(CapPath, "./MYBBS.CAP");
  EXPECT_TRUE(FileExists("./MYBBS.CAP"));
}

TEST_F(BbsMenu, AnUnusedNumberShowsTheMenu) {
  // The keys are queued first because the menu reads them inside the call. Entry 2 is blank, so
  // the menu appears and takes the 1.
  ConsolePushKeys("1\r");
  GetBbsData(2, "zvhelp");
  EXPECT_EQ(ConsoleRowText(1).find("Zorvane Helper"), 23u);
  EXPECT_NE(ConsoleRowText(2).find("Release 1.2"), std::string::npos);
  // Fifteen entries fill a column: 1 is on row 7, 15 on row 21 (7 + 14), and 16 starts the right
  // half on row 7 again.
  const std::string row7 = ConsoleRowText(7);
  EXPECT_EQ(row7.substr(0, 25), "          1  MYBBS.ZVH   ");  // number at column 10
  EXPECT_EQ(row7.substr(52), "16  SIXTEEN.ZVH");               // and at column 53
  EXPECT_EQ(ConsoleRowText(21).substr(0, 14), "         15   ");
  EXPECT_EQ(ConsoleRowText(23), "Enter number (1-30) of data filename to use for this game.");
  EXPECT_STREQ(PathName, "./MYBBS.ZVH");
}

TEST_F(BbsMenu, ANumberOfAnUnusedEntryIsAskedAgain) {
  // 2 is blank and 31 is past the last entry, so both are asked again. An empty queue at the end
  // shows that all three answers were read.
  ConsolePushKeys("2\r31\r1\r");
  GetBbsData(0, "zvhelp");
  EXPECT_EQ(FileNum, 1);
  EXPECT_EQ(ConsoleKeysQueued(), 0u);
}

TEST_F(BbsMenu, ANewFileIsCreatedEmptyWithoutACaptureFile) {
  CaptureOn = 1;
  GetBbsData(3, "zvhelp");
  EXPECT_EQ(NumSectors, 2000);
  EXPECT_TRUE(FileExists("./NEW.ZVH"));
  EXPECT_EQ(CaptureFile, nullptr);
  EXPECT_FALSE(FileExists("./CAPTURE.TXT"));
  EXPECT_TRUE(ScreenHas("Database being saved to disk file."));
}

using BbsMenuDeathTest = BbsMenu;

// EXPECT_EXIT runs the call in a child process, so the exit ends the child and the test can check
// its code and its error output.
TEST_F(BbsMenuDeathTest, EscAtTheMenuEndsTheProgram) {
  ConsolePushKeys("\x1b");
  EXPECT_EXIT(GetBbsData(0, "zvhelp"), ::testing::ExitedWithCode(1), "");
}

// Ctrl-C is a key in the raw terminal; at the menu it ends the program, as Esc does, and never
// counts as the Enter that starts the setup program. A signal ends it saying so.
TEST_F(BbsMenuDeathTest, CtrlCAndSignalsAtTheMenuEndTheProgramSayingWhy) {
  ConsolePushKeys("\x03");
  EXPECT_EXIT(GetBbsData(0, "zvhelp"), ::testing::ExitedWithCode(1),
              "^zvhelp: ended with Ctrl-C at the data file menu.\n$");
  ConsolePushKeys("2\x03");
  EXPECT_EXIT(GetBbsData(0, "zvhelp"), ::testing::ExitedWithCode(1), "Ctrl-C");
  EXPECT_EXIT(
      {
        WaitAbandonSignal();
        GetBbsData(0, "zvhelp");
      },
      ::testing::ExitedWithCode(1),
      "^zvhelp: ended by a signal at the data file menu; no file was changed.\n$");
}

TEST_F(BbsMenuDeathTest, EnterAtTheMenuStartsTheSetupProgram) {
  ConsolePushKeys("\r");
  // The test backend fails the replacement, so the hand-over reports it: the setup program
  // is to start this program's own file again.
  std::string dir, name;
  SelfProgramPath("/somewhere/zvhelp", &dir, &name);
  EXPECT_EXIT(GetBbsData(0, "/somewhere/zvhelp"), ::testing::ExitedWithCode(1),
              dir + "/zvhsetup  " + name);
}

TEST_F(BbsMenuDeathTest, AFileThatCannotBeCreatedEndsTheProgram) {
  strcpy(FileNames[4], "nodir/A.ZVH ");
  EXPECT_EXIT(GetBbsData(5, "zvhelp"), ::testing::ExitedWithCode(1),
              "Unable to open file for output.  Try another filename.");
}

TEST_F(BbsMenuDeathTest, ACaptureFileThatCannotBeCreatedEndsTheProgram) {
  // A folder of that name cannot be opened for writing, whatever rights the user has.
  ASSERT_EQ(mkdir("CAPTURE.TXT", 0755), 0);
  CaptureOn = 1;
  EXPECT_EXIT(GetBbsData(1, "zvhelp"), ::testing::ExitedWithCode(1),
              "Unable to open capture file.");
}

}  // namespace
