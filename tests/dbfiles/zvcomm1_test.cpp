// LoadCFGdata, SaveCFGdata and BuildCFGdata against the disk: the example fallback, round
// trips, older versions, and the failures with their messages and exit codes.
#include "dbfiles/zvcomm1.h"

#include <sys/stat.h>

#include <cstring>

#include "db/settings.h"
#include "filetest.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/diskfile.h"
#include "platform/process.h"
#include "support/unprivileged.h"

namespace {

using ConfigFile = FileTest;

// Sets only some of the settings; all others keep what they held before the call, so a test that
// needs a known start must reset them itself.
void SomeSettings() {
  AnsiOn = 1;
  InstructionsOn = 0;
  Port = 2;
  Irq = 4;
  BugleNumber = 5;
  CaptureOn = 2;
  ScrollLength = 20000;
  CommLength = 32000;
  SaveCfgOtherOn = 3;
  CFGTime = 1111;
  strcpy(FileNames[0], "MYBBS.ZVH");
  strcpy(FileNames[1], "9LIVES.ZVH");
  // Starts at 2 because the first two names are set above. An empty name comes back from the file
  // as blanks, which is why the round trip looks for a space in FileNames[2][0].
  for (int k = 2; k < MaxDataFiles; k++) strcpy(FileNames[k], "");
  BaudRates[0] = 2400;
  // Copies the 15 characters without a terminator, so the rest of the notes stays as it was.
  memcpy(ConfigNotes, "  indented note", 15);
}

// The stale name and baud rate in entry 3 go in first: they can be gone afterwards only because
// the load clears the entries even when it returns 0.
TEST_F(ConfigFile, NoFileLeavesEmptyEntriesAndTheTimeOfCreation) {
  strcpy(FileNames[3], "OLD.ZVH");
  BaudRates[3] = 9600;
  EXPECT_EQ(LoadCFGdata(2), 0);
  for (int k = 0; k < MaxDataFiles; k++) {
    EXPECT_EQ(FileNames[k][0], 0);
    EXPECT_EQ(BaudRates[k], 0);
  }
  // A line of notes takes 81 bytes, 80 characters and a null, so the line with index 19 begins at
  // byte 1539 and must hold 80 blanks.
  EXPECT_EQ(std::string(ConfigNotes + 81 * 19, 81), std::string(80, ' ') + '\0');
  EXPECT_EQ(CFGTime, static_cast<int32_t>(ClockTime()));
}

TEST_F(ConfigFile, WrittenFileReadsBackAndWritesTheSameBytes) {
  SomeSettings();
  ASSERT_EQ(SaveCFGdata(), 1);
  const std::string first = ReadFile("ZVHELP.CFG");
  EXPECT_EQ(first.substr(0, 3), "19 ");
  // Without this reset the checks below would pass on the values still in memory, whatever the
  // load did.
  SettingsReset(false);
  ASSERT_EQ(LoadCFGdata(1), 1);
  EXPECT_EQ(ExampleFile, 0);
  EXPECT_EQ(Port, 2);
  EXPECT_EQ(Irq, 4);
  EXPECT_EQ(CFGTime, 1111);
  // Names are stored 12 characters wide and keep their padding when read: the 10 characters of
  // 9LIVES.ZVH come back with two blanks.
  EXPECT_STREQ(FileNames[1], "9LIVES.ZVH  ");
  EXPECT_EQ(FileNames[2][0], ' ');
  // The two leading blanks must survive, so the reader may not skip white space in front of the
  // notes.
  EXPECT_EQ(std::string(ConfigNotes, 15), "  indented note");
  ASSERT_EQ(SaveCFGdata(), 1);
  EXPECT_EQ(ReadFile("ZVHELP.CFG"), first);
}

TEST_F(ConfigFile, ACommunicationsBufferOfZeroReadsAs64000) {
  SomeSettings();
  CommLength = 0;
  SaveCFGdata();
  // A value that is neither 0 nor 64000 shows that the result comes from the load and is not left
  // over.
  CommLength = 5;
  LoadCFGdata(1);
  EXPECT_EQ(CommLength, 64000);
}

TEST_F(ConfigFile, VersionNineKeepsLaterSettingsAndIsWrittenBackAsNineteen) {
  std::string file = "9 1 1 0 0 1 0 1 1 1 555 0 2 4 0 0 2 1 1 1";
  std::string names = "OLD.ZVH";
  // Thirty names of 12 characters make 360. They follow the last number with no blank between, and
  // after them come thirty baud rates, each 6 characters wide.
  names.resize(360, ' ');
  file += names + "  300 ";
  for (int k = 1; k < 30; k++) file += "    0 ";
  file += std::string(1600, '.');
  WriteFile("ZVHELP.CFG", file);
  // A version 9 file does not carry these settings, so the values given here must outlive the
  // load. The exception is CommLength, whose 0 still becomes 64000.
  ScrollLength = 12345;
  CommLength = 0;
  SaveCfgOtherOn = 2;
  SlashChar = '#';
  ASSERT_EQ(LoadCFGdata(1), 1);
  EXPECT_EQ(Version, 9);
  EXPECT_EQ(BugleOn, 0);
  EXPECT_EQ(CaptureOn, 2);
  EXPECT_EQ(ClickOn, 1);
  EXPECT_EQ(BugleNumber, 4);
  EXPECT_EQ(ScrollLength, 12345);
  EXPECT_EQ(CommLength, 64000);
  EXPECT_EQ(SaveCfgOtherOn, 2);
  EXPECT_EQ(SlashChar, '#');
  EXPECT_EQ(BaudRates[0], 300);
  ASSERT_EQ(SaveCFGdata(), 1);
  const std::string again = ReadFile("ZVHELP.CFG");
  EXPECT_EQ(again.substr(0, 3), "19 ");
  // The kept values now stand in the file: 12345, 64000, the 2 of SaveCfgOtherOn and the # of
  // SlashChar, with the first name straight after the last digit.
  EXPECT_NE(again.find("12345 64000 0 0 0 2 0 0 0 0 0 0 0 # 0 0 0OLD.ZVH"), std::string::npos);
}

TEST_F(ConfigFile, TheExampleIsReadWhenThereIsNoConfigurationAndNeverWritten) {
  SomeSettings();
  SaveCFGdata();
  // Renaming the saved file leaves the example as the only configuration in the folder, with known
  // contents.
  ASSERT_EQ(rename("ZVHELP.CFG", "EXAMPLE.CFG"), 0);
  const std::string example = ReadFile("EXAMPLE.CFG");
  SettingsReset(false);
  EXPECT_EQ(LoadCFGdata(1), 0);  // the setup program does not fall back
  SettingsReset(false);
  ASSERT_EQ(LoadCFGdata(2), 1);
  EXPECT_EQ(ExampleFile, 1);
  EXPECT_EQ(Port, 2);
  BugleNumber = 6;
  // The save reports success though nothing reaches the disk: while the example is in use, the new
  // BugleNumber lives in memory only.
  EXPECT_EQ(SaveCFGdata(), 1);
  EXPECT_FALSE(FileExists("ZVHELP.CFG"));
  EXPECT_EQ(ReadFile("EXAMPLE.CFG"), example);
}

TEST_F(ConfigFile, AFailedSaveIsReportedAndTheSessionGoesOn) {
  ASSERT_EQ(mkdir("ZVHELP.CFG", 0755), 0);  // rename cannot replace a directory
  SomeSettings();
  EXPECT_EQ(SaveCFGdata(), 0);
  EXPECT_TRUE(ScreenHas("Unable to save configuration file ZVHELP.CFG: Is a directory"));
  struct stat st;
  ASSERT_EQ(stat("ZVHELP.CFG", &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST_F(ConfigFile, InAFolderThatTakesNoNewFileTheConfigurationIsRewrittenInPlace) {
  SomeSettings();
  ASSERT_EQ(SaveCFGdata(), 1);
  const std::string bytes = ReadFile("ZVHELP.CFG");
  // The unprivileged user has to pass through this folder to reach ro.
  ASSERT_EQ(chmod(".", 0755), 0);
  ASSERT_EQ(mkdir("ro", 0755), 0);
  WriteFile("ro/ZVHELP.CFG", "19 old");
  ASSERT_TRUE(GiveToUnprivileged("ro/ZVHELP.CFG"));
  ASSERT_EQ(chmod("ro", 0555), 0);
  // The 9 tells a failed chdir from the 0 or 1 that SaveCFGdata returns. The folder's mode of 0555
  // rules out a new file beside the old one, so success means that the existing file was written
  // over.
  EXPECT_EQ(RunUnprivileged([] { return chdir("ro") == 0 ? SaveCFGdata() : 9; }), 1);
  ASSERT_EQ(chmod("ro", 0755), 0);
  EXPECT_EQ(ReadFile("ro/ZVHELP.CFG"), bytes);
}

using ConfigFileDeathTest = FileTest;

TEST_F(ConfigFileDeathTest, RefusedFilesEndTheProgramWithTheirMessageAndStayAsTheyWere) {
  // Port is the sixth number. The second case stops after five, so Port is missing; the third has
  // 9 in that place, which is out of range.
  struct Case {
    const char* file;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"ZVHELP.CFG", "20 1 1 0 1 1 0 0 1 1",
       "Configuration file has been converted to newer release. Press any key to exit."},
      {"ZVHELP.CFG", "19 1 1 0 1",
       "Configuration file ZVHELP.CFG is damaged: the number for Port is missing."},
      {"EXAMPLE.CFG", "19 1 1 0 1 9 0",
       "Configuration file EXAMPLE.CFG is damaged: Port 9 is outside 0 to 3."},
      {"ZVHELP.CFG", "garbage",
       "Configuration file ZVHELP.CFG is damaged: it does not begin with a version number."},
  };
  for (const Case& k : cases) {
    WriteFile(k.file, k.bytes);
    // The key has to be waiting before the load starts, since the message for a newer release asks
    // for one before the program exits.
    ConsolePushKeys(" ");
    EXPECT_EXIT(LoadCFGdata(2), ::testing::ExitedWithCode(1), k.message) << k.file;
    EXPECT_EQ(ReadFile(k.file), k.bytes);
    // The example is read only when ZVHELP.CFG is absent, so a file left from one case would hide
    // the next.
    remove(k.file);
  }
}

TEST_F(ConfigFileDeathTest, AnUnreadableFileIsNotTakenForAMissingOne) {
  // A directory under that name exists but cannot be read. Taken for a missing file, it would send
  // LoadCFGdata(2) on to the example.
  ASSERT_EQ(mkdir("ZVHELP.CFG", 0755), 0);
  EXPECT_EXIT(LoadCFGdata(2), ::testing::ExitedWithCode(1),
              "Configuration file ZVHELP.CFG cannot be read: Is a directory");
}

TEST_F(ConfigFileDeathTest, TheSetupProgramIsLookedForBesideTheHelper) {
  std::string dir, name;
  SplitProgramPath(ProcessSelfPath().c_str(), &dir, &name);
  // Started through a link of another name elsewhere: the folder and the name handed over are
  // both the program's own. The test backend records the replacement and fails it, as a
  // missing program would.
  EXPECT_EXIT(BuildCFGdata("/usr/games/zvh"), ::testing::ExitedWithCode(1),
              "Execl error: .*\n" + dir + "/zvhsetup  " + name + "\n");
}

// A path without a slash gives the current folder, and a slash at the very start gives "/" and not
// an empty folder. Dots in the name play no part.
TEST(ProgramPath, SplitsAtTheLastSlash) {
  struct Case {
    const char* path;
    const char* dir;
    const char* name;
  } cases[] = {
      {"/usr/bin/zvhelp", "/usr/bin", "zvhelp"},
      {"zvhelp", ".", "zvhelp"},
      {"./zvhelp", ".", "zvhelp"},
      {"/zvhelp", "/", "zvhelp"},
      {"build/zv.help", "build", "zv.help"},
  };
  for (const Case& k : cases) {
    std::string dir, name;
    SplitProgramPath(k.path, &dir, &name);
    EXPECT_EQ(dir, k.dir) << k.path;
    EXPECT_EQ(name, k.name) << k.path;
  }
}

}  // namespace
