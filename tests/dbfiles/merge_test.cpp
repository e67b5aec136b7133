// The merge of another player's data file and its undo: which sectors change and how, and the
// files that are refused before anything changes.
#include "dbfiles/merge.h"

#include <sys/stat.h>

#include <cstring>

#include "db/settings.h"
#include "dbfiles/datafile.h"
#include "filetest.h"
#include "nav/nav.h"
#include "platform/console.h"

namespace {

using Merge = FileTest;

// The other player's file: sector 5 seen as "BBS" with warps 5->6, 9 and a one-way marker -12;
// sector 1 seen differently; sector 7 unseen with warps 7, 8; sector 8 seen with a robbery;
// sector 10 a class 10 port.
void OtherPlayersFile(const char* path, int sectors) {
  MakeUniverse(sectors);
  strcpy(Sectors[1].PortType, "SSS");
  Sectora[1].WarpTo[0] = 9;
  strcpy(Sectors[5].PortType, "BBS");
  strcpy(Sectors[5].Percentage, "77%");
  Sectora[5].Quantities[1] = 300;
  Sectora[5].WarpTo[0] = 6;
  Sectora[5].WarpTo[1] = 9;
  Sectora[5].WarpTo[6] = -12;
  Sectora[7].WarpTo[0] = 7;
  Sectora[7].WarpTo[1] = 8;
  strcpy(Sectors[8].PortType, "emt");
  strcpy(Sectors[10].PortType, "C10");
  Sectors[8].RobDay = 20;
  Sectors[8].Switch |= DrainedSw;
  strcpy(PathName, path);
  ASSERT_EQ(SaveData1(), 1);
  FreeMemory();
}

void OwnUniverse() {
  MakeUniverse(20);
  Sectora[7].WarpTo[0] = 8;
  strcpy(Sectors[8].PortType, "BSB");
  Sectors[8].RobDay = 10;
}

void MergeFile(const std::string& typed) {
  InputLine[0] = 0;
  ConsolePushKeys(typed + "\r");
  MergeData();
}

TEST_F(Merge, UnseenSectorsComeInMarkedAndSeenOnesStay) {
  OtherPlayersFile("./OTHER.ZVH", 20);
  OwnUniverse();
  MergeFile("OTHER");
  EXPECT_TRUE(ScreenHas("2 sectors have had warp to and port information added."));

  EXPECT_STREQ(Sectors[1].PortType, "BBS");  // seen by both: the player's own data
  EXPECT_EQ(Sectora[1].WarpTo[0], 2);
  EXPECT_EQ(Sectors[1].Switch & MergedSw, 0);

  EXPECT_STREQ(Sectors[5].PortType, "BBS");
  EXPECT_EQ(Sectors[5].Switch & (MergedSw | ExploredSw), MergedSw | ExploredSw);
  EXPECT_STREQ(Sectors[5].Percentage, "77%");
  EXPECT_EQ(Sectora[5].Quantities[1], 300);
  const int16_t warps[MaxWarps] = {6, 9, 0, 0, 0, 0, 0};
  EXPECT_EQ(memcmp(Sectora[5].WarpTo, warps, sizeof warps), 0);

  EXPECT_STREQ(Sectors[7].PortType, "une");  // seen by neither: the warps are joined
  EXPECT_EQ(Sectora[7].WarpTo[0], 8);
  EXPECT_EQ(Sectora[7].WarpTo[1], 7);
  EXPECT_EQ(Sectora[7].WarpTo[2], 0);
  EXPECT_EQ(Sectors[7].Switch & MergedSw, 0);

  EXPECT_STREQ(Sectors[8].PortType, "BSB");  // a newer robbery there brings its drained mark
  EXPECT_NE(Sectors[8].Switch & DrainedSw, 0);
  EXPECT_EQ(Sectors[8].Switch & MergedSw, 0);

  // The other file's sectors 2 and 3 were seen by this player too; 4 and 6 by neither.
  EXPECT_STREQ(Sectors[4].PortType, "une");
}

TEST_F(Merge, MergingTheSameFileAgainAddsNothing) {
  OtherPlayersFile("./OTHER.ZVH", 20);
  OwnUniverse();
  MergeFile("OTHER.ZVH");
  clrscr();
  MergeFile("./OTHER.ZVH");
  EXPECT_TRUE(ScreenHas("0 sectors have had warp to and port information added."));
}

TEST_F(Merge, UndoTakesTheMergedSectorsBack) {
  OtherPlayersFile("./OTHER.ZVH", 20);
  OwnUniverse();
  MergeFile("OTHER");
  clrscr();
  strcpy(InputLine, "0");
  MergeData();
  EXPECT_TRUE(ScreenHas("2 sectors have had warp to and port information removed."));
  for (int s : {1, 5}) {
    EXPECT_STREQ(Sectors[s].PortType, s == 1 ? "BBS" : "une") << s;
    EXPECT_EQ(Sectors[s].Switch & MergedSw, 0) << s;
  }
  EXPECT_EQ(Sectors[5].Switch & ExploredSw, 0);
  EXPECT_EQ(Sectora[5].WarpTo[0], 0);
  EXPECT_STREQ(Sectors[5].Percentage, "77%");  // kept, as the quantities are
  EXPECT_EQ(Sectora[5].Quantities[1], 300);
}

TEST_F(Merge, OneWayMarksFollowTheMergeAndItsUndo) {
  OtherPlayersFile("./OTHER.ZVH", 20);
  OwnUniverse();
  InitOneWays();
  ASSERT_EQ(CheckOneWay(5, 6), 0);
  MergeFile("OTHER");
  InitOneWays();
  EXPECT_EQ(CheckOneWay(5, 6), 1) << "the merged warp 5 -> 6 has no warp back";
  strcpy(InputLine, "0");
  MergeData();
  InitOneWays();
  EXPECT_EQ(CheckOneWay(5, 6), 0) << "gone with the undo";
}

DataImage UnseenOther(int sectors) {
  DataImage other;
  other.h.NumSectors = static_cast<int16_t>(sectors);
  other.sectors.assign(sectors + 1, SECTORS{});
  other.sectora.assign(sectors + 1, SECTORA{});
  for (auto& s : other.sectors) {
    strcpy(s.PortType, "une");
    strcpy(s.Notation, "   ");
    strcpy(s.Percentage, "   ");
  }
  return other;
}

// The drained mark follows the newer robbery only, whichever way it points.
TEST_F(Merge, TheDrainedMarkFollowsOnlyANewerRobbery) {
  struct Case {
    int16_t own_day, other_day;
    bool own_drained, other_drained, drained;
  } cases[] = {
      {10, 20, false, true, true}, {10, 20, true, false, false}, {20, 20, false, true, false},
      {20, 20, true, false, true}, {30, 20, false, true, false}, {30, 20, true, false, true},
  };
  for (const Case& k : cases) {
    MakeUniverse(20);
    Sectors[3].RobDay = k.own_day;
    Sectors[3].Switch = static_cast<uint8_t>(ExploredSw | (k.own_drained ? DrainedSw : 0));
    DataImage other = UnseenOther(20);
    strcpy(other.sectors[3].PortType, "SSB");
    other.sectors[3].RobDay = k.other_day;
    other.sectors[3].Switch = static_cast<uint8_t>(k.other_drained ? DrainedSw : 0);
    MergeApply(other);
    EXPECT_EQ((Sectors[3].Switch & DrainedSw) != 0, k.drained)
        << k.own_day << " " << k.other_day << " " << k.own_drained;
    EXPECT_EQ(Sectors[3].RobDay, k.own_day);
    EXPECT_NE(Sectors[3].Switch & ExploredSw, 0);
    FreeMemory();
  }
}

// A merged sector takes the other player's port, stock and warps, never the notation, which is
// this player's own note.
TEST_F(Merge, AMergedSectorKeepsItsOwnNotationAndTakesAllSevenWarps) {
  MakeUniverse(20);
  strcpy(Sectors[9].Notation, "me ");
  DataImage other = UnseenOther(20);
  strcpy(other.sectors[9].PortType, "BSS");
  strcpy(other.sectors[9].Notation, "OTH");
  strcpy(other.sectors[9].Percentage, "64%");
  for (int i = 0; i < MaxWarps; i++) other.sectora[9].WarpTo[i] = static_cast<int16_t>(11 + i);
  for (int i = 0; i < MaxWarps; i++) other.sectora[12].WarpTo[i] = static_cast<int16_t>(1 + i);
  MergeResult r = MergeApply(other);
  EXPECT_EQ(r.count, 1);
  EXPECT_STREQ(Sectors[9].Notation, "me ");
  EXPECT_STREQ(Sectors[9].Percentage, "64%");
  EXPECT_EQ(Sectora[9].WarpTo[6], 17);
  EXPECT_EQ(Sectora[12].WarpTo[6], 7);  // joined into an unseen sector, the last one too
}

TEST_F(Merge, AFullWarpListDropsWhatDoesNotFit) {
  MakeUniverse(20);
  for (int i = 0; i < MaxWarps; i++) Sectora[9].WarpTo[i] = static_cast<int16_t>(10 + i);
  DataImage other;
  other.h.NumSectors = 20;
  other.sectors.assign(21, SECTORS{});
  other.sectora.assign(21, SECTORA{});
  for (auto& s : other.sectors) strcpy(s.PortType, "une");
  other.sectora[9].WarpTo[0] = 2;
  other.sectora[9].WarpTo[1] = 12;
  MergeResult r = MergeApply(other);
  EXPECT_EQ(r.count, 0);
  EXPECT_EQ(Sectora[9].WarpTo[0], 10);
  EXPECT_EQ(Sectora[9].WarpTo[6], 16);
}

TEST_F(Merge, AWarpBeyondTheUniverseStopsTheMergeThere) {
  MakeUniverse(20);
  DataImage other;
  other.h.NumSectors = 20;
  other.sectors.assign(21, SECTORS{});
  other.sectora.assign(21, SECTORA{});
  for (auto& s : other.sectors) strcpy(s.PortType, "emt");
  other.sectora[6].WarpTo[3] = 21;
  other.sectora[7].WarpTo[0] = -300;  // a marker, whatever its size, is dropped
  MergeResult r = MergeApply(other);
  EXPECT_TRUE(r.bad_warp);
  EXPECT_EQ(r.warp, 21);
  EXPECT_EQ(r.sector, 6);
  EXPECT_EQ(r.count, 2);  // sectors 4 and 5
  EXPECT_STREQ(Sectors[5].PortType, "emt");
  EXPECT_STREQ(Sectors[6].PortType, "une");

  // Through the command, the message waits for a key and no count is shown.
  FreeMemory();
  MakeUniverse(20);
  other.sectora[6].WarpTo[3] = 0;
  other.sectora[9].WarpTo[0] = 99;
  DataHeaderFromSession(&other.h);
  std::string bytes;
  DataSerialise(other.h, other.sectors.data(), other.sectora.data(), DataBaseNotes[0], &bytes);
  WriteFile("./W.ZVH", bytes);
  MergeFile("W");
  EXPECT_TRUE(ScreenHas("Bad warp to number 99 for sector 9.  Press any key."));
  EXPECT_FALSE(ScreenHas("sectors have had"));
  EXPECT_STREQ(Sectors[8].PortType, "emt");
}

// The extension is looked for in the file's name only: a folder may have a dot in its name.
TEST_F(Merge, ANameWithoutExtensionInAFolderWithADotGetsZvh) {
  ASSERT_EQ(mkdir("a.b", 0755), 0);
  OtherPlayersFile("./a.b/O.ZVH", 20);
  OwnUniverse();
  MergeFile("a.b/O");
  EXPECT_TRUE(ScreenHas("2 sectors have had warp to and port information added.")) << ScreenText();
}

TEST_F(Merge, RefusedFilesChangeNothing) {
  OtherPlayersFile("./OTHER.ZVH", 20);
  OtherPlayersFile("./SMALL.ZVH", 19);
  const std::string good = ReadFile("./OTHER.ZVH");
  WriteFile("./NEWER.ZVH", "ZVH 44 " + good.substr(7));
  WriteFile("./ANCIENT.ZVH", "ZVH 18 " + good.substr(7));
  WriteFile("./OLD.ZVH", "ZVH 30 " + good.substr(7));
  WriteFile("./TEXT.ZVH", "just some text");
  WriteFile("./SHORT.ZVH", good.substr(0, good.size() - 10));
  struct Case {
    const char* typed;
    const char* message;
  } cases[] = {
      {"MISSING", "Unable to open merge file using ./MISSING.ZVH"},
      {"", "Unable to open merge file using ./\nas path and filename."},
      {"SMALL", "Number of sectors in files are different. Can not merge."},
      {"NEWER", "Merge code not updated for this version."},
      {"ANCIENT", "Merge from file must first be used with later release."},
      {"OLD", "Merge from file must first be used with later release."},
      {"TEXT", "Merge file is not a Zorvane Helper file."},
      {"SHORT", "Merge file ./SHORT.ZVH is damaged: the file ends in the notes."},
  };
  for (const Case& k : cases) {
    FreeMemory();
    OwnUniverse();
    clrscr();
    MergeFile(k.typed);
    EXPECT_TRUE(ScreenHas(k.message)) << k.typed << "\n" << ScreenText();
    EXPECT_STREQ(Sectors[5].PortType, "une") << k.typed;
  }
}

TEST_F(Merge, EscAtTheFileNameDoesNothing) {
  OwnUniverse();
  InputLine[0] = 0;
  ConsolePushKeys("OTH\x1b");
  MergeData();
  EXPECT_FALSE(ScreenHas("sectors have had"));
  EXPECT_FALSE(ScreenHas("Unable to open"));
}

}  // namespace
