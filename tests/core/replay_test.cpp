// Replaying recorded game text into a data file, and exporting a data file as CSV: through the
// commands' own entry points, in a scratch folder with a configuration of its own.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/batch.h"
#include "core/exitcode.h"
#include "db/settings.h"
#include "db/state.h"
#include "dbfiles/datafile.h"
#include "platform/clock.h"
#include "support/config_file.h"
#include "support/scratch_dir.h"
#include "support/session.h"

namespace {

const std::string E = "\x1b[";

// A sector display and the prompt after it, coloured as the practice game sends them.
std::string SectorScreen(int sector, const char* port, const std::vector<int>& warps) {
  std::string s = E + "1;32mSector   : " + E + "1;36m" + std::to_string(sector) + " " + E +
                  "0;32min uncharted space.\r\n";
  if (port) s += E + "1;32mOutposts : " + E + "1;33m" + port + E + "0;36m, class (1)\r\n";
  s += E + "1;32mWarps lead to Sector(s) : ";
  for (size_t i = 0; i < warps.size(); i++)
    s += std::string(i ? " " : "") + E + "0;32m- " + E + "1;36m" + std::to_string(warps[i]);
  return s + "\r\n" + E + "0m\r\n" + E + "0;33m[ Energy  5000 Turns 300 Time 60 ]" + E +
         "1;35m (?=help) \r\nCommand? ";
}

const std::string kTradeScreen =
    "P\r\n\r\n" + E + "1;37mOutpost Trade Info  " + E + "1;33mIxum Station" + E +
    "0;32m, class 1\r\n\r\n" + E + "1;32m Product         Trade       Amount\r\n " + E +
    "1;33mMineral Ore     " + E + "0;32mBuying  : " + E + "1;36m  1300\r\n " + E +
    "1;33mFarming Prd     " + E + "0;32mBuying  : " + E + "1;36m  1200\r\n " + E +
    "1;33mIndustrials     " + E + "0;32mSelling : " + E + "1;36m  1700\r\n " + E +
    "1;33mSpice           " + E + "0;32mBuying  : " + E + "1;36m   400\r\n\r\n" + E +
    "0;32mYou have " + E + "1;36m25,000 " + E + "0;32mcredits and 50 empty cargo holds.\r\n" + E +
    "0m\r\n" + E + "1;35m<T> Trade  <R> Rob  <Q> Quit   Selection >] " + E + "0mQ\r\n";

const std::string kSector1 = SectorScreen(1, "Ixum Station", {112, 583, 691, 692, 741});
const std::string kSector112 = SectorScreen(112, nullptr, {1, 182, 212, 255, 277, 418});
// Moving to 112 and back, with a look at the port on the way.
const std::string kSessionLog = kSector1 + kTradeScreen + kSector1 + "112\r\n\r\n" + kSector112;

// The text as the capture file keeps it: no escape sequences, carriage returns or backspaces.
std::string AsCaptured(const std::string& log) {
  std::string out;
  for (size_t i = 0; i < log.size(); i++) {
    if (log[i] == 27) {
      while (i + 1 < log.size() && !isalpha(static_cast<unsigned char>(log[++i]))) {
      }
    } else if (log[i] != '\r' && log[i] != '\b') {
      out += log[i];
    }
  }
  return out;
}

void Write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scratch.Ok());
    WriteTestConfiguration("ZVHELP.CFG", {"GAME.ZVH", "OTHER.ZVH"});
    ResetHelperState();
  }
  void TearDown() override { ClockUseVirtual(false); }

  // Runs zvhelp --replay files 1 and keeps its summary.
  int Replay(const std::vector<std::string>& files, int number = 1) {
    ResetHelperState();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int code = ReplayMain(files, number);
    summary = testing::internal::GetCapturedStdout();
    errors = testing::internal::GetCapturedStderr();
    return code;
  }

  // Loads entry number's data file into the universe, as the export does.
  void Load(int number = 1) {
    ResetHelperState();
    std::string error;
    ASSERT_TRUE(BatchStart(number, &error)) << error;
    DataFilePath(number - 1, PathName, sizeof PathName);
    ASSERT_EQ(LoadData(), 1);
  }

  static std::vector<int16_t> Warps(int s) {
    std::vector<int16_t> w;
    for (int i = 0; i < MaxWarps && Sectora[s].WarpTo[i] > 0; i++)
      w.push_back(Sectora[s].WarpTo[i]);
    return w;
  }

  ScratchDir scratch;
  std::string summary, errors;
};

TEST_F(ReplayTest, SessionLogsAndCaptureFilesRecordTheSameUniverse) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
  } cases[] = {
      {"a terminal program's session log", {{"session.log", kSessionLog}}},
      {"the helper's capture file", {{"CAPTURE.TXT", AsCaptured(kSessionLog)}}},
      {"one session in two capture files",
       {{"A.CAP", AsCaptured(kSector1 + kTradeScreen)}, {"B.CAP", AsCaptured(kSector112)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    unlink("GAME.ZVH");
    std::vector<std::string> names;
    for (const auto& f : c.files) {
      Write(f.first, f.second);
      names.push_back(f.first);
    }
    ASSERT_EQ(Replay(names), 0) << errors;
    EXPECT_NE(summary.find("sectors seen     2 (2 explored for the first time)"), std::string::npos)
        << summary;
    EXPECT_NE(summary.find("ports            1 added, 0 updated"), std::string::npos);
    EXPECT_NE(summary.find("warps            11 added"), std::string::npos);
    Load();
    EXPECT_EQ(std::string(Sectors[1].PortType, 3), "BBS");
    EXPECT_EQ(Warps(1), (std::vector<int16_t>{112, 583, 691, 692, 741}));
    EXPECT_EQ(Warps(112), (std::vector<int16_t>{1, 182, 212, 255, 277, 418}));
    EXPECT_EQ(Sectora[1].Quantities[0], 1300);
    EXPECT_EQ(Sectora[1].Quantities[2], 1700);
    EXPECT_TRUE(Sectors[112].Switch & ExploredSw);
    EXPECT_EQ(FinishSector, 112);  // where the recording left the ship
    FreeMemory();
  }
}

// A replay captures nothing: the capture file the configuration names may be the file replayed.
TEST_F(ReplayTest, TheCaptureFileReplayedIsLeftAsItWas) {
  for (auto [capture_on, name] : {std::pair{1, "CAPTURE.TXT"}, {2, "GAME.CAP"}}) {
    WriteTestConfiguration("ZVHELP.CFG", {"GAME.ZVH", "OTHER.ZVH"}, capture_on);
    unlink("GAME.ZVH");
    // A session opens its capture file only when its data file is there.
    Write("first.log", kSector1);
    ASSERT_EQ(Replay({"first.log"}), 0) << errors;
    const std::string captured = AsCaptured(kSessionLog);
    Write(name, captured);
    ASSERT_EQ(Replay({name}), 0) << name << ": " << errors;
    EXPECT_EQ(Read(name), captured) << name;
    EXPECT_NE(summary.find("sectors seen     2 (1 explored for the first time)"), std::string::npos)
        << name << "\n"
        << summary;
  }
}

// A second replay of the same text learns nothing new; one with a changed port updates it.
TEST_F(ReplayTest, TheSummaryCountsOnlyWhatChanged) {
  Write("a.log", kSessionLog);
  ASSERT_EQ(Replay({"a.log"}), 0);
  ASSERT_EQ(Replay({"a.log"}), 0);
  EXPECT_NE(summary.find("sectors seen     2 (0 explored for the first time)"), std::string::npos)
      << summary;
  EXPECT_NE(summary.find("ports            0 added, 0 updated"), std::string::npos);
  EXPECT_NE(summary.find("warps            0 added"), std::string::npos);
  std::string changed = kSector1 + kTradeScreen;
  changed.replace(changed.find("  1300"), 6, "   900");
  Write("b.log", changed);
  ASSERT_EQ(Replay({"b.log"}), 0);
  EXPECT_NE(summary.find("ports            0 added, 1 updated"), std::string::npos) << summary;
}

// A recording many times the receiver's size: the screens that straddle the points where the
// ring runs dry and is filled again from the file are read whole.
TEST_F(ReplayTest, ALongRecordingLosesNoScreenWhereTheReceiverRefills) {
  std::string log;
  for (int s = 1; s <= 1500; s++) log += SectorScreen(s, nullptr, {s + 1, s + 3, 1999});
  Write("long.log", log);
  ASSERT_EQ(Replay({"long.log"}), 0) << errors;
  Load();
  for (int s = 1; s <= 1500; s++)
    ASSERT_EQ(Warps(s), (std::vector<int16_t>{int16_t(s + 1), int16_t(s + 3), 1999})) << s;
  FreeMemory();
}

// In a session the farewell and a sector number beyond the universe end the program, and the
// player is asked for a key; in a recording the key is ESC and the next session follows.
TEST_F(ReplayTest, TheGamesEndingsAndQuestionsDoNotEndTheReplay) {
  Write("two.log", kSector1 + "Q\r\n\r\n" + E + "1;37mReturning to the BBS...\r\n" +
                       "Sector   : 5000 in uncharted space.\r\n" + kSector112);
  ASSERT_EQ(Replay({"two.log"}), 0) << errors;
  EXPECT_NE(summary.find("1 sector numbers greater than the universe of 2000 sectors"),
            std::string::npos)
      << summary;
  EXPECT_EQ(errors, "") << "the session's fatal reason is no last word of the replay";
  Load();
  EXPECT_EQ(Warps(112), (std::vector<int16_t>{1, 182, 212, 255, 277, 418}));
  FreeMemory();
}

// Each file is a stream of its own: a screen cut off at the end of one file (here the warp list
// of sector 583, and an escape sequence) gives up there, and the next file is read whole.
TEST_F(ReplayTest, DamagedAndBinaryFilesAreReadWithoutHarm) {
  std::mt19937 rng(15);
  std::string noise(200000, 0);
  for (char& c : noise) c = static_cast<char>(rng());
  std::string cut = SectorScreen(583, nullptr, {1, 17, 99});
  Write("noise.bin", noise);
  Write("cut.log", cut.substr(0, cut.find("17")));
  Write("esc.log", kSector1.substr(0, 40) + "\x1b[1;3");
  Write("ff.bin", std::string(5000, '\xff') + std::string(5000, '\0'));
  Write("empty.log", "");
  Write("good.log", kSector112);
  mkdir("folder.log", 0755);
  ASSERT_EQ(
      Replay({"noise.bin", "cut.log", "esc.log", "ff.bin", "empty.log", "folder.log", "good.log"}),
      1);
  EXPECT_NE(errors.find("folder.log: Is a directory"), std::string::npos) << errors;
  Load();
  EXPECT_EQ(Warps(112), (std::vector<int16_t>{1, 182, 212, 255, 277, 418}));
  for (int s = 1; s <= NumSectors; s++)
    for (int16_t w : Warps(s)) ASSERT_LE(w, NumSectors) << s;
  FreeMemory();
}

TEST_F(ReplayTest, AFailedSaveSaysSoAndEndsWithItsExitCode) {
  Write("a.log", kSessionLog);
  ASSERT_EQ(Replay({"a.log"}), 0);
  const std::string before = Read("GAME.ZVH");
  Write("b.log", kSector1 + "583\r\n" + SectorScreen(583, nullptr, {1, 17}));
  // A limit on the size of files (ulimit -f), with its signal ignored as the helper ignores it.
  rlimit old_limit;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  rlimit limit = old_limit;
  limit.rlim_cur = before.size() / 2;
  void (*old_handler)(int) = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  const int code = Replay({"b.log"});
  setrlimit(RLIMIT_FSIZE, &old_limit);
  signal(SIGXFSZ, old_handler);
  EXPECT_EQ(code, kExitSaveFailed);
  EXPECT_NE(errors.find("Unable to save data file ./GAME.ZVH"), std::string::npos) << errors;
  EXPECT_NE(errors.find(strerror(EFBIG)), std::string::npos) << errors;
  EXPECT_EQ(Read("GAME.ZVH"), before);
}

// A folder under the name earlier versions gave the temporary file once made every save fail.
TEST_F(ReplayTest, AFolderNamedLikeTheTemporaryFileDoesNotStopTheSave) {
  Write("a.log", kSessionLog);
  ASSERT_EQ(Replay({"a.log"}), 0);
  const std::string before = Read("GAME.ZVH");
  ASSERT_EQ(mkdir("GAME.ZVH.tmp", 0755), 0);
  Write("b.log", kSector1 + "583\r\n" + SectorScreen(583, nullptr, {1, 17}));
  EXPECT_EQ(Replay({"b.log"}), 0) << errors;
  EXPECT_NE(Read("GAME.ZVH"), before);
}

TEST_F(ReplayTest, WithoutAnEntryNothingIsReadOrWritten) {
  Write("a.log", kSessionLog);
  for (int number : {0, 3, 31}) {
    EXPECT_EQ(Replay({"a.log"}, number), 1) << number;
    EXPECT_NE(errors.find("1  GAME.ZVH"), std::string::npos) << errors;
  }
  EXPECT_FALSE(ScratchDir::Has("GAME.ZVH"));
}

class ExportTest : public ReplayTest {
 protected:
  void SetUp() override {
    ReplayTest::SetUp();
    Write("EXAMPLE.ZVH", Read(std::string(ZVH_SOURCE_DIR) + "/EXAMPLE.ZVH"));
    WriteTestConfiguration("ZVHELP.CFG", {"EXAMPLE.ZVH", "MISSING.ZVH"});
  }
  static std::vector<std::string> Rows(const std::string& csv) {
    std::vector<std::string> rows;
    for (size_t at = 0, end; (end = csv.find("\r\n", at)) != std::string::npos; at = end + 2)
      rows.push_back(csv.substr(at, end - at));
    return rows;
  }
};

TEST_F(ExportTest, OneRowPerSectorOfTheExampleFile) {
  ResetHelperState();
  testing::internal::CaptureStdout();
  ASSERT_EQ(ExportMain("example.csv", 1), 0);
  testing::internal::GetCapturedStdout();
  const std::string csv = Read("example.csv");
  ASSERT_EQ(csv.substr(csv.size() - 2), "\r\n");
  const std::vector<std::string> rows = Rows(csv);
  ASSERT_EQ(rows.size(), 1001u);
  EXPECT_EQ(rows[0],
            "sector,explored,port class,port text,warps,notation,fighters,Mineral Ore,"
            "Farming Prd,Industrials,Firearms,Spice,Other,percentage,avoided,busted,merged,notes");
  // The first notes line holds a comma, so it is quoted.
  EXPECT_EQ(rows[1],
            "1,yes,1,BBS,112 583 691 692 741,M,0,1300,1200,1700,0,0,0,,no,no,no,"
            "\"The example data file: the practice game's universe (zvhelp --practice), with\"");
  EXPECT_EQ(rows[3], "3,no,,une,,,0,0,0,0,0,0,0,,no,no,no,");
  EXPECT_EQ(rows[19], "19,yes,,emt,74 263 685 703 759 947,,0,0,0,0,0,0,0,,no,no,no,");
}

// Quotes are doubled, the PC's characters become UTF-8, and fighters counted in thousands or
// millions are written as the whole number.
TEST_F(ExportTest, QuotingCharactersAndFighterUnits) {
  Load();
  memcpy(Sectors[3].Notation, "a\"b", 3);
  Sectors[3].Fighters = 15;
  Sectors[3].Switch2 |= ThousandSw;
  Sectors[3].Switch |= AvoidedSw | BustedSw;
  Sectors[4].Fighters = 2;
  Sectors[4].Switch2 |= MillionSw;
  memset(DataBaseNotes[2], ' ', 80);
  const char note[] = "Caf\x82, \"rich\" \xb3 port";
  memcpy(DataBaseNotes[2], note, sizeof note - 1);
  const std::vector<std::string> rows = Rows(ExportCsv());
  EXPECT_EQ(rows[3],
            "3,no,,une,,\"a\"\"b\",15000,0,0,0,0,0,0,,yes,yes,no,"
            "\"Caf\xc3\xa9, \"\"rich\"\" \xe2\x94\x82 port\"");
  EXPECT_EQ(rows[4], "4,no,,une,,,2000000,0,0,0,0,0,0,,no,no,no,");
  FreeMemory();
}

// The port class is the class the text names ("C12" is 12, though the table holds two "C11"
// rows), else the index of the first class text the port text begins with; a port that is
// none (empty, unexplored) has none. The last line of the notes goes with its row.
TEST_F(ExportTest, PortClassesAndTheLastNotesLine) {
  Load();
  const struct {
    const char* port;
    const char* column;
  } cases[] = {{"000", "0"},  {"BBS", "1"},  {"BBB", "8"}, {"C09", "9"},
               {"C10", "10"}, {"C11", "11"}, {"C12", "12"}, {"emt", ""}, {"une", ""}};
  for (size_t i = 0; i < std::size(cases); i++) memcpy(Sectors[20 + i].PortType, cases[i].port, 3);
  const int last = NumNoteLines;
  memset(DataBaseNotes[last - 1], ' ', 80);
  memcpy(DataBaseNotes[last - 1], "the last line", 13);
  const std::vector<std::string> rows = Rows(ExportCsv());
  for (size_t i = 0; i < std::size(cases); i++) {
    const std::string& row = rows[20 + i];
    const size_t from = row.find(',', row.find(',') + 1) + 1;
    EXPECT_EQ(row.substr(from, row.find(',', from) - from), cases[i].column) << cases[i].port;
  }
  EXPECT_EQ(rows[last].substr(rows[last].rfind(',') + 1), "the last line");
  EXPECT_EQ(rows[last + 1].back(), ',') << "no notes line beyond the last";
  FreeMemory();
}

TEST_F(ExportTest, AFailureSaysSoAndLeavesNoFile) {
  struct Case {
    const char* name;
    std::string path;
    int number;
    const char* says;
  } cases[] = {
      {"folder missing", "no/such/folder/x.csv", 1, "cannot write no/such/folder/x.csv"},
      {"no data file yet", "x.csv", 2, "there is no data file ./MISSING.ZVH"},
      {"no such entry", "x.csv", 7, "entry 7 is not in the configuration's list"},
  };
  for (const Case& c : cases) {
    ResetHelperState();
    testing::internal::CaptureStderr();
    EXPECT_EQ(ExportMain(c.path, c.number), 1) << c.name;
    EXPECT_NE(testing::internal::GetCapturedStderr().find(c.says), std::string::npos) << c.name;
    EXPECT_FALSE(ScratchDir::Has("x.csv")) << c.name;
  }
}

}  // namespace
