// The run time options screen driven from the keyboard through "/o".
#include <string>
#include <vector>

#include "db/settings.h"
#include "menus/menus.h"
#include "menus/screen_support.h"
#include "platform/mousedev.h"

namespace {

using OptionsTest = MenusTest;

TEST_F(OptionsTest, ListShowsEveryOptionInItsColourAtItsRow) {
  // No setting is changed first, so the rows expected below are the texts for the fixture's
  // starting values.
  Keys("/o");
  RunLoop();
  ASSERT_TRUE(ShotTaken());
  struct Shown {
    int y;
    const char* text;
    int colour;
  } rows[] = {
      {2, "        All Run Time Options are retained between sessions in the", kWhite},
      {3, "        BBS data file and thus can be different for each games.", kWhite},
      {8, "Run Time Options:", kBrightGreen},
      {10, " 1   For /X, /x and /p commands minimum quantity is 0.", kBrightMagenta},
      {11, " 2   Halt /t command at turn 0.", kBrightCyan},
      {12, " 3   Halt /B and /C commands after cycle 999.", kBrightRed},
      {13, " 6   For /g command DO NOT deploy fighters.", kBrightMagenta},
      {14, " 7   For /g command DO NOT trade or steal along the way.", kBrightGreen},
      {15, " 8   For /g command the Dynamic scan number is 0.", kBrightCyan},
      {16, " 10  DO NOT deploy/trade/scan when using the /e command.", kBrightYellow},
      {17, " 11  DO NOT stop at sector preceeding unexplored sector when using /e command.",
       kBrightBlue},
      {18, " 12  DO NOT MRI scan unexplored sectors when using the /g command.", kBrightGreen},
      {19, " 16  Use 0 fighters to attack enemy fighters encountered.", kBrightYellow},
      {20, " 17  For /F, /g and /e commands deploy 1 fighters in Personal Defensive mode.",
       kBrightRed},
      {21, " 18  At startup, starbase or planet issue ZV commands: always.", kBrightMagenta},
      {23, "Enter number (1-18) of run time option to change.  Press Enter when done.",
       kBrightCyan},
  };
  // Whole rows are compared, so stray text beside an option fails too. The colour is read in
  // column 7, which in the option rows is the second letter of the description, clear of the
  // number with its own colour.
  for (const Shown& r : rows) {
    EXPECT_EQ(ShotRow(r.y), r.text) << r.y;
    EXPECT_EQ(ShotAttr(7, r.y), r.colour) << r.y;
  }
  EXPECT_EQ(ShotAttr(2, 10), kBrightWhite);  // the option's number
}

TEST_F(OptionsTest, WTextsAndValuesOnceOptionTenIsOn) {
  // Besides its own row, this setting changes the wording of options 6, 7 and 8 from "/g command"
  // to "/g and /e commands". The other values are chosen so that their rows differ from the list
  // at its starting values.
  ExploreScanningOn = 1;
  DeployFighters = 1;
  TradeAlongOn = 1;
  DensityThreshold = 3;
  DeployMode = 8;
  IssueCommands = 2;
  Keys("/o");
  RunLoop();
  const char* rows[] = {
      " 6   For /g and /e commands deploy fighters in sectors with ports.",
      " 7   For /g and /e commands DO trade along the way.",
      " 8   For /g and /e commands the Dynamic scan number is 3.",
      " 10  DO deploy/trade/scan when using the /e command.",
  };
  // Options 6, 7, 8 and 10 stand on consecutive rows, 13 to 16, so k serves as index and row
  // offset.
  for (int k = 0; k < 4; k++) EXPECT_EQ(ShotRow(13 + k), rows[k]);
  EXPECT_EQ(ShotRow(20), " 17  For /F, /g and /e commands deploy 1 fighters in Recon mode.");
  EXPECT_EQ(ShotRow(21), " 18  At startup, starbase or planet issue ZV commands: only I command.");
}

// Each script starts at the choice prompt; the value before and the value stored.
TEST_F(OptionsTest, PromptsStoreTheEntryOrTheListedDefault) {
  // A script holds the choice, Enter, and then what the option's own prompt reads. In "8\r9\r4\r"
  // option 8 refuses 9 and takes 4. Options 11 and 12 have no prompt: choosing them flips the
  // setting, which is why 11 is tried from both values.
  struct Case {
    const char* keys;
    int16_t* var;
    // The value before differs from the one expected, so a case cannot pass by leaving the setting
    // alone.
    int before, after;
  } cases[] = {
      {"2\r\r", &HaltTurn, 50, 0},  // Enter: the default, not the previous value
      {"2\r0\r", &HaltTurn, 50, 0},
      {"2\r77\r", &HaltTurn, 0, 77},
      {"2\r10000\r", &HaltTurn, 0, 1000},  // four characters at most
      {"2\r-5\r12\r", &HaltTurn, 0, 12},   // out of range: asked again
      {"3\r0\r", &HaltCycle, 999, 1},
      {"3\r\r", &HaltCycle, 999, 1},
      {"3\r250\r", &HaltCycle, 999, 250},
      {"6\r\r", &DeployFighters, 0, 2},
      {"6\r3\r1\r", &DeployFighters, 0, 1},
      {"7\r\r", &TradeAlongOn, 0, 1},
      {"7\r0\r", &TradeAlongOn, 1, 0},
      {"8\r\r", &DensityThreshold, 3, 0},
      {"8\r9\r4\r", &DensityThreshold, 0, 4},
      {"8\r5\r", &DensityThreshold, 0, 5},
      {"10\rn", &ExploreScanningOn, 1, 0},
      {"10\rxY", &ExploreScanningOn, 0, 1},
      {"10\r\r", &ExploreScanningOn, 0, 1},
      {"10\r\x1b", &ExploreScanningOn, 0, 1},  // ESC counts as Enter
      {"10\rN", &ExploreScanningOn, 1, 0},
      {"11\r", &EHoloStopOn, 0, 1},
      {"11\r", &EHoloStopOn, 1, 0},
      {"12\r", &GHoloScanOn, 1, 0},
      {"16\r\r", &AttackFighters, 0, 5},
      {"16\r0\r", &AttackFighters, 5, 0},
      {"18\r\r", &IssueCommands, 1, 0},
      {"18\r3\r", &IssueCommands, 0, 1},  // 2 and 3 only with DebugOn
      {"18\r1\r", &IssueCommands, 0, 1},
      {"99\r2\r55\r", &HaltTurn, 0, 55},  // a choice out of 0-18 is asked again
      {"4\r2\r9\r", &HaltTurn, 0, 9},     // no option 4: the list comes back
  };
  // Just the setting under test is put back for a case; the others keep what earlier cases stored.
  for (const Case& c : cases) {
    *c.var = static_cast<int16_t>(c.before);
    Keys("/o");
    // Joins the same queue as "/o". After the entry the list waits for another choice, and the
    // screen closes because no keys are left.
    Keys(c.keys);
    RunLoop();
    EXPECT_EQ(*c.var, c.after) << c.keys;
    // A key that slipped past the options screen would have gone out to the game and would show up
    // here.
    EXPECT_EQ(Sent(), "") << c.keys;
  }
}

// With DebugOn set, 0 to 3 are stored as typed, whereas without it an entry of 3 ends up as 1.
// From the second round on the setting still holds the previous v, so a refused entry would be
// noticed.
TEST_F(OptionsTest, OptionEighteenWithDebugOn) {
  DebugOn = 1;
  for (int v = 0; v <= 3; v++) {
    Keys("/o18\r" + std::to_string(v) + "\r");
    RunLoop();
    EXPECT_EQ(IssueCommands, v);
  }
}

TEST_F(OptionsTest, MinimumQuantityAndTheTwoFighterPrompts) {
  MinQuantity = 50;
  // The first Enter confirms choice 1, the second leaves the entry empty. That stores 0 and not
  // the previous 50.
  Keys("/o1\r\r");
  RunLoop();
  EXPECT_EQ(MinQuantity, 0);
  Keys("/o1\r9999\r");
  RunLoop();
  EXPECT_EQ(MinQuantity, 9999);

  DeployNumbFighters = 30;
  DeployMode = 5;
  // Option 17 asks twice, for the number and then for the mode. Two empty entries store the
  // defaults 1 and 2 over the 30 and 5 set above.
  Keys("/o17\r\r\r");
  RunLoop();
  EXPECT_EQ(DeployNumbFighters, 1);
  EXPECT_EQ(DeployMode, 2);
  // Both prompts repeat on a bad entry: 0 is below the range 1-9999, so 40 is taken, then 9 is
  // above the range 0-8, so 7 is taken.
  Keys("/o17\r0\r40\r9\r7\r");
  RunLoop();
  EXPECT_EQ(DeployNumbFighters, 40);
  EXPECT_EQ(DeployMode, 7);
}

// The choices d and f are not in the list on the screen. Unlike the numbered options they do not
// bring the list back, so keys typed after them reach the game.
TEST_F(OptionsTest, HiddenTogglesChangeTheirSettingAndClose) {
  struct Case {
    const char* keys;
    int16_t* var;
  } cases[] = {{"d\r", &DebugOn}, {"f\r", &FlickerFreeOn}};
  for (const Case& c : cases) {
    // Starting from both values proves a real toggle rather than a fixed value being stored.
    for (int16_t before : {0, 1}) {
      *c.var = before;
      Keys("/o");
      Keys(c.keys);
      Keys("2\r");  // the screen has closed: these go to the game
      RunLoop();
      EXPECT_EQ(*c.var, !before) << c.keys;
      EXPECT_EQ(Sent(), "2\r") << c.keys;
      // What was sent adds up over the rounds; without this the next one would find "2\r" twice.
      line->ClearSent();
    }
  }
}

TEST_F(OptionsTest, ClickAtTheChoiceClosesTheScreen) {
  // Press and release are both queued before the screen opens, so the click is there when the
  // choice prompt first waits.
  MouseDevEvent(0, true, 80, 80);
  MouseDevEvent(0, false, 80, 80);
  Keys("2\r");
  // Called directly rather than through "/o": the main loop would go on to read the two keys that
  // have to be left over.
  RunTimeOptions();
  // Both keys still wait, so the click alone ended the prompt and it took neither of them as a
  // choice.
  EXPECT_EQ(ConsoleKeysQueued(), 2u);
}

// A prompt's screen stays as it is once the entry is taken.
TEST_F(OptionsTest, PromptScreens) {
  struct Shown {
    int y;
    const char* text;
    int colour;
  };
  struct Case {
    // The prompt's own function, called without the list, so that the list is not drawn over the
    // screen before it is checked.
    void (*prompt)();
    const char* keys;
    std::vector<Shown> rows;
  } cases[] = {
      {HaltAtTurn,
       "7\r",
       {{14, "Previous halt at turn number was 50.", kBrightGreen},
        {16, "The process may actually stop with one less turn", kBrightRed},
        {17, "than the value you enter.", kBrightRed},
        {19, "Enter turn number (0-9999) at which the /t command", kBrightMagenta},
        {20, "will automatically stop its process.  (Enter=0)", kBrightMagenta},
        {21, "7", kBrightWhite}}},
      {GetDeployFighters2,
       "\r\r",
       {{2, "The following prompts affects how fighters are deployed when using", kBrightYellow},
        {3, "the /F, /g and /e commands.", kBrightYellow},
        {5, "Previous number of fighters deployed was 30.", kBrightGreen},
        {7, "Enter the number of fighters to deploy (1-9999).  (Enter=1)", kBrightMagenta},
        {13, "Fighters were previously deployed in Team Defensive mode.", kBrightGreen},
        {15, "Modes are:", kBrightCyan},
        {16, "0 - Personal Defensive     1 - Personal Offensive", kBrightCyan},
        {19, "6 - Positive Defensive     7 - Positive Offensive", kBrightCyan},
        {20, "8 - Recon", kBrightCyan},
        {22, "Enter fighter mode (0-8).  (Enter=2)", kBrightMagenta}}},
  };
  // These feed the "previous" lines: turn 50, 30 fighters, and mode 2, which is shown as Team
  // Defensive. Setting them once is enough because the two prompts change different settings.
  HaltTurn = 50;
  DeployNumbFighters = 30;
  DeployMode = 2;
  for (const Case& c : cases) {
    Keys(c.keys);
    c.prompt();
    for (const Shown& r : c.rows) {
      // Reads the live screen and not the snapshot, since the prompt leaves its text standing on
      // return.
      EXPECT_EQ(Row(r.y), r.text) << c.keys << " row " << r.y;
      EXPECT_EQ(ConsoleCellAt(1, r.y).attr, r.colour) << c.keys << " row " << r.y;
    }
  }
}

}  // namespace
