// LoadData, SaveData, SaveData1 and ZeroData against the disk: round trips, what loading
// derives, older versions, the refusals with their messages and exit codes, and a save killed
// half way.
#include "dbfiles/datafile.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <random>

#include "db/settings.h"
#include "filetest.h"
#include "platform/diskfile.h"
#include "platform/waitinput.h"
#include "support/unprivileged.h"

namespace {

using DataFile = FileTest;

TEST_F(DataFile, ZeroDataIsTwoThousandSectorsNeverSeen) {
  Sessions = 9;  // of the file used before
  ZeroData();
  EXPECT_EQ(NumSectors, 2000);
  EXPECT_EQ(NumNoteLines, 60);
  // Index 0, the first sector, one in the middle and the last: the loop inside must reach both
  // ends of the range.
  for (int s : {0, 1, 1000, 2000}) {
    EXPECT_STREQ(Sectors[s].PortType, "une");
    EXPECT_STREQ(Sectors[s].Notation, "   ");
    EXPECT_STREQ(Sectors[s].Percentage, "   ");
    EXPECT_EQ(Sectora[s].WarpTo[0], 0);
  }
  EXPECT_EQ(Sessions, 0);
  EXPECT_NE(BBSTime, 0);
  EXPECT_TRUE(ScreenHas("Database initialize to empty"));
}

TEST_F(DataFile, AThousandSectorFileHasItsDocumentedSize) {
  MakeUniverse(1000);
  strcpy(PathName, "./K.ZVH");
  ASSERT_EQ(SaveData1(), 1);
  const std::string bytes = ReadFile("./K.ZVH");
  // The header is text of varying length, so the size is counted from the marker that ends it. The
  // 25 bytes include the marker itself; then come 1000 sectors of 45 bytes and 40 note lines of
  // 80.
  const size_t header = bytes.find('\xFF');
  EXPECT_EQ(bytes.size(), header + 25 + 45000 + 3200);
}

TEST_F(DataFile, ASavedFileLoadsAndSavesToTheSameBytes) {
  MakeUniverse(1000);
  strcpy(PathName, "./RT.ZVH");
  SaveCfgOtherOn = 2;
  ASSERT_EQ(SaveData(), 1);
  EXPECT_TRUE(ScreenHas("Database being saved to disk file.  Please wait."));
  const std::string first = ReadFile("./RT.ZVH");

  // Clears the state, so that the values checked after loading can only come from the file.
  StateReset();
  ASSERT_EQ(LoadData(), 1);
  EXPECT_EQ(NumSectors, 1000);
  // The stored sector comes back as FinishSector, while CurrSector stays 0 until the game shows
  // where the ship is.
  EXPECT_EQ(FinishSector, 3);
  EXPECT_EQ(CurrSector, 0);  // taken from the game, not the file
  EXPECT_EQ(SaveBbsOtherOn, 2);
  EXPECT_EQ(Sessions, 7);
  EXPECT_STREQ(CurrProduct, "Min");
  EXPECT_EQ(Sectors[3].Switch, ExploredSw | BustedSw | AccessedSw | DrainedSw);
  EXPECT_EQ(Sectors[2].Switch2, SearchedSw | SafeSw | MillionSw);
  EXPECT_EQ(Sectora[3].Quantities[0], 1500);
  EXPECT_EQ(std::string(DataBaseNotes[0], 37), "   first note line begins with blanks");
  // CurrSector is still 0 here, so the save stores FinishSector, 3, in its place. Without that the
  // first number would differ and the bytes would not match.
  ASSERT_EQ(SaveData1(), 1);
  EXPECT_EQ(ReadFile("./RT.ZVH"), first);
}

// Every setting the data file keeps comes back as it was saved, each with its own value, so a
// field stored in the place of another shows.
TEST_F(DataFile, EverySettingOfTheFileComesBackInItsOwnPlace) {
  // Pointer and name go together so that a failure says which setting was stored in the wrong
  // place.
  struct Short {
    int16_t* field;
    const char* name;
  } shorts[] = {
      {&BottomPanelShowing, "BottomPanelShowing"},
      {&ShipClass, "ShipClass"},
      {&LastProbedSector, "LastProbedSector"},
      {&DeployMode, "DeployMode"},
      {&CurrTurns, "CurrTurns"},
      {&ScannerClass, "ScannerClass"},
      {&RunDay, "RunDay"},
      {&TurnBase, "TurnBase"},
      {&CurrTime, "CurrTime"},
      {&CurrHolds, "CurrHolds"},
      {&ProbeOn, "ProbeOn"},
      {&TransWarpOn, "TransWarpOn"},
      {&HoloScanOn, "HoloScanOn"},
      {&DensityScanOn, "DensityScanOn"},
      {&CrtSpeed, "CrtSpeed"},
      {&DeployNumbFighters, "DeployNumbFighters"},
      {&DeployType, "DeployType"},
      {&Mines, "Mines"},
      {&Disruptors, "Disruptors"},
      {&Shields, "Shields"},
      {&Eprobes, "Eprobes"},
      {&IssueCommands, "IssueCommands"},
      {&HaltTurn, "HaltTurn"},
      {&HaltCycle, "HaltCycle"},
      {&GHopsOn, "GHopsOn"},
      {&ExploreScanningOn, "ExploreScanningOn"},
      {&DeployFighters, "DeployFighters"},
      {&TradeAlongOn, "TradeAlongOn"},
      {&DensityThreshold, "DensityThreshold"},
      {&EHoloStopOn, "EHoloStopOn"},
      {&GHoloScanOn, "GHoloScanOn"},
      {&AttackFighters, "AttackFighters"},
  };
  struct Long {
    int32_t* field;
    const char* name;
  } longs[] = {{&Credits, "Credits"},       {&Fighters, "Fighters"},
               {&Experience, "Experience"}, {&Disposition, "Disposition"},
               {&CurrEnergy, "CurrEnergy"}, {&Sessions, "Sessions"}};
  MakeUniverse(40);
  strcpy(PathName, "./ALL.ZVH");
  // The 32 short settings get 1 to 32 and the long ones 100033 to 100038, too large for 16 bits,
  // so a value cut short shows as well. BottomPanelShowing must stay first: it gets 1, and a value
  // above 2 would load as 0.
  int16_t value = 1;  // the fields of narrow range first
  for (const Short& f : shorts) *f.field = value++;
  for (const Long& f : longs) *f.field = 100000 + value++;
  CurrTypes = 4;
  // Above 32767, so it comes back wrong if it is read as a signed 16-bit number.
  MinQuantity = 40000;
  ASSERT_EQ(SaveData1(), 1);
  StateReset();
  // -1 is none of the saved values, so a setting that loading passes over is found.
  for (const Short& f : shorts) *f.field = -1;
  for (const Long& f : longs) *f.field = -1;
  ASSERT_EQ(LoadData(), 1);
  // The count starts again and runs through the tables in the same order, which gives each field
  // the number it was saved with.
  value = 1;
  for (const Short& f : shorts) EXPECT_EQ(*f.field, value++) << f.name;
  for (const Long& f : longs) EXPECT_EQ(*f.field, 100000 + value++) << f.name;
  EXPECT_EQ(CurrTypes, 4);
  EXPECT_EQ(MinQuantity, 40000);
}

TEST_F(DataFile, ABottomPanelOutsideTheThreePanelButtonsLoadsAsTheDefault) {
  // The value picks one of three buttons by index; a damaged or foreign file must not pick
  // another.
  struct Case {
    int16_t stored, loaded;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}, {32767, 0}, {-32768, 0}};
  for (const Case& c : cases) {
    MakeUniverse(40);
    strcpy(PathName, "./BP.ZVH");
    BottomPanelShowing = c.stored;
    ASSERT_EQ(SaveData1(), 1);
    StateReset();
    // A value that no case expects: it shows that loading sets the field even when the stored
    // number is refused.
    BottomPanelShowing = 99;
    ASSERT_EQ(LoadData(), 1);
    EXPECT_EQ(BottomPanelShowing, c.loaded) << "stored " << c.stored;
  }
}

TEST_F(DataFile, ANegativeScrollSpeedLoadsAsNoPause) {
  // The speed button keeps it in 0..32767; a negative one from a damaged file would make each
  // scroll of the strip wait for weeks.
  struct Case {
    int16_t stored, loaded;
  } cases[] = {{0, 0}, {8, 8}, {32767, 32767}, {-1, 0}, {-32768, 0}};
  for (const Case& c : cases) {
    MakeUniverse(40);
    strcpy(PathName, "./SPEED.ZVH");
    CrtSpeed = c.stored;
    ASSERT_EQ(SaveData1(), 1);
    StateReset();
    CrtSpeed = 99;
    ASSERT_EQ(LoadData(), 1);
    EXPECT_EQ(CrtSpeed, c.loaded) << "stored " << c.stored;
  }
}

TEST_F(DataFile, LoadingDerivesExploredMapsTheOldClassNineAndDropsSessionBits) {
  // With SubExploredOn 0, sectors 1 and 4 come back marked as explored although sector 1 was saved
  // without the bit. With 1 the mark stays off. Sector 5, never seen, gets no mark either way.
  for (int sub : {0, 1}) {
    MakeUniverse(10);
    strcpy(PathName, "./D.ZVH");
    Sectors[1].Switch &= ~ExploredSw;  // seen, but not marked explored
    strcpy(Sectors[4].PortType, "999");
    // These four bits belong to a running session; they are set before the save and must be gone
    // after the load.
    Sectors[2].Switch2 |= VisitedSw | PrintedSw | ProcessedSw | OfflineSw;
    SubExploredOn = static_cast<int16_t>(sub);
    ASSERT_EQ(SaveData1(), 1);
    StateReset();
    ASSERT_EQ(LoadData(), 1);
    EXPECT_EQ((Sectors[1].Switch & ExploredSw) != 0, sub == 0) << sub;
    EXPECT_EQ((Sectors[4].Switch & ExploredSw) != 0, sub == 0) << sub;
    EXPECT_EQ(Sectors[5].Switch & ExploredSw, 0);  // never seen
    EXPECT_STREQ(Sectors[4].PortType, "C09");
    EXPECT_EQ(Sectors[2].Switch2, SearchedSw | SafeSw | MillionSw);
    for (int s = 1; s <= NumSectors; s++) EXPECT_EQ(Sectors[s].Switch2 & VisitedSw, 0);
  }
}

TEST_F(DataFile, BeforeTheShipIsSeenTheLastSessionsSectorIsStored) {
  MakeUniverse(10);
  strcpy(PathName, "./F.ZVH");
  CurrSector = 0;
  FinishSector = 7;
  SubExploredOn = 5;
  ASSERT_EQ(SaveData1(), 1);
  // Saving changes the state in memory too: CurrSector takes over FinishSector, and a
  // SubExploredOn of 5 goes back to 0.
  EXPECT_EQ(CurrSector, 7);
  EXPECT_EQ(SubExploredOn, 0);
  EXPECT_EQ(ReadFile("./F.ZVH").substr(0, 9), "ZVH 43 7 ");
}

TEST_F(DataFile, NoSaveWhileARoutineIsAskedToStop) {
  MakeUniverse(10);
  strcpy(PathName, "./S.ZVH");
  SpaceOn = 1;
  // The result is 1 although nothing was written, so a caller cannot take it as proof that the
  // file exists.
  EXPECT_EQ(SaveData(), 1);
  EXPECT_FALSE(FileExists("./S.ZVH"));
}

TEST_F(DataFile, AFailedSaveIsReportedAndReplacesNothing) {
  MakeUniverse(10);
  strcpy(PathName, "./nodir/X.ZVH");
  AnsiOn = 1;
  EXPECT_EQ(SaveData1(), 0);
  EXPECT_TRUE(ScreenHas("Unable to save data file ./nodir/X.ZVH: No such file or directory"));

  // A folder in the file's place makes the last step of the save fail. The result is 0 and the
  // folder stays.
  ASSERT_EQ(mkdir("DIR.ZVH", 0755), 0);
  strcpy(PathName, "./DIR.ZVH");
  EXPECT_EQ(SaveData1(), 0);
  struct stat st;
  ASSERT_EQ(stat("DIR.ZVH", &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
}

// A data file kept elsewhere behind a link, and one in a folder that takes no new file (the
// save then runs as a user who may write the file but not the folder).
TEST_F(DataFile, ALinkedFileAndOneInAFolderThatTakesNoNewFileAreSaved) {
  MakeUniverse(50);
  strcpy(PathName, "./PLAIN.ZVH");
  ASSERT_EQ(SaveData1(), 1);
  const std::string bytes = ReadFile("./PLAIN.ZVH");

  ASSERT_EQ(mkdir("store", 0755), 0);
  // The old contents show whether the save reached the file behind the link. Replacing the link
  // itself would leave them here and turn L.ZVH into a plain file.
  WriteFile("store/L.ZVH", "old");
  ASSERT_EQ(symlink("store/L.ZVH", "L.ZVH"), 0);
  strcpy(PathName, "./L.ZVH");
  EXPECT_EQ(SaveData1(), 1);
  struct stat st;
  ASSERT_EQ(lstat("L.ZVH", &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ReadFile("store/L.ZVH"), bytes);

  // The other user needs to pass through the test's own folder to reach the file.
  ASSERT_EQ(chmod(".", 0755), 0);
  ASSERT_EQ(mkdir("ro", 0755), 0);
  WriteFile("ro/R.ZVH", "old");
  ASSERT_TRUE(GiveToUnprivileged("ro/R.ZVH"));
  // Without write permission on the folder no temporary file can be made beside the data file, so
  // the save has to write into the existing one.
  ASSERT_EQ(chmod("ro", 0555), 0);
  strcpy(PathName, "./ro/R.ZVH");
  // Root is not held back by permission bits, so the save runs as another user, in a way that
  // hands back its result.
  EXPECT_EQ(RunUnprivileged([] { return SaveData1(); }), 1);
  ASSERT_EQ(chmod("ro", 0755), 0);
  EXPECT_EQ(ReadFile("ro/R.ZVH"), bytes);
}

// Version 38 of a three-sector universe, written the way that release wrote it.
std::string Version38File() {
  std::string s =
      "ZVH 38 2 0 800000000 4 100 0 0 0 0 3 10 2 5 100 0 3 0 1 7 Min 20 0 0 0 0 0 0 1 0 2 0 "
      "50 0 0 0 0 1 100 -20 0 0 0 0 0 999 0 0 0 0 0 0 0 0 0 0 0 ";
  // The lengths are given because a zero byte would otherwise end the string. The lanes are 16-bit
  // numbers with the low byte first: 1, 2, 3 and 0.
  s += std::string("\xFF\0\0\0\0", 5) + std::string("\x01\0\x02\0\x03\0\x00\0", 8);
  // A record has 35 bytes here against 45 in version 43. The ten missing ones lie before the
  // warps: the first warp is at byte 21, and at 31 in the newer record. q0 and w0 are the low
  // bytes of the first quantity and the first warp.
  auto record = [](const char* port, char q0, char w0) {
    return std::string(port, 3) + "AB " + std::string("\0\x0F\0\0\0\0", 6) + "50%" + q0 +
           std::string(5, '\0') + w0 + std::string(13, '\0');
  };
  s += record("BBS", 9, 2) + record("une", 0, 3) + record("999", 0, 1);
  return s + std::string(20 * 80, 'z');
}

TEST_F(DataFile, AVersion38FileLoadsAndIsWrittenBackAsVersion43) {
  WriteFile("./OLD.ZVH", Version38File());
  strcpy(PathName, "./OLD.ZVH");
  // Values for groups that version 38 does not have; the checks below expect them untouched.
  CurrEnergy = 777;
  LaneList[4] = 5;
  Devices[1] = 1;
  ASSERT_EQ(LoadData(), 1);
  EXPECT_EQ(Version, 38);
  EXPECT_EQ(NumSectors, 3);
  EXPECT_EQ(CurrEnergy, 777);  // the file has no energy group
  EXPECT_EQ(LaneList[2], 3);
  EXPECT_EQ(LaneList[4], 5);  // nor the last landmarks
  EXPECT_EQ(Devices[1], 1);   // nor the devices
  EXPECT_STREQ(Sectors[1].PortType, "BBS");
  EXPECT_STREQ(Sectors[3].PortType, "C09");
  EXPECT_EQ(Sectors[1].Switch2, SearchedSw | SafeSw | MillionSw | ThousandSw);
  EXPECT_EQ(Sectora[1].Quantities[0], 9);
  // The old record holds three quantities; the others must be 0 and not whatever the memory held.
  for (int i = 3; i < MaxTypes; i++) EXPECT_EQ(Sectora[1].Quantities[i], 0);
  ASSERT_EQ(SaveData1(), 1);
  const std::string again = ReadFile("./OLD.ZVH");
  EXPECT_EQ(again.substr(0, 7), "ZVH 43 ");
  // The three records have grown from 105 to 135 bytes, while the notes keep their 20 lines.
  EXPECT_EQ(again.size(), again.find('\xFF') + 25 + 3 * 45 + 1600);
}

using DataFileDeathTest = FileTest;

// What an older file does not hold stays as the session had it.
TEST_F(DataFile, AnOlderFileLeavesWhatItDoesNotHold) {
  for (int v = DataOldestVersion; v <= DataVersion; v++) {
    StateReset();
    strcpy(PathName, "./OLD.ZVH");
    WriteFile("./OLD.ZVH", OldDataFile(v));
    // Set before each load, because the reset would leave zeros that do not show whether a value
    // was kept. Energy is in the file from version 42, the later lanes from 40 and the devices
    // from 43.
    CurrEnergy = 12345;
    LaneList[5] = 99;
    Devices[1] = 1;
    ASSERT_EQ(LoadData(), 1) << v;
    EXPECT_EQ(CurrEnergy, v >= 42 ? 777 : 12345) << v;
    EXPECT_EQ(LaneList[3], 4) << v;
    EXPECT_EQ(LaneList[5], v >= 40 ? 6 : 99) << v;
    EXPECT_EQ(Devices[0], v >= 43 ? 1 : 0) << v;
    EXPECT_EQ(Devices[1], v >= 43 ? 0 : 1) << v;
    EXPECT_STREQ(Sectors[2].PortType, "C09") << v;
    EXPECT_EQ(FinishSector, 3) << v;
    FreeMemory();
  }
}

TEST_F(DataFileDeathTest, RefusedFilesEndTheProgramWithTheirMessageAndStayAsTheyWere) {
  MakeUniverse(10);
  strcpy(PathName, "./GOOD.ZVH");
  ASSERT_EQ(SaveData1(), 1);
  std::string good = ReadFile("./GOOD.ZVH");
  std::string bad_warp = good;
  // From the marker, 25 bytes lead to the first record, four records of 45 to that of sector 5,
  // and 31 to its first warp. The universe has 10 sectors, so 11 is the first number out of range.
  bad_warp[good.find('\xFF') + 25 + 45 * 4 + 31] = 11;  // sector 5's first warp
  struct Case {
    std::string bytes;
    int code;
    // The message is matched as a regular expression, which is why the parentheses around 38 are
    // escaped.
    const char* message;
  } cases[] = {
      {"XYZ 43 ", 1, "Data file is not a Zorvane Helper file.  Press any key to exit."},
      {"ZVH 44 ", 1, "Data file has been converted to newer release. Press any key to exit."},
      {"ZVH 37 ", 1, "Data file ./T.ZVH is of version 37, older than this release reads \\(38\\)"},
      {good.substr(0, good.size() - 100), 1,
       "Data file ./T.ZVH is damaged: the file ends in the notes.  Press any key to exit."},
      {bad_warp, 3, "Bad warp to number 11 for sector 5.  Press any key to exit program."},
  };
  strcpy(PathName, "./T.ZVH");
  for (const Case& k : cases) {
    WriteFile("./T.ZVH", k.bytes);
    EXPECT_EXIT(LoadData(), ::testing::ExitedWithCode(k.code), k.message);
    // The load ran in a child process, but on the same disk, so this sees any change it made
    // before it ended.
    EXPECT_EQ(ReadFile("./T.ZVH"), k.bytes);
  }
}

// An abandon older than the time given to unwind takes the orderly end, save included, from the
// refusal's wait for its key: that save must find no half-read universe to write over the file.
void SaveAndEnd(Abandon) {
  SaveData1();
  _exit(7);
}

TEST_F(DataFileDeathTest, AnEndAtTheRefusalsKeySavesNothingOverTheFile) {
  MakeUniverse(10);
  strcpy(PathName, "./GOOD.ZVH");
  ASSERT_EQ(SaveData1(), 1);
  std::string bytes = ReadFile("./GOOD.ZVH");
  bytes[bytes.find('\xFF') + 25 + 45 * 4 + 31] = 11;  // sector 5's first warp
  FreeMemory();
  strcpy(PathName, "./T.ZVH");
  WriteFile("./T.ZVH", bytes);
  EXPECT_EXIT(
      {
        WaitSetAbandonExit(SaveAndEnd);
        WaitAbandonHangup();
        usleep(600 * 1000);
        LoadData();
      },
      ::testing::ExitedWithCode(7), "");
  EXPECT_EQ(ReadFile("./T.ZVH"), bytes);
}

TEST_F(DataFileDeathTest, AnUnreadableFileIsNotTakenForAMissingOne) {
  ASSERT_EQ(mkdir("DIR.ZVH", 0755), 0);
  strcpy(PathName, "./DIR.ZVH");
  // A missing file leads to a new, empty one, so any other failure to read must end the program,
  // or a file that is there could be replaced by an empty one.
  EXPECT_EXIT(LoadData(), ::testing::ExitedWithCode(1),
              "Data file ./DIR.ZVH cannot be read: Is a directory");
}

// A child saves two universes by turns until it is killed at a random moment; whatever is on
// the disk then is one of the two files, whole.
TEST_F(DataFile, AKilledSaveLeavesTheOldOrTheNewFileWhole) {
  strcpy(PathName, "./BIG.ZVH");
  std::string versions[2];
  for (int v = 0; v < 2; v++) {
    MakeUniverse(32767);
    Sessions = v;
    for (int s = 1; s <= NumSectors; s++) Sectora[s].WarpTo[0] = static_cast<int16_t>(s - v);
    ASSERT_EQ(SaveData1(), 1);
    versions[v] = ReadFile("./BIG.ZVH");
  }
  ASSERT_NE(versions[0], versions[1]);
  std::mt19937 random(12345);
  for (int round = 0; round < 12; round++) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int n = 0;; n++) {
        Sessions = n & 1;
        for (int s = 1; s <= NumSectors; s++) {
          Sectora[s].WarpTo[0] = static_cast<int16_t>(s - (n & 1));
        }
        SaveData1();
      }
    }
    usleep(std::uniform_int_distribution<int>(1000, 60000)(random));
    kill(child, SIGKILL);
    int status;
    waitpid(child, &status, 0);
    const std::string now = ReadFile("./BIG.ZVH");
    EXPECT_TRUE(now == versions[0] || now == versions[1]) << "round " << round;
  }
  // What a killed save left behind goes with the next one.
  ASSERT_EQ(SaveData1(), 1);
  for (const auto& e : std::filesystem::directory_iterator("."))
    EXPECT_EQ(e.path().filename().string().rfind("BIG.ZVH.tmp", 0), std::string::npos) << e.path();
}

}  // namespace
