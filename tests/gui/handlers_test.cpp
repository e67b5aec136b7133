// The panels' buttons at work on the headless framebuffer with a scripted game peer: each click
// through the main loop sends its keys or runs its command, lights as it should, and the lights
// go off at the game's command prompt; a click while automation runs only asks it to stop.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "comm/stream.h"
#include "core/mainloop.h"
#include "core/startup.h"
#include "db/settings.h"
#include "db/state.h"
#include "gui/button.h"
#include "gui/handlers.h"
#include "gui/links.h"
#include "gui/mouse.h"
#include "gui/panel.h"
#include "gui/panels.h"
#include "gui/terminal.h"
#include "platform/graphics.h"
#include "platform/mousedev.h"
#include "platform/speaker.h"
#include "platform/window.h"
#include "support/harness.h"

namespace {

// The buttons without a name of their own.
const int16_t PortB = 7, LandB = 8, ZVMainCmdsB = 36, ZVHDatabaseB = 38;

struct Run {
  char command;
  int16_t sector, cmdsType;
  bool lineEmpty;
};
std::vector<Run> runs;
void RecordCommand() {
  runs.push_back({Command, InputSector, CmdsType, InputLine[0] == 0});
}

class HandlersTest : public HelperTest {
 protected:
  void SetUp() override {
    HelperTest::SetUp();
    InstallGuiHooks();
    WindowSetBeforePresent(nullptr);
    GraphicsWindowOpen = [](std::string*) { return true; };  // the framebuffer is enough
    GraphicsWindowClose = nullptr;
    GuiCmdsSwitch = RecordCommand;
    ASSERT_EQ(GraphicsInit(), 1);
    Enter();
    CurrSector = 42;
    ICmdSent = 1;
  }
  void Enter() {
    GraphicsMode();
    ASSERT_EQ(GuiModeOn, 1);
  }
  // Back to the state after entering graphics mode: no light but the bottom panel's, the
  // sub-command panel empty, nothing sent or run.
  void Fresh() {
    RunLoop();  // what an earlier case left on the line
    if (GuiModeOn) TextMode();
    Enter();
    for (int16_t i = StepB; i <= ScanQuitB; ++i) Buttons[i]->ShowOff();
    Panels[MoveP]->Show();
    line->ClearSent();
    runs.clear();
    mHideOn = 0;
    CmdsType = 0;
    SpaceOn = SilentIOn = EchoOff = 0;
  }
  // An owner lit with its set drawn, as its own click leaves it.
  void LightOwner(int16_t owner) {
    const int16_t first = owner == MoveB ? StepB : owner == DeployB ? MinesB : DynamicB;
    const int16_t last = owner == MoveB ? MoveQuitB : owner == DeployB ? DeployQuitB : ScanQuitB;
    Buttons[owner]->ShowOn();
    for (int16_t i = first; i <= last; ++i) Buttons[i]->ShowOff();
  }
  // One pass of the main loop takes the click. A dry peer makes its keyboard poll see ESC.
  void Click(int x, int y) {
    MouseDevEvent(0, true, x, y);
    MouseDevEvent(0, false, x, y);
    MainLoopPass();
  }
  // A corner of the button: its edges belong to it.
  void ClickCorner(int16_t b, int corner) {
    const BUTTON& r = *Buttons[b];
    Click(corner & 1 ? r.Right : r.Left, corner & 2 ? r.Bottom : r.Top);
  }
  bool Lit(int16_t b) { return Buttons[b]->Bon != 0; }
};

struct Case {
  const char* name;
  int16_t button;
  int corner;  // bit 0: the right edge, bit 1: the bottom edge
  int16_t pad, icmd;
  int16_t owner;  // lit before the click, -1 none
  const char* feed;
  const char* sent;
  char command;  // run through the command table, 0 none
  int sector;    // the command's InputSector, -1 not looked at
  int cmdsType;  // -1 not looked at
  int lit, gui;  // the button's light and graphics mode after
  int hides;     // the pointer left hidden for the prompt, -1 not looked at
};

const Case kCases[] = {
    {"port", PortB, 0, 0, 1, -1, "", "P", 0, -1, -1, 1, 0, -1},
    {"port before the first prompt", PortB, 3, 0, 0, -1, "", "", 0, -1, -1, 0, 1, -1},
    {"land", LandB, 1, 0, 1, -1, "", "L", 0, -1, -1, 1, 0, -1},
    {"land before the first prompt", LandB, 1, 0, 0, -1, "", "", 0, -1, -1, 0, 1, -1},
    {"pairs with the pad empty", PairsB, 2, 0, 0, -1, "", "", 'X', 42, 0, 0, 1, -1},
    {"pairs with a sector on the pad", PairsB, 1, 300, 1, -1, "", "", 'X', 300, 0, 0, 1, -1},
    {"trade beyond the universe", TradeB, 0, 1001, 1, -1, "", "", 't', 42, -1, 1, 1, -1},
    {"trade", TradeB, 3, 300, 1, -1, "", "", 't', 300, -1, 1, 1, -1},
    {"trade before the first prompt", TradeB, 0, 300, 0, -1, "", "", 0, -1, -1, 0, 1, -1},
    {"go to", GotoB, 1, 300, 1, -1, "", "", 'g', 300, -1, 1, 1, -1},
    {"go to with the pad empty", GotoB, 0, 0, 1, -1, "", "", 0, -1, -1, 0, 1, -1},
    {"go to beyond the universe", GotoB, 2, 1001, 1, -1, "", "", 0, -1, -1, 0, 1, -1},
    {"go to before the first prompt", GotoB, 0, 300, 0, -1, "", "", 0, -1, -1, 0, 1, -1},
    {"explore with 12 on the pad", ExploreB, 0, 12, 1, -1, "", "", 'e', 7, -1, 1, 1, -1},
    {"explore with 3 on the pad", ExploreB, 3, 3, 1, -1, "", "", 'e', 3, -1, 1, 1, -1},
    {"explore with the pad empty", ExploreB, 1, 0, 1, -1, "", "", 'e', 7, -1, 1, 1, -1},
    {"explore before the first prompt", ExploreB, 1, 3, 0, -1, "", "", 0, -1, -1, 0, 1, -1},
    {"attack", AttackB, 2, 0, 1, -1, "", "", 'A', -1, -1, 0, 1, -1},
    {"attack before the first prompt", AttackB, 2, 0, 0, -1, "", "", 0, -1, -1, 0, 1, -1},
    {"enter", EnterB, 3, 123, 0, -1, "", "123\r", 0, -1, -1, 0, 1, -1},
    {"move", MoveB, 0, 300, 1, -1, "", "300\r", 0, -1, -1, 1, 1, -1},
    {"move with the pad empty", MoveB, 0, 0, 1, -1, "", "", 0, -1, -1, 0, 1, -1},
    {"move beyond the universe", MoveB, 3, 1001, 1, -1, "", "", 0, -1, -1, 0, 1, -1},
    {"move before the first prompt", MoveB, 3, 300, 0, -1, "", "", 0, -1, -1, 0, 1, -1},
    {"move while deploying", MoveB, 1, 300, 1, DeployB, "", "", 0, -1, -1, 0, 1, -1},
    {"deploy", DeployB, 1, 0, 1, -1, "", "D", 0, -1, -1, 1, 1, -1},
    {"deploy while scanning", DeployB, 2, 0, 1, ScanB, "", "", 0, -1, -1, 0, 1, -1},
    {"deploy before the first prompt", DeployB, 2, 0, 0, -1, "", "", 0, -1, -1, 0, 1, -1},
    {"scan", ScanB, 3, 0, 1, -1, "", "S", 0, -1, -1, 1, 1, -1},
    {"scan while moving", ScanB, 0, 300, 1, MoveB, "", "", 0, -1, -1, 0, 1, -1},
    {"step", StepB, 0, 0, 1, MoveB, "", "M", 0, -1, -1, 1, 1, 0},
    {"express", ExpressB, 1, 0, 1, MoveB, "", "X", 0, -1, -1, 1, 1, 1},
    {"jump with turns", JumpB, 3, 0, 1, MoveB, "Jump costs 2 Turns", "H ", 0, -1, -1, 1, 1, 1},
    {"jump without a droid", JumpB, 3, 0, 1, MoveB, "No Droid. Turn", "H", 0, -1, -1, 1, 1, 1},
    {"avoid", AvoidB, 2, 0, 1, MoveB, "", "A", 0, -1, -1, 1, 1, 0},
    {"scan of the move", MoveScanB, 3, 0, 1, MoveB, "", "S", 0, -1, -1, 1, 1, 0},
    {"quit the move", MoveQuitB, 1, 0, 1, MoveB, "", "Q", 0, -1, -1, 1, 1, 1},
    {"step with no owner lit", StepB, 0, 0, 1, -1, "", "", 0, -1, -1, 0, 1, 0},
    // The spot is shared with the deploy set, whose owner is lit.
    {"express's spot while deploying", ExpressB, 0, 0, 1, DeployB, "", "M", 0, -1, -1, 0, 1, 0},
    {"mines", MinesB, 0, 0, 1, DeployB, "", "M", 0, -1, -1, 1, 1, 0},
    {"fighters", FightersB, 3, 0, 1, DeployB, "", "F", 0, -1, -1, 1, 1, 0},
    {"disruptors", DisruptorsB, 2, 0, 1, DeployB, "", "D", 0, -1, -1, 1, 1, 0},
    {"probes", EprobesB, 1, 0, 1, DeployB, "", "E", 0, -1, -1, 1, 1, 0},
    {"genesis", GenesisB, 3, 0, 1, DeployB, "", "G", 0, -1, -1, 1, 1, 0},
    {"quit the deployment", DeployQuitB, 1, 0, 1, DeployB, "", "Q", 0, -1, -1, 1, 1, 1},
    {"dynamic", DynamicB, 1, 0, 1, ScanB, "", "D", 0, -1, -1, 1, 1, 1},
    {"enhanced", EnhancedB, 3, 0, 1, ScanB, "", "E", 0, -1, -1, 1, 1, 1},
    {"mri", MriB, 1, 0, 1, ScanB, "", "M", 0, -1, -1, 1, 1, 1},
    {"planet", PlanetB, 2, 0, 1, ScanB, "", "P", 0, -1, -1, 1, 1, 1},
    {"quit the scan", ScanQuitB, 3, 0, 1, ScanB, "", "Q", 0, -1, -1, 1, 1, 1},
    {"computer", ZVComputerB, 0, 0, 1, -1, "<Computer>", "C?", 0, -1, -1, 1, 0, -1},
    {"computer before the first prompt", ZVComputerB, 3, 0, 0, -1, "", "C", 0, -1, -1, 1, 0, -1},
    {"game's menu", ZVMainCmdsB, 1, 0, 0, -1, "", "?", 0, -1, -1, 1, 0, -1},
    {"scripts", ZVHScriptB, 2, 0, 0, -1, "", "", '?', -1, 1, 1, 1, -1},
    {"database", ZVHDatabaseB, 3, 0, 0, -1, "", "", '?', -1, 2, 1, 1, -1},
    {"miscellaneous", ZVHMiscCmdsB, 0, 0, 0, -1, "", "", '?', -1, 3, 1, 1, -1},
    {"info", InfoB, 1, 0, 1, -1, "", "I", 0, -1, -1, 1, 1, -1},
    {"info before the first prompt", InfoB, 1, 0, 0, -1, "", "", 0, -1, -1, 0, 1, -1},
    {"equipment", EquipmentB, 0, 0, 0, -1, "", "", 0, -1, -1, 1, 1, -1},
    {"devices", DevicesB, 3, 0, 0, -1, "", "", 0, -1, -1, 1, 1, -1},
    {"clear", ClearB, 1, 1234, 0, -1, "", "", 0, -1, -1, 0, 1, -1},
};

TEST_F(HandlersTest, EachButtonSendsItsKeysOrRunsItsCommand) {
  for (const Case& c : kCases) {
    Fresh();
    if (c.owner >= 0) LightOwner(c.owner);
    DisplayDigitsValue(c.pad);
    ICmdSent = c.icmd;
    strcpy(InputLine, "0");
    InputSector = 0;
    // A menu left in the strip, for the commands that must take the strip from it.
    if (c.cmdsType == 0) CmdsType = 3;
    if (*c.feed) Feed(c.feed);
    SpeakerClearLog();
    ClickCorner(c.button, c.corner);
    EXPECT_EQ(Sent(), c.sent) << c.name;
    // A button that acts clicks, once, as the selection sound; one that does nothing is silent.
    const bool acts = *c.sent || c.command || c.lit || c.button == ClearB;
    const std::vector<SpeakerNote>& heard = SpeakerLog();
    EXPECT_EQ(heard.size(), acts ? 1u : 0u) << c.name;
    if (acts && !heard.empty()) {
      EXPECT_EQ(heard[0].frequency, 500u) << c.name;
      EXPECT_EQ(heard[0].ms, 8) << c.name;
    }
    ASSERT_EQ(runs.size(), c.command ? 1u : 0u) << c.name;
    if (c.command) {
      EXPECT_EQ(runs[0].command, c.command) << c.name;
      if (c.sector >= 0) {
        EXPECT_EQ(runs[0].sector, c.sector) << c.name;
      }
      if (c.cmdsType >= 0) {
        EXPECT_EQ(runs[0].cmdsType, c.cmdsType) << c.name;
      }
      if (c.command == 'e' || c.command == 'A') {
        EXPECT_TRUE(runs[0].lineEmpty) << c.name << ": no number text";
      }
    }
    EXPECT_EQ(Lit(c.button), c.lit != 0) << c.name;
    EXPECT_EQ(GuiModeOn, c.gui) << c.name;
    if (c.hides >= 0) {
      EXPECT_EQ(mHideOn, c.hides) << c.name;
    }
  }
}

TEST_F(HandlersTest, EachButtonsSideEffects) {
  Fresh();
  DisplayDigitsValue(7);
  SpeakerClearLog();
  ClickCorner(SectorB, 0);
  EXPECT_EQ(DigitsValue, 42) << "the current sector onto the pad";
  EXPECT_EQ(SpeakerLog().size(), 1u) << "with the click's sound";

  Fresh();
  LightOwner(ScanB);
  ScanFromSector = 0;
  ClickCorner(MriB, 0);
  EXPECT_EQ(ScanFromSector, 42) << "the scan's sector screens redraw the map around the ship";

  Fresh();
  ClickCorner(PairsB, 0);
  int x, y;
  MouseDevPos(&x, &y);
  EXPECT_EQ(x, CrtRight - 280);
  EXPECT_EQ(y, CrtTop + 104) << "the pointer left below the pairs prompt";

  Fresh();
  ClickCorner(InfoB, 0);
  EXPECT_EQ(EchoOff, 1);
  EXPECT_EQ(SilentIOn, 2);

  // The bottom panel's buttons: the chosen one lights alone and is remembered.
  for (int16_t b : {EquipmentB, DevicesB, HoldsB}) {
    Fresh();
    ClickCorner(b, 0);
    EXPECT_EQ(BottomPanelShowing, b);
    for (int16_t other = EquipmentB; other <= HoldsB; ++other)
      EXPECT_EQ(Lit(other), other == b) << b << " " << other;
  }

  // The clear button empties the pad and drops the lost-data notice.
  Fresh();
  DebugOn = 1;
  LostCount = 5;
  RefreshReadouts();
  const PANEL& move = *Panels[MoveP];
  int notice = 0;
  for (int py = move.Top + 8; py <= move.Top + 38; ++py)
    for (int px = move.Left + 16; px <= move.Left + 96; ++px)
      notice += GraphicsPixel(0, px, py) != BLACK;
  ASSERT_GT(notice, 0) << "the notice shows";
  DisplayDigitsValue(1234);
  ClickCorner(ClearB, 0);
  EXPECT_EQ(DigitsValue, 0);
  EXPECT_EQ(LostCount, 0);
  notice = 0;
  for (int py = move.Top + 8; py <= move.Top + 38; ++py)
    for (int px = move.Left + 16; px <= move.Left + 96; ++px)
      notice += GraphicsPixel(0, px, py) != BLACK;
  EXPECT_EQ(notice, 0) << "the sub-command panel is empty again";
  DebugOn = 0;
}

// An owner's click draws its own set of sub-buttons in the emptied panel, every one of them off.
TEST_F(HandlersTest, EachOwnerDrawsItsSubButtons) {
  const struct {
    int16_t owner, first, last;
  } owners[] = {{MoveB, StepB, MoveQuitB}, {DeployB, MinesB, DeployQuitB},
                {ScanB, DynamicB, ScanQuitB}};
  for (const auto& o : owners) {
    Fresh();
    DisplayDigitsValue(300);
    ClickCorner(o.owner, 0);
    ASSERT_TRUE(Lit(o.owner)) << o.owner;
    for (int16_t i = o.first; i <= o.last; ++i) {
      const BUTTON& b = *Buttons[i];
      EXPECT_EQ(GraphicsPixel(0, b.Left + 2, b.Top + 2), b.ButtonColor) << o.owner << " " << i;
      EXPECT_EQ(GraphicsPixel(0, b.Left, b.Top), WHITE) << o.owner << " " << i << ": raised";
      EXPECT_FALSE(Lit(i)) << o.owner << " " << i;
    }
  }
}

TEST_F(HandlersTest, SpeedButtonStepsTheScrollingDelayByItsHalves) {
  const struct {
    int speed, corner, after;
    bool drawn;
  } cases[] = {
      {0, 0, 0, false},  // the plus end at 0: nothing, not even a redraw
      {0, 1, 1, true},   // the minus end slows the strip down
      {3, 0, 2, true},  {3, 3, 4, true}, {INT16_MAX, 1, INT16_MAX, true},
  };
  const BUTTON& b = *Buttons[SpeedB];
  for (const auto& c : cases) {
    Fresh();
    CrtSpeed = int16_t(c.speed);
    setviewport(0, 0, getmaxx(), getmaxy(), 1);  // the map leaves one on the window area
    setfillstyle(SOLID_FILL, LIGHTMAGENTA);
    bar(b.Left + 3, b.Top + 12, b.Right - 3, b.Top + 12);
    SpeakerClearLog();
    ClickCorner(SpeedB, c.corner);
    EXPECT_EQ(CrtSpeed, c.after) << c.speed << " " << c.corner;
    EXPECT_EQ(SpeakerLog().size(), c.drawn ? 1u : 0u) << c.speed << ": the click's sound";
    EXPECT_EQ(GraphicsPixel(0, b.Left + 3, b.Top + 12) != LIGHTMAGENTA, c.drawn) << c.speed;
    EXPECT_FALSE(Lit(SpeedB));
  }
  CrtSpeed = 0;
}

// The lights at the game's command prompt, which arrives on the line.
TEST_F(HandlersTest, ThePromptTurnsOffTheLightsOfEndedCommands) {
  const struct {
    const char* name;
    std::vector<int16_t> lit;
    int16_t goingTo, exploring;
    std::vector<int16_t> litAfter;
  } cases[] = {
      {"go to ended", {GotoB}, 0, 0, {}},
      {"go to running, trade ended", {GotoB, TradeB}, 1, 0, {GotoB}},
      {"one of the three at a time", {GotoB, TradeB}, 0, 0, {TradeB}},
      {"explore running", {ExploreB}, 0, 1, {ExploreB}},
      {"explore ended", {ExploreB, TradeB}, 0, 0, {TradeB}},
      {"trade", {TradeB}, 0, 0, {}},
      {"move", {MoveB, StepB}, 0, 0, {}},
      {"deploy", {DeployB}, 0, 0, {}},
      {"scan", {ScanB}, 0, 0, {}},
      {"menus stay", {ZVHScriptB}, 0, 0, {ZVHScriptB}},
  };
  // A sub-button keeps its light under the emptied panel: only its owner's click reads it, and
  // that draws the set off first.
  const std::vector<int16_t> watched = {GotoB, ExploreB, TradeB, MoveB,
                                        ScanB, DeployB,  InfoB,  ZVHScriptB};
  for (const auto& c : cases) {
    Fresh();
    for (int16_t b : c.lit) {
      if (b == MoveB || b == DeployB || b == ScanB)
        LightOwner(b);
      else
        Buttons[b]->ShowOn();
    }
    AutoGotoOn = c.goingTo;
    AutoExploreOn = c.exploring;
    mHide();
    mHideOn = 1;
    Feed("Command? ");
    RunLoop();
    for (int16_t b : watched) {
      const bool want = std::find(c.litAfter.begin(), c.litAfter.end(), b) != c.litAfter.end();
      EXPECT_EQ(Lit(b), want) << c.name << ": button " << b;
    }
    EXPECT_EQ(GraphicsPixel(0, 530, 190), BLACK) << c.name << ": the sub-command panel empty";
    EXPECT_EQ(mHideOn, 0) << c.name;
    AutoGotoOn = AutoExploreOn = 0;
  }
}

TEST_F(HandlersTest, InfoStaysLitFromTheSilentRefreshToThePromptAfterIt) {
  Fresh();
  Feed("back into orbit");  // the game asks for a silent refresh at the next prompt
  Feed("Command? ");
  RunLoop();
  EXPECT_EQ(Sent(), "I");
  EXPECT_EQ(SilentIOn, 2);
  EXPECT_EQ(EchoOff, 1);
  EXPECT_TRUE(Lit(InfoB));
  ButtonsOff();
  EXPECT_TRUE(Lit(InfoB)) << "the refresh is still being read";
  Feed("Command? ");
  RunLoop();
  EXPECT_EQ(SilentIOn, 0);
  EXPECT_EQ(EchoOff, 0);
  EXPECT_FALSE(Lit(InfoB));
}

TEST_F(HandlersTest, AutoPilotLeavesOnlyExpressLit) {
  Fresh();
  LightOwner(MoveB);
  for (int16_t b : {StepB, ExpressB, JumpB}) Buttons[b]->ShowOn();
  Feed("Auto Pilot Path");
  RunLoop();
  EXPECT_TRUE(Lit(ExpressB));
  EXPECT_FALSE(Lit(StepB));
  EXPECT_FALSE(Lit(JumpB));
  EXPECT_TRUE(Lit(MoveB));
}

TEST_F(HandlersTest, OneMenuButtonLitUntilItsMenuLeavesTheStrip) {
  Fresh();
  ClickCorner(ZVHScriptB, 0);
  ClickCorner(ZVHDatabaseB, 0);
  EXPECT_FALSE(Lit(ZVHScriptB));
  EXPECT_TRUE(Lit(ZVHDatabaseB));
  CmdsType = 2;  // the page shows in the strip
  Puts("the strip scrolls");
  EXPECT_FALSE(Lit(ZVHDatabaseB));
  EXPECT_EQ(CmdsType, 0);

  const struct {
    const char* name;
    void (*clear)();
  } clears[] = {{"ClearCrt", ClearCrt}, {"ClearScreen", ClearScreen}};
  for (const auto& c : clears) {
    ClickCorner(ZVHMiscCmdsB, 0);
    CmdsType = 3;
    c.clear();
    EXPECT_FALSE(Lit(ZVHMiscCmdsB)) << c.name;
  }
  ClickCorner(ZVHMiscCmdsB, 0);
  CmdsType = 0;
  Puts("no menu in the strip");
  EXPECT_TRUE(Lit(ZVHMiscCmdsB)) << "the light goes only with a menu";
}

// A click or the space bar while automation runs asks it to stop: no button acts, and the
// automation ends at its next step, the game's next prompt.
TEST_F(HandlersTest, AClickOrSpaceDuringAutomationStopsItAtItsNextStep) {
  int16_t* const flags[] = {&AutoGotoOn, &AutoExploreOn, &AutoLaunchOn, &HoloScanActiveOn};
  for (int f = 0; f < 4; ++f) {
    int16_t* const flag = flags[f];
    for (bool click : {true, false}) {
      Fresh();
      DisplayDigitsValue(300);
      *flag = 1;
      Feed("Warping to 300");  // the game's text streams on meanwhile
      if (click)
        ClickCorner(GotoB, 0);
      else
        Keys(" ");
      RunLoop();
      EXPECT_EQ(SpaceOn, 1) << f << click;
      EXPECT_TRUE(runs.empty());
      EXPECT_FALSE(Lit(GotoB));
      EXPECT_EQ(Sent(), "") << "the space is not the game's";
      if (flag != &HoloScanActiveOn) {
        Feed("(?=help) ");
        RunLoop();
        EXPECT_EQ(*flag, 0) << f << click << ": stopped at the prompt";
        EXPECT_EQ(Sent(), "");
      }
      AutoGotoOn = AutoExploreOn = AutoLaunchOn = HoloScanActiveOn = 0;
    }
  }
  // Without automation the same click acts.
  Fresh();
  DisplayDigitsValue(300);
  ClickCorner(GotoB, 0);
  EXPECT_EQ(runs.size(), 1u);
  EXPECT_EQ(SpaceOn, 0);
}

}  // namespace
