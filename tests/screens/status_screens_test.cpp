// The ship-status screens and prompts: info, command prompt, energy line, game status,
// deployed fighters, avoided sectors and the autopilot prompt.
#include <cstring>

#include "comm/stream.h"
#include "platform/process.h"
#include "screen_test.h"
#include "screens/hooks.h"
#include "screens/screens.h"
#include "support/session.h"

namespace {

using StatusScreen = ScreenTest;

// The defaults form a complete screen. A test overrides only the fields it is about and passes the
// result of Screen() to the parser, so a failure points at the changed row. Rows without a field,
// such as energy or shields, have fixed text.
struct Info {
  std::string experience = "1,250";
  std::string disposition = "0";
  std::string ship = "Explorer";
  std::string sector = "123";
  std::string turns = "300";
  std::string holds = "50 - Min=20 Empty:30";
  std::string devices = "Atmos Processor, Ion Cannon ***";
  std::string scanner = "4";

  std::string Screen() const {
    auto row = [](const char* label, const std::string& value) {
      std::string name = label;
      // Pads the label to 18 columns so that the colons line up. "Mines / Disruptors" and
      // "Exploration Probes" are exactly 18 long; resize would cut a longer label.
      name.resize(18, ' ');
      return name + ": " + value + "\r\n";
    };
    // The text ends at "Press Key" without a line end, so the feed stops at a prompt that still
    // waits for an answer.
    return "\r\nPlayer Info\r\n" + row("Rank", experience + " points, Lieutenant") +
           row("Disposition", disposition) + row("Ship Class", ship) +
           row("Hyper Space Drive", "Yes") + row("Current Sector", sector) +
           row("Turns Remaining", turns) + row("Energy Units", "4,500") +
           row("Total Holds", holds) + row("Fighters", "30,000") +
           row("Mines / Disruptors", "5 / 2") + row("Shields", "100") +
           row("Scanner Class", scanner) + row("Exploration Probes", "3") +
           row("Credits", "25,000") + row("Devices", devices) + "\r\nPress Key";
  }
};

TEST_F(StatusScreen, InfoScreenFillsEveryStatusValue) {
  // Starts from a value the screen must change: disposition 0 gives 3 trade types, so the check
  // for 3 below cannot pass on a leftover.
  CurrTypes = 5;
  Show(Info().Screen());
  EXPECT_EQ(Experience, 1250);
  EXPECT_EQ(Disposition, 0);
  EXPECT_EQ(ShipClass, 1);
  EXPECT_EQ(TransWarpOn, 1);
  EXPECT_EQ(CurrSector, 123);
  EXPECT_EQ(CurrTurns, 300);
  EXPECT_EQ(CurrEnergy, 4500);
  EXPECT_EQ(CurrHolds, 50);
  EXPECT_EQ(CurrEmpty, 30);
  EXPECT_STREQ(CurrProduct, "Min");
  EXPECT_EQ(Fighters, 30000);
  EXPECT_EQ(Mines, 5);
  EXPECT_EQ(Disruptors, 2);
  EXPECT_EQ(Shields, 100);
  EXPECT_EQ(ScannerClass, 4);
  EXPECT_EQ(HoloScanOn, 1);
  EXPECT_EQ(Eprobes, 3);
  EXPECT_EQ(Credits, 25000);
  // A slot belongs to a device, not to its place in the list: the two devices named on the screen
  // set slots 0 and 4, and the other slots must be 0.
  const int16_t devices[MaxDevices] = {1, 0, 0, 0, 1, 0, 0, 0};
  for (int d = 0; d < MaxDevices; d++) EXPECT_EQ(Devices[d], devices[d]) << d;
  EXPECT_EQ(CurrTypes, 3);
  EXPECT_EQ(Sent(), "");  // "Press Key" is the player's to answer
}

// The current sector is taken up to the universe's last sector; a number beyond it is a misread.
TEST_F(StatusScreen, InfoScreenSectorUpToTheLastOfTheUniverse) {
  struct {
    const char* shown;
    int16_t current;
  } cases[] = {{"1000", 1000}, {"1001", 7}, {"1", 1}};
  for (auto& c : cases) {
    CurrSector = 7;
    Info info;
    info.sector = c.shown;
    Show(info.Screen());
    EXPECT_EQ(CurrSector, c.current) << c.shown;
  }
}

// The product is the last one named before "Empty": "Min=20 Frm=10 Empty:20" gives Frm. "Empty"
// itself is taken only when no product stands in front of it, so "Col=50 Empty:0" still gives Col.
TEST_F(StatusScreen, HoldWordsAndDevices) {
  struct {
    const char* holds;
    const char* product;
  } cases[] = {
      {"50 - Min=20 Frm=10 Empty:20", "Frm"},
      {"50 - Empty:50", "Empty"},
      {"50 - Col=50 Empty:0", "Col"},
  };
  for (auto& c : cases) {
    Info info;
    info.holds = c.holds;
    info.devices = "Cloaking Dev, Aux. Reactor, SubSpace Shocker ***";
    // Slot 0 is set although the screen does not name its device, so the 0 expected below proves
    // that a device no longer listed is cleared.
    Devices[0] = 1;
    Show(info.Screen());
    EXPECT_STREQ(CurrProduct, c.product) << c.holds;
    const int16_t devices[MaxDevices] = {0, 1, 0, 0, 0, 1, 0, 1};
    for (int d = 0; d < MaxDevices; d++) EXPECT_EQ(Devices[d], devices[d]) << d;
  }
}

TEST_F(StatusScreen, MriScansFromScannerClassFour) {
  for (const char* scanner : {"3", "4", "5"}) {
    Info info;
    info.scanner = scanner;
    Show(info.Screen());
    // The scanner strings are single digits, so comparing the first character is the same as
    // comparing the number.
    EXPECT_EQ(HoloScanOn, scanner[0] >= '4' ? 1 : 0) << scanner;
  }
}

// Both limits are strict. Four types need a disposition below -500 and experience above 1000; five
// need one below -1000 and experience above 3000. So -500 with 2000 stays at 3, -1001 with 3000
// gives 4, and -1001 with 3001 gives 5.
TEST_F(StatusScreen, TradeTypesFromDispositionAndExperience) {
  struct {
    const char* disposition;
    const char* experience;
    int16_t types;
  } cases[] = {{"-600", "2000", 4},  {"-1200", "5000", 5}, {"-1200", "2000", 4},
               {"-400", "9000", 3},  {"-600", "900", 3},   {"500", "5000", 3},
               {"-600", "1000", 3},  {"-500", "2000", 3},  {"-1000", "5000", 4},
               {"-1001", "3000", 4}, {"-1001", "3001", 5}};
  for (auto& c : cases) {
    Info info;
    info.disposition = c.disposition;
    info.experience = c.experience;
    Show(info.Screen());
    EXPECT_EQ(CurrTypes, c.types) << c.disposition << " " << c.experience;
  }
}

// The base is a percentage of the ship's normal turns. If the screen shows more turns than that
// allows, the base becomes turns x 100 / normal turns, rounded down. A MerchantLiner with 153
// turns gives 15300 / 150 = 102. Fewer turns never lower it: a Shuttle with 90 turns keeps 100.
TEST_F(StatusScreen, TurnBaseRaisedByMoreTurnsThanTheShipHas) {
  struct {
    const char* ship;
    const char* turns;
    int16_t base_before, base_after;
  } cases[] = {
      {"Shuttle", "150", 100, 150},       {"Shuttle", "90", 100, 100},
      {"Explorer", "450", 120, 150},      {"Scout", "200", 100, 100},
      {"MerchantLiner", "151", 101, 101},  // 150 x 101 / 100 = 151: not more than the ship has
      {"MerchantLiner", "152", 101, 101},  // 152 x 100 / 150 = 101
      {"MerchantLiner", "153", 101, 102},
  };
  for (auto& c : cases) {
    // The screen both reads and raises the base, so each case has to set its own starting value.
    TurnBase = c.base_before;
    Info info;
    info.ship = c.ship;
    info.turns = c.turns;
    Show(info.Screen());
    EXPECT_EQ(TurnBase, c.base_after) << c.ship << " " << c.turns;
  }
}

TEST_F(StatusScreen, SilentRefreshAnswersPressKeyItself) {
  // State 2 means that the refresh has already sent its "I" and is waiting for the screen. In
  // state 0 the same "Press Key" is left unanswered.
  SilentIOn = 2;
  Show(Info().Screen());
  EXPECT_EQ(Sent(), "\r");
}

struct ExitCalled {
  int code;
};
// The throw leaves RunLoop at the point of the exit call, so nothing after that call runs and the
// test process lives on to check the code.
void ThrowOnExit(int code) {
  throw ExitCalled{code};
}

// Keys that the player types once the game has said all, as an answer to the helper's question.
std::string answer;
// Returns false while input is left or keys have just been supplied, and true once both are used
// up. Holding the answer back until the session is exhausted keeps its keys from being read before
// the question is on the screen.
bool AnswerWhenExhausted() {
  if (!SessionExhausted()) return false;
  if (answer.empty()) return true;
  ConsolePushKeys(answer);
  // Cleared so that the keys are pushed once; otherwise the hook would supply them again and never
  // report the end.
  answer.clear();
  return false;
}

TEST_F(StatusScreen, SectorMismatchAtTheFirstInfoScreen) {
  ScratchDir dir;
  ASSERT_TRUE(dir.Ok());
  strcpy(PathName, "./MINE.ZVH");
  ConsoleSetExhaustedHook(AnswerWhenExhausted);
  struct {
    const char* keys;
    int exit_code;  // -1: goes on
    const char* sent;
  } cases[] = {
      {"", -1, "\r"},  // ESC, when no key comes, is taken for no
      {"xn", -1, "\r"},
      {"y", 1, ""},  // last: the line is closed afterwards
  };
  for (auto& c : cases) {
    clrscr();
    line->ClearSent();
    FinishSector = 99;
    answer = c.keys;
    ProcessSetExitHook(ThrowOnExit);
    Feed(Info().Screen() + "\r\nCommand?");
    int code = -1;
    testing::internal::CaptureStderr();
    try {
      RunLoop();
    } catch (const ExitCalled& e) {
      code = e.code;
    }
    const std::string said = testing::internal::GetCapturedStderr();
    ProcessSetExitHook(nullptr);
    if (code == 1) {  // the player is told why the helper went, and that nothing was saved
      EXPECT_EQ(said,
                "zvhelp: ended without saving, as asked: the game's sector 123 is not sector 99, "
                "where the last session with ./MINE.ZVH ended; the data file was left as it "
                "was.\n");
    }
    EXPECT_TRUE(OnScreen("Current sector 123 does not agree with sector 99 you finished with"));
    EXPECT_TRUE(OnScreen("Do you want to exit the program now? (y/n)"));
    EXPECT_EQ(code, c.exit_code) << c.keys;
    EXPECT_EQ(Sessions, 0) << "the orderly end counts the session and saves";
    EXPECT_FALSE(ScratchDir::Has("MINE.ZVH")) << "a wrong data file is not overwritten";
    if (code < 0) {  // leaving closes the line
      EXPECT_EQ(Sent(), c.sent) << c.keys;
      EXPECT_EQ(FinishSector, 0);
    }
  }
  ConsoleSetExhaustedHook(SessionExhausted);
}

TEST_F(StatusScreen, FirstPromptIssuesWhatIssueCommandsAsks) {
  struct {
    int16_t issue;
    const char* sent;
    bool g_reminder, i_reminder;
  } cases[] = {
      {0, "GI", false, false},
      {1, "I", true, false},
      {2, "I", true, false},
      {3, "", true, true},
  };
  for (auto& c : cases) {
    clrscr();
    line->ClearSent();
    // Acts as a latch: the first prompt sets it to 1, and later prompts then issue nothing.
    // Without the reset only the first case would send its commands.
    ICmdSent = 0;
    IssueCommands = c.issue;
    Show("\r\nCommand? [ Energy  5000 Turns 300 Time 60 ] (?=help) ");
    // Case 0 also receives the answer to its G, a fighter list without rows followed by another
    // prompt, before the sent keys are compared.
    if (c.issue == 0) Show("\r\nYour Fighters in the universe\r\n\r\nCommand? ");
    EXPECT_EQ(Sent(), c.sent) << c.issue;
    EXPECT_EQ(OnScreen("ZV G command needs issued."), c.g_reminder) << c.issue;
    EXPECT_EQ(OnScreen("ZV I command needs issued."), c.i_reminder) << c.issue;
    EXPECT_EQ(ICmdSent, 1);
    EXPECT_EQ(PressKeyOn, 1);
    Show("\r\nCommand? ");  // later prompts issue nothing
    EXPECT_EQ(Sent(), c.sent) << c.issue;
    // Cleared so that the next case shows the flag being set anew.
    PressKeyOn = 0;
  }
}

// The refresh moves from 1 to 2 at the first prompt, where it sends "I" and turns the echo off,
// and from 2 to 0 at the next prompt, where the echo comes back.
TEST_F(StatusScreen, SilentRefreshStartsAndEndsAtPrompts) {
  SilentIOn = 1;
  Show("\r\nCommand? ");
  EXPECT_EQ(Sent(), "I");
  EXPECT_EQ(SilentIOn, 2);
  EXPECT_EQ(EchoOff, 1);
  Show("\r\nCommand? ");
  EXPECT_EQ(SilentIOn, 0);
  EXPECT_EQ(EchoOff, 0);
}

TEST_F(StatusScreen, EnergyLine) {
  Show("\r\nCommand? [ Energy  4,321 Turns 250 Time 42 ] (?=help) ");
  EXPECT_EQ(CurrEnergy, 4321);
  EXPECT_EQ(CurrTurns, 250);
  EXPECT_EQ(CurrTime, 42);
  Show("\r\n~ Energy 99 Turns 7 ");
  EXPECT_EQ(CurrEnergy, 99);
  EXPECT_EQ(CurrTurns, 7);
  EXPECT_EQ(CurrTime, 42);  // no "Time": kept
}

TEST_F(StatusScreen, GameStatusLandmarks) {
  // Slot 3 is Gorn's, which the screen leaves out. The other names arrive in a different order
  // from their slots, so they must be matched by name.
  LaneList[3] = 11;
  Show(
      "\r\nLocation - Sector 5\r\n  Starbase - 45\r\n  Krella   - 99\r\n  Rigel    - 12\r\n"
      "  Earth    - 600\r\n  Altair   - 17\r\n\r\nCommand? ");
  const int16_t lanes[6] = {600, 45, 12, 11, 99, 17};  // Gorn did not come: kept
  for (int l = 0; l < 6; l++) EXPECT_EQ(LaneList[l], lanes[l]) << l;
  Show("\r\nLocation - Sector 5\r\n  Starbase - 1000\r\n  Krella   - 1001\r\n\r\nCommand? ");
  EXPECT_EQ(LaneList[1], 1000) << "the last sector of the universe";
  EXPECT_EQ(LaneList[4], 99) << "beyond the universe: kept";
}

// The count is stored as printed and its unit goes into the low two bits of Switch2: "15T" is 15
// with ThousandSw, and a plain "700" has neither bit set.
TEST_F(StatusScreen, DeployedFightersReplaceTheOldList) {
  Sectors[77].Fighters = 500;
  Sectors[124].Fighters = 3;
  // Sector 124 comes back as a plain 700, so the old million flag must be cleared, or the count
  // would read as 700 million.
  Sectors[124].Switch2 = MillionSw;
  Show(
      "\r\nYour Fighters in the universe\r\n\r\n"
      "  Sector:   123   Fighters:    15T Defensive\r\n"
      "  Sector:   124   Fighters:   700 Offensive\r\n"
      "  Sector:   125   Fighters:    12M Tolled\r\n"
      "  Sector:  5000   Fighters:     1 Defensive\r\n"
      "  Sector:   126   Fighters:     9 Defensive\r\n"
      "\r\nCommand? ");
  EXPECT_EQ(Sectors[123].Fighters, 15);
  EXPECT_EQ(Sectors[123].Switch2 & 3, ThousandSw);
  EXPECT_EQ(Sectors[124].Fighters, 700);
  EXPECT_EQ(Sectors[124].Switch2 & 3, 0);
  EXPECT_EQ(Sectors[125].Switch2 & 3, MillionSw);
  EXPECT_EQ(Sectors[77].Fighters, 0);
  EXPECT_EQ(Sectors[126].Fighters, 0);  // the list ended at the sector beyond the universe
}

TEST_F(StatusScreen, FighterCountsUpToSixteenBitsUnsigned) {
  Show(
      "\r\nYour Fighters in the universe\r\n\r\n"
      "  Sector:    11   Fighters: 40000 Defensive\r\n"
      "  Sector:    12   Fighters: 70000 Defensive\r\n"
      "\r\nCommand? ");
  EXPECT_EQ(Sectors[11].Fighters, 40000);
  EXPECT_EQ(Sectors[12].Fighters, 65535) << "the most the record holds, not 4464";
}

// The mines list that may follow has sectors too, but no fighter counts: reading on for one
// would swallow the prompt after the list.
TEST_F(StatusScreen, DeployedFightersEndAtTheMinesList) {
  // The command prompt resets this flag, so the 0 expected below shows that the prompt after the
  // mines list was still recognised.
  ComputerOn = 1;
  Show(
      "\r\nYour Fighters in the universe\r\n\r\n"
      "  Sector:   123   Fighters:    15 Defensive\r\n"
      "\r\nYour Mines in the universe\r\n\r\n"
      "  Sector:   130   Mines:     4\r\n"
      "\r\nCommand? ");
  EXPECT_EQ(Sectors[123].Fighters, 15);
  EXPECT_EQ(ComputerOn, 0) << "the command prompt was seen";
}

TEST_F(StatusScreen, AvoidedSectors) {
  // Two flags share the field. A new list may clear only the avoided one; the explored one has to
  // survive.
  Sectors[3].Switch = AvoidedSw | ExploredSw;
  Show("\r\nAvoided Sectors\r\n---------------\r\n    12    45   678\r\n\r\nCommand? ");
  EXPECT_EQ(Sectors[3].Switch, ExploredSw);
  for (int s : {12, 45, 678}) EXPECT_TRUE(Sectors[s].Switch & AvoidedSw) << s;
  Show("\r\nAvoided Sectors\r\n---------------\r\n(none)\r\n\r\nCommand? ");
  for (int s = 1; s <= NumSectors; s++) ASSERT_FALSE(Sectors[s].Switch & AvoidedSw) << s;
}

// The list ends at the first number that names no sector: nothing after it is taken for an
// avoided sector (and no record outside the universe is touched).
TEST_F(StatusScreen, AvoidedSectorsEndAtANumberThatIsNoSector) {
  for (const char* stop : {"0", "1001"}) {
    for (int s = 0; s <= NumSectors; s++) Sectors[s].Switch = 0;
    Show("\r\nAvoided Sectors\r\n---------------\r\n    12    " + std::string(stop) +
         "    45\r\n\r\nCommand? ");
    EXPECT_TRUE(Sectors[12].Switch & AvoidedSw) << stop;
    EXPECT_FALSE(Sectors[45].Switch & AvoidedSw) << stop;
    EXPECT_EQ(Sectors[0].Switch, 0) << stop;
  }
}

int deploy_scans, explore_steps, launches;
void DeployScan() {
  deploy_scans++;
}
void ExploreStep() {
  explore_steps++;
}
void Launch(int) {
  launches++;
}

// A goto runs a scan, an explore runs a scan and a step, and a launch fires one probe unless a key
// arrives during the stop offer. With SpaceOn or SilentIOn set nothing runs, and the automation
// flags end up clear.
TEST_F(StatusScreen, AutopilotPromptRunsTheNextStep) {
  DeployScanTimeHook = DeployScan;
  AutoExploreTimeHook = ExploreStep;
  LaunchEprobeHook = Launch;
  struct {
    int16_t go_to, explore, launch, space, silent;
    const char* keys;  // during the stop offer of the probe launches
    int scans, steps, launched;
    int16_t running;  // automation flags still set afterwards
  } cases[] = {
      {1, 0, 0, 0, 0, "", 1, 0, 0, 1}, {0, 1, 0, 0, 0, "", 1, 1, 0, 1},
      {0, 0, 1, 0, 0, "", 0, 0, 1, 1}, {0, 0, 1, 0, 0, " ", 0, 0, 0, 0},
      {1, 1, 1, 1, 0, "", 0, 0, 0, 0}, {1, 0, 0, 0, 1, "", 0, 0, 0, 0},
  };
  ConsoleSetExhaustedHook(nullptr);  // no ESC: the stop offer runs its full second
  for (auto& c : cases) {
    Keys(c.keys);
    deploy_scans = explore_steps = launches = 0;
    AutoGotoOn = c.go_to;
    AutoExploreOn = c.explore;
    AutoLaunchOn = c.launch;
    SpaceOn = c.space;
    SilentIOn = c.silent;
    // Must be back to 0 after AutoFcn in each case, including those where no step runs.
    ScanFromSector = 4;
    AutoFcn();
    EXPECT_EQ(deploy_scans, c.scans);
    EXPECT_EQ(explore_steps, c.steps);
    EXPECT_EQ(launches, c.launched);
    EXPECT_EQ((AutoGotoOn | AutoExploreOn | AutoLaunchOn) != 0, c.running != 0);
    EXPECT_EQ(ScanFromSector, 0);
  }
  ConsoleSetExhaustedHook(SessionExhausted);
  // The hooks are global pointers, so they are cleared to keep later tests from calling these
  // counters.
  DeployScanTimeHook = nullptr;
  AutoExploreTimeHook = nullptr;
  LaunchEprobeHook = nullptr;
}

}  // namespace
