// The game refuses in the middle of a routine: the routine ends by itself at the refusal,
// quotes the game's line and types nothing after it; an ESC typed meanwhile is harmless, and the
// key after it reaches the game at its prompt.
#include <cstring>

#include "auto/automation.h"
#include "auto_test.h"
#include "comm/refusal.h"
#include "core/mainloop.h"
#include "core/startup.h"
#include "db/settings.h"
#include "db/state.h"
#include "game/route.h"
#include "gui/button.h"
#include "gui/panels.h"
#include "gui/terminal.h"
#include "platform/console.h"
#include "platform/mousedev.h"
#include "platform/window.h"

namespace {

const char* refusal;  // the game's words the player answers with ESC and another key
int refusals_seen;
unsigned polls;

// Types ESC and Z once the refusal is on the screen; gives up (ESC) now and then otherwise,
// as a player would, so that a routine still waiting cannot hang the test.
bool PlayerAnswersTheRefusal() {
  if (!refusals_seen) {
    for (int y = 1; y <= ConsoleRows(); y++) {
      if (ConsoleRowText(y).find(refusal) == std::string::npos) continue;
      refusals_seen++;
      ConsolePushKeys("\x1bZ");
      return false;
    }
  }
  return ++polls % 5000 == 0;
}

bool TwoPlanets(const game::Universe& u, int s) {
  return u.Planets(s).size() == 2 && u.LandmarkAt(s) == game::kLandmarks;
}
bool NoPort(const game::Universe& u, int s) {
  return !u.PortAt(s) && u.LandmarkAt(s) == game::kLandmarks;
}

struct RefusalCase {
  const char* name;
  const char* refusal;
  bool (*home)(const game::Universe&, int);
  bool landed;          // the routine starts on a claimed planet
  const char* command;  // the slash command, with the answer to the routine's question
};

class Refusal : public AutoTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusal, OneEscEndsTheRoutine) {
  const RefusalCase& c = GetParam();
  game::SessionOptions o;
  o.start_sector = FindSector(c.home);
  ASSERT_NE(o.start_sector, 0);
  Connect(o);
  if (c.landed) {
    const game::PlanetState* p = Play().WorldNow().PlanetsIn(o.start_sector)[0];
    Type("L" + std::to_string(p->number) + "\r");
    Type(" ");
    Type("C");
  }
  strcpy(CurrProduct, "Empty");
  HaltCycle = 2;
  refusal = c.refusal;
  refusals_seen = 0;
  polls = 0;
  ConsoleSetExhaustedHook(PlayerAnswersTheRefusal);
  Type(c.command);
  ASSERT_EQ(refusals_seen, 1) << Said();
  EXPECT_EQ(Sent().back(), 'Z') << "the key after the ESC went to the game";
  EXPECT_EQ(GameTail(9), "Command? ");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Refusal,
    ::testing::Values(RefusalCase{"T without a port", "There is no outpost in this sector.", NoPort,
                                  false, "/T"},
                      RefusalCase{"h with no such planet", "There is no such planet here.",
                                  TwoPlanets, true, "/999h0"}),
    CaseName<RefusalCase>);

}  // namespace

// Each routine against each way the practice game says no: the routine ends by itself, at most
// one command prompt after the refusal, quotes the game's line on the helper's screen, and types
// nothing after it but the key that leaves a menu the game put up again.

namespace {

bool OnePlanetAlone(const game::Universe& u, int s) {
  return u.Planets(s).size() == 1 && u.LandmarkAt(s) == game::kLandmarks;
}
bool Plain(const game::Universe& u, int s) {
  return !u.PortAt(s) && u.Planets(s).empty() && u.LandmarkAt(s) == game::kLandmarks;
}
bool TradingPort(const game::Universe& u, int s) {
  return u.PortClass(s) >= 1 && u.PortClass(s) <= 8 && u.LandmarkAt(s) == game::kLandmarks;
}
// A port that sells, next to another that trades (the shuttle of T).
bool SellingPortPair(const game::Universe& u, int s) {
  return u.PortClass(s) == 3 && u.LandmarkAt(s) == game::kLandmarks && TradingPort(u, u.Warp(s, 0));
}
// A port of class 3 (it sells Mineral Ore) next to a sector whose only planet can be claimed.
bool HeistHome(const game::Universe& u, int s) {
  return OnePlanetAlone(u, s) && u.PortClass(u.Warp(s, 0)) == 3 &&
         u.LandmarkAt(u.Warp(s, 0)) == game::kLandmarks;
}
int Hops(int from, int to) {
  return static_cast<int>(game::ShortestPath(TestUniverse(), from, to).size()) - 1;
}

class RefusalTable;
struct TableCase {
  const char* name;
  const char* said;   // the game's line the helper quotes
  const char* after;  // what the helper may type after it: the key that leaves a menu
  void (*play)(RefusalTable& t);
};

class RefusalTable : public AutoTest, public ::testing::WithParamInterface<TableCase> {
 public:
  void TearDown() override {
    if (GuiModeOn) TextMode();
    AutoTest::TearDown();
  }
  // The ship in `sector`, with the game's allowance and the ship's stores as the case wants.
  game::SessionOptions In(int sector) {
    game::SessionOptions o;
    o.start_sector = sector;
    return o;
  }
  void Start(const game::SessionOptions& o) {
    Connect(o);
    strcpy(CurrProduct, "Empty");
    HaltCycle = 3;
    DeployFighters = 0;
    TradeAlongOn = 0;
    DensityThreshold = 0;
    GHoloScanOn = 0;
  }
  // Landed on planet `index` of the ship's sector and claimed it.
  void Landed(const game::SessionOptions& o, int index = 0) {
    Start(o);
    const game::PlanetState* p = Play().WorldNow().PlanetsIn(o.start_sector)[index];
    Type("L");
    if (TestUniverse().Planets(o.start_sector).size() > 1) Type(std::to_string(p->number) + "\r");
    Type(" ");
    Type("C");
    ASSERT_EQ(OnePlanetAlone(TestUniverse(), o.start_sector) ? 1 : 2,
              static_cast<int>(TestUniverse().Planets(o.start_sector).size()));
  }
  // Graphics mode on the headless framebuffer, entered by a first click.
  void Gui() {
    InstallGuiHooks();
    WindowSetBeforePresent(nullptr);
    GraphicsWindowOpen = [](std::string*) { return true; };
    GraphicsWindowClose = nullptr;
    ASSERT_EQ(GraphicsInit(), 1);
    Click(Buttons[ClearB]->Left + 2, Buttons[ClearB]->Top + 2);
    ASSERT_EQ(GuiModeOn, 1);
  }
  void Click(int x, int y) {
    MouseDevEvent(0, true, x, y);
    MouseDevEvent(0, false, x, y);
    MainLoopPass();
    Type("");
  }
  void ClickButton(int16_t b) { Click(Buttons[b]->Left + 2, Buttons[b]->Top + 2); }
  // The routine's command; from here on the game's answers count.
  void Run(const std::string& keys) {
    from = peer->Output().size();
    Type(keys);
  }

  using AutoTest::Play;
  using AutoTest::Type;
  size_t from = 0;
};

TEST_P(RefusalTable, TheRoutineEndsAtTheRefusalAndQuotesIt) {
  const TableCase& c = GetParam();
  c.play(*this);
  if (HasFatalFailure()) return;
  const std::string& out = peer->Output();
  const size_t at = out.find(c.said, from);
  ASSERT_NE(at, std::string::npos) << "the game did not refuse:\n" << Said();
  const size_t end = at + strlen(c.said);
  std::string after;
  for (size_t i = 0; i < peer->Typed().size(); i++)
    if (peer->TypedAt()[i] >= end) after += peer->Typed()[i];
  EXPECT_EQ(after, c.after) << "typed after the refusal";
  size_t prompts = 0;
  for (size_t p = out.find("Command? ", end); p != std::string::npos;
       p = out.find("Command? ", p + 1))
    prompts++;
  EXPECT_LE(prompts, 1u) << Said();
  // The graphics strip is narrower than 80 columns: a long quote goes on in the next row.
  const std::string quote = std::string("The game refused: \"") + c.said + "\"";
  EXPECT_TRUE(Shows(GuiModeOn ? quote.substr(0, 60) : quote)) << Screen();
  EXPECT_EQ(AutoGotoOn | AutoExploreOn | AutoLaunchOn, 0);
  EXPECT_EQ(RefusedOn, 0) << "the main loop types again";
}

const char kNoTurns[] = "You have NO turns left.";

INSTANTIATE_TEST_SUITE_P(
    Routines, RefusalTable,
    ::testing::Values(
        TableCase{"C lands with no turns left", kNoTurns, "",
                  [](RefusalTable& t) {
                    const int home = FindSector(OnePlanetAlone);
                    game::SessionOptions o = t.In(home);
                    o.turns = 1 + Hops(home, 1);  // the landing at home, then the trip out
                    t.Landed(o);
                    t.Run("/C");
                  }},
        TableCase{"C lifts off without the energy", "Insufficient Energy to lift off.", "",
                  [](RefusalTable& t) {
                    game::SessionOptions o = t.In(FindSector(OnePlanetAlone));
                    o.energy = 10;
                    t.Landed(o);
                    t.Run("/C");
                  }},
        TableCase{"C lifts off from the colonists without the energy",
                  "Insufficient Energy to lift off.", "",
                  [](RefusalTable& t) {
                    game::SessionOptions o = t.In(FindSector(OnePlanetAlone));
                    o.energy = 30;  // one lift-off
                    t.Landed(o);
                    t.Run("/C");
                  }},
        TableCase{"B lands with no turns left", kNoTurns, "",
                  [](RefusalTable& t) {
                    const int home = FindSector(HeistHome);
                    game::SessionOptions o = t.In(home);
                    o.turns = 1 + 3;  // landing, to the port, the trade, back
                    t.Landed(o);
                    const int port = TestUniverse().Warp(home, 0);
                    strcpy(Sectors[port].PortType, "SBB");
                    t.Run("/" + std::to_string(port) + "B1");
                  }},
        TableCase{"B lifts off without the energy", "Insufficient Energy to lift off.", "",
                  [](RefusalTable& t) {
                    const int home = FindSector(HeistHome);
                    game::SessionOptions o = t.In(home);
                    o.energy = 10;
                    t.Landed(o);
                    const int port = TestUniverse().Warp(home, 0);
                    strcpy(Sectors[port].PortType, "SBB");
                    t.Run("/" + std::to_string(port) + "B1");
                  }},
        TableCase{"h lands with no turns left", kNoTurns, "",
                  [](RefusalTable& t) {
                    game::SessionOptions o = t.In(FindSector(TwoPlanets));
                    o.turns = 1;  // the first landing
                    t.Landed(o);
                    const game::PlanetState* other =
                        t.Play().WorldNow().PlanetsIn(o.start_sector)[1];
                    t.Run("/" + std::to_string(other->number) + "h0");
                  }},
        TableCase{"h lifts off without the energy", "Insufficient Energy to lift off.", "",
                  [](RefusalTable& t) {
                    game::SessionOptions o = t.In(FindSector(TwoPlanets));
                    o.energy = 10;
                    t.Landed(o);
                    const game::PlanetState* other =
                        t.Play().WorldNow().PlanetsIn(o.start_sector)[1];
                    t.Run("/" + std::to_string(other->number) + "h0");
                  }},
        TableCase{"h names a planet that is not there", "There is no such planet here.", "",
                  [](RefusalTable& t) {
                    t.Landed(t.In(FindSector(TwoPlanets)));
                    t.Run("/999h0");
                  }},
        TableCase{"t here with no turns left", "You haven't Any Turns Left.", "",
                  [](RefusalTable& t) {
                    game::SessionOptions o = t.In(FindSector(TradingPort));
                    o.turns = 0;
                    t.Start(o);
                    t.Run("/t");
                  }},
        TableCase{"T runs out of turns at the far port", "You haven't Any Turns Left.", "",
                  [](RefusalTable& t) {
                    const int a = FindSector(SellingPortPair);
                    game::SessionOptions o = t.In(a);
                    o.turns = 1;  // the way there
                    t.Start(o);
                    t.Run("/" + std::to_string(TestUniverse().Warp(a, 0)) + "T");
                  }},
        TableCase{"T where there is no port", "There is no outpost in this sector.", "",
                  [](RefusalTable& t) {
                    t.Start(t.In(FindSector(Plain)));
                    t.Run("/T");
                  }},
        TableCase{"a go-to with no turns left", kNoTurns, "",
                  [](RefusalTable& t) {
                    const int s = FindSector(Plain);
                    game::SessionOptions o = t.In(s);
                    o.turns = 0;
                    t.Start(o);
                    t.Run("/" + std::to_string(TestUniverse().Warp(s, 0)) + "g");
                  }},
        TableCase{"a go-to without the energy for its scan",
                  "Insufficient Energy to run the scanner.", "",
                  [](RefusalTable& t) {
                    const int s = FindSector(Plain);
                    game::SessionOptions o = t.In(s);
                    o.energy = 5;
                    t.Start(o);
                    DensityThreshold = 3;
                    t.Run("/" + std::to_string(TestUniverse().Warp(s, 0)) + "g");
                  }},
        TableCase{"an exploration with no turns left", kNoTurns, "",
                  [](RefusalTable& t) {
                    game::SessionOptions o = t.In(FindSector(Plain));
                    o.turns = 0;
                    t.Start(o);
                    t.Run("/e");
                  }},
        TableCase{"an exploration without the energy for its scan",
                  "Insufficient Energy to run the scanner.", "",
                  [](RefusalTable& t) {
                    game::SessionOptions o = t.In(FindSector(Plain));
                    o.energy = 5;
                    t.Start(o);
                    DensityThreshold = 3;
                    ExploreScanningOn = 1;  // the trip goes by the go-to, scanning ahead
                    t.Run("/e");
                  }},
        TableCase{"deploying fighters with none left", "You don't have any fighters.", "",
                  [](RefusalTable& t) {
                    game::SessionOptions o = t.In(FindSector(Plain));
                    o.ship.fighters = 0;
                    t.Start(o);
                    Fighters = 500;  // the helper's count is out of date
                    DeployNumbFighters = 10;
                    t.Run("/F");
                  }},
        TableCase{"launching a probe with none left", "You don't have any exploration probes.", "Q",
                  [](RefusalTable& t) {
                    game::SessionOptions o = t.In(FindSector(Plain));
                    o.eprobes = 0;
                    t.Start(o);
                    Eprobes = 5;     // the helper's count is out of date
                    t.Run("/E0\r");  // method 0
                  }},
        TableCase{"quashing mines with no disruptors", "You don't have any disruptors.", "Q",
                  [](RefusalTable& t) {
                    const int s = FindSector(Plain), target = TestUniverse().Warp(s, 0);
                    game::SessionOptions o = t.In(s);
                    o.ship.disruptors = 0;
                    o.world.mines[target] = 20;
                    t.Start(o);
                    t.Run("/" + std::to_string(target) + "Q");
                  }},
        TableCase{"attacking with nothing there", "There is Nothing to Attack here.", "",
                  [](RefusalTable& t) {
                    t.Start(t.In(FindSector(Plain)));
                    t.Run("/A");
                  }},
        TableCase{"attacking a ship without fighters", "You don't have any fighters.", "",
                  [](RefusalTable& t) {
                    const int s = FindSector(Plain);
                    game::SessionOptions o = t.In(s);
                    o.ship.fighters = 0;
                    o.world.ship_strength[s] = 100;
                    t.Start(o);
                    t.Run("/A");
                  }},
        TableCase{"the Jump button without the drive",
                  "Insufficient equipment: this ship has no Hyper Space Drive.", "",
                  [](RefusalTable& t) {
                    const int s = FindSector(Plain);
                    int far = 0;
                    for (int k = 2; k <= TestUniverse().NumSectors() && !far; k++)
                      if (Hops(s, k) == 3) far = k;
                    t.Start(t.In(s));
                    t.Gui();
                    if (::testing::Test::HasFatalFailure()) return;
                    DisplayDigitsValue(far);
                    t.ClickButton(MoveB);
                    t.Run("");
                    t.ClickButton(JumpB);
                  }}),
    CaseName<TableCase>);

}  // namespace
