// The planet cycles against the practice game: colonising from sector 1, hauling between two
// planets, and buying for a planet at a port, each until HaltCycle with its halt message and a
// bugle call, or until the player stops it at the offer after a cycle.
#include <algorithm>
#include <cstring>
#include <vector>

#include "auto/automation.h"
#include "auto/cycles.h"
#include "auto_test.h"
#include "db/settings.h"
#include "db/state.h"
#include "game/route.h"
#include "platform/console.h"
#include "platform/speaker.h"

namespace {

using game::kColonists;

// With a single planet in the sector, L lands without asking for a planet number, so a test can
// leave the number out.
bool OnePlanetAlone(const game::Universe& u, int s) {
  return u.Planets(s).size() == 1 && u.LandmarkAt(s) == game::kLandmarks;
}
// With two planets, L has to be followed by the number of the planet to land on.
bool TwoPlanets(const game::Universe& u, int s) {
  return u.Planets(s).size() == 2 && u.LandmarkAt(s) == game::kLandmarks;
}

class PlanetTest : public AutoTest {
 protected:
  // The ship landed on the only planet of `home`, claimed; the helper saw it all.
  game::PlanetState* LandedAt(int home, int planet_index = 0, game::SessionOptions o = {}) {
    o.start_sector = home;
    Connect(o);
    EXPECT_EQ(CurrSector, home) << "read from the sector display";
    game::PlanetState* p = Play().WorldNow().PlanetsIn(home)[planet_index];
    Type("L");
    if (TestUniverse().Planets(home).size() > 1) Type(std::to_string(p->number) + "\r");
    Type(" ");
    Type("C");
    EXPECT_EQ(OnPlanetNumber, p->number);
    return p;
  }
};

TEST_F(PlanetTest, ColonizeFetchesColonistsFromSectorOneUntilHaltCycle) {
  int home = FindSector(OnePlanetAlone);
  ASSERT_NE(home, 0);
  game::PlanetState* planet = LandedAt(home);
  game::PlanetState* terra = Play().WorldNow().PlanetsIn(1)[0];
  // Both stocks are noted before the command, because the planet and terra pointers show the live
  // values afterwards.
  long colonists = planet->stock[kColonists], pool = terra->stock[kColonists];
  HaltCycle = 2;
  // BugleNumber chooses the call and then moves on by one: 0 plays Reveille and leaves 1 for the
  // next halt.
  BugleNumber = 0;
  Type("/C");
  const long holds = Play().ShipNow().holds;
  // Each cycle brings one full load. With 50 holds, two cycles add 100 colonists here and take the
  // same 100 from the pool in sector 1.
  EXPECT_EQ(planet->stock[kColonists], colonists + 2 * holds);
  EXPECT_EQ(terra->stock[kColonists], pool - 2 * holds);
  EXPECT_TRUE(Shows("Halt cycle reached.  Colonizing halted.")) << Screen();
  EXPECT_EQ(SpeakerLog().size(), 63u) << "Reveille, played whole";
  EXPECT_EQ(BugleNumber, 1);
  EXPECT_EQ(strcmp(CurrProduct, "Empty"), 0);
  EXPECT_EQ(GameTail(18), "Enter Selection ? ") << "left at the planet's menu";
}

TEST_F(PlanetTest, SpaceBarAtTheOfferStopsColonizingWithoutTheHalt) {
  game::PlanetState* planet = LandedAt(FindSector(OnePlanetAlone));
  long colonists = planet->stock[kColonists];
  // The limit lies beyond the one cycle that is run, so only the key can be what ends the command.
  HaltCycle = 3;
  // The key has to be arranged first, since the whole command runs inside the Type call that
  // follows.
  KeyWhenShown("stop colonizing.  Cycles: 1", " ");
  Type("/C");
  EXPECT_EQ(planet->stock[kColonists], colonists + Play().ShipNow().holds);
  EXPECT_FALSE(Shows("Halt cycle reached."));
  EXPECT_TRUE(SpeakerLog().empty());
  // Without this check a shorter string would make size() - 2 wrap round, and substr would throw
  // instead of failing the test.
  ASSERT_GE(Sent().size(), 2u);
  EXPECT_EQ(Sent().substr(Sent().size() - 2), "Q\r")
      << "the inventory left at the end of the cycle, then Enter on stopping";
  EXPECT_EQ(GameTail(18), "Enter Selection ? ");
}

TEST_F(PlanetTest, ColonizeJumpsByWayOfTheWaypointAndRefuelsFromThePlanet) {
  int home = FindSector(OnePlanetAlone);
  int waypoint = FindSector([](const game::Universe& u, int s) {
    return s != 1 && !u.HasWarp(1, s) && u.LandmarkAt(s) == game::kLandmarks;
  });
  game::PlanetState* planet = LandedAt(home);
  Play().DeployedIn(waypoint) = 5;  // the hyper drive finds its way by the player's fighters
  Play().DeployedIn(home) = 5;
  TransWarpOn = 1;
  const_cast<game::Ship&>(Play().ShipNow()).hyper_drive = true;
  long planet_energy = planet->energy;
  HaltCycle = 1;
  Type("/" + std::to_string(waypoint) + "C");
  EXPECT_TRUE(Shows("Halt cycle reached.  Colonizing halted.")) << Screen();
  EXPECT_LT(planet->energy, planet_energy) << "E taken up after the cycle";
  EXPECT_NE(Said().find("Signal located in sector " + std::to_string(waypoint)), std::string::npos);
  EXPECT_NE(Said().find("Signal located in sector " + std::to_string(home)), std::string::npos)
      << "home by the hyper drive too";
}

// The hyper drive is used only by way of a waypoint: without one, both trips go by warps.
TEST_F(PlanetTest, ColonizeWithoutAWaypointFliesByWarps) {
  const int home = FindSector(OnePlanetAlone);
  game::PlanetState* planet = LandedAt(home);
  Play().DeployedIn(home) = 5;
  Play().DeployedIn(1) = 5;
  TransWarpOn = 1;
  const_cast<game::Ship&>(Play().ShipNow()).hyper_drive = true;
  const long colonists = planet->stock[kColonists];
  HaltCycle = 1;
  Type("/C");
  EXPECT_TRUE(Shows("Halt cycle reached.  Colonizing halted.")) << Screen();
  EXPECT_EQ(planet->stock[kColonists], colonists + Play().ShipNow().holds);
  EXPECT_EQ(Said().find("Signal located"), std::string::npos);
}

TEST_F(PlanetTest, ColonizeStoppedAtTerraLeavesTheShipsSectorCurrent) {
  const int home = FindSector(OnePlanetAlone);
  LandedAt(home);
  game::Ship& ship = const_cast<game::Ship&>(Play().ShipNow());
  ship.cargo = 2;  // holds full of Industrials: no room for colonists at Terra
  ship.cargo_amount = ship.holds;
  // These are copies, not references, so they keep the state of home from before the trip for the
  // comparison at the end.
  const SECTORS home_before = Sectors[home];
  const SECTORA home_quantities = Sectora[home];
  HaltCycle = 2;
  Type("/C");
  // Makes sure the refusal this test is about really happened; otherwise the checks below would
  // prove nothing.
  ASSERT_NE(Said().find("There is NO room in your holds."), std::string::npos);
  ASSERT_EQ(peer->Game().CurrentSector(), 1);
  EXPECT_EQ(CurrSector, 1) << "the ship stopped in sector 1";
  Type("L");  // lift off by hand and look at the port there
  // The port report is filed under CurrSector. If that still named home, the port of sector 1
  // would overwrite home's record.
  Type("P");
  Type("Q");
  ASSERT_NE(Said().find("Outpost Trade Info"), std::string::npos);
  EXPECT_STREQ(Sectors[home].PortType, home_before.PortType) << "home keeps its own port";
  EXPECT_EQ(memcmp(Sectora[home].Quantities, home_quantities.Quantities,
                   sizeof home_quantities.Quantities),
            0);
}

struct FailureCase {
  const char* name;
  long energy;       // the ship's energy at the start
  bool claim_home;   // the home planet claimed (its inventory open)
  bool bare_source;  // colonists sought in a sector without planets
  const char* tail;  // where the game waits afterwards
};

class ColonizeFailure : public PlanetTest, public ::testing::WithParamInterface<FailureCase> {};

// The scene is set up here and not by LandedAt, which always claims the planet and starts with the
// default energy.
TEST_P(ColonizeFailure, EndsQuietlyAtTheGamesPrompt) {
  const FailureCase& c = GetParam();
  const int home = FindSector(OnePlanetAlone);
  const int bare = FindSector([](const game::Universe& u, int s) {
    return u.Planets(s).empty() && u.LandmarkAt(s) == game::kLandmarks;
  });
  game::SessionOptions o;
  o.start_sector = home;
  o.energy = c.energy;
  Connect(o);
  ASSERT_EQ(CurrSector, home) << "read from the sector display";
  Type("L");
  Type(" ");
  if (c.claim_home) Type("C");
  HaltCycle = 2;
  // The first number is the waypoint and the second the sector to fetch colonists from, so home is
  // passed only to reach the second place.
  Type(c.bare_source ? "/" + std::to_string(home) + "," + std::to_string(bare) + "C" : "/C");
  EXPECT_FALSE(Shows("Halt cycle reached."));
  EXPECT_TRUE(SpeakerLog().empty());
  EXPECT_EQ(GameTail(strlen(c.tail)), c.tail);
}

// The tail tells how far each case got: without energy or a claim the ship is still at the
// planet's menu, while a source without planets leaves it in space at the command prompt.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColonizeFailure,
    ::testing::Values(FailureCase{"no energy to lift off", 10, true, false, "Enter Selection ? "},
                      FailureCase{"no planet at the source", 5000, true, true, "Command? "},
                      FailureCase{"home not claimed", 5000, false, false, "Enter Selection ? "}),
    CaseName<FailureCase>);

TEST_F(PlanetTest, HaulingBetweenTwoPlanetsOfTheHomeSector) {
  const int home = FindSector(TwoPlanets);
  ASSERT_NE(home, 0);
  game::SessionOptions o;
  o.start_sector = home;
  Connect(o);
  ASSERT_EQ(CurrSector, home) << "read from the sector display";
  std::vector<game::PlanetState*> planets = Play().WorldNow().PlanetsIn(home);
  game::PlanetState *source = planets[1], *dest = planets[0];
  for (game::PlanetState* p : {source, dest}) {  // claim both, end landed on dest
    Type("L" + std::to_string(p->number) + "\r");
    Type(" ");
    Type("C");
    if (p == source) Type("L");
  }
  ASSERT_EQ(OnPlanetNumber, dest->number);
  // Hauling only shifts ore from one planet to the other, so this sum must come out the same
  // afterwards.
  long ore = source->stock[0] + dest->stock[0];
  // A load is limited by both the stock and the holds: with 30 ore on the source and 50 holds, 30
  // is moved.
  long moved = std::min<long>(source->stock[0], Play().ShipNow().holds);
  HaltCycle = 1;
  // The digit after h picks the product, 1 being stock[0]. With no sector given, the source planet
  // is looked for in the home sector.
  Type("/" + std::to_string(source->number) + "h1");
  EXPECT_TRUE(Shows("Halt cycle reached.  Hauling halted.")) << Screen();
  EXPECT_EQ(source->stock[0] + dest->stock[0], ore);
  EXPECT_GE(dest->stock[0], moved);
  EXPECT_EQ(peer->Game().CurrentSector(), home) << "both planets in the home sector: no move";
}

TEST_F(PlanetTest, HaulingFromAPlanetInAnotherSector) {
  const game::Universe& u = TestUniverse();
  int home = 0, away = 0;
  for (int s = 2; s <= u.NumSectors() && !away; s++) {
    if (!OnePlanetAlone(u, s)) continue;
    // The warp must exist in both directions, as the ship first flies from away to home and the
    // hauling then goes out and back. The search ends at the first such pair.
    for (int i = 0; i < u.WarpCount(s) && !away; i++)
      if (OnePlanetAlone(u, u.Warp(s, i)) && u.HasWarp(u.Warp(s, i), s))
        home = s, away = u.Warp(s, i);
  }
  ASSERT_NE(away, 0);
  game::SessionOptions o;
  o.start_sector = away;
  Connect(o);
  game::PlanetState* source = Play().WorldNow().PlanetsIn(away)[0];
  game::PlanetState* dest = Play().WorldNow().PlanetsIn(home)[0];
  Type("L");  // claim the source, fly home, land and claim the home planet
  Type(" ");
  Type("C");
  Type("L");
  Type(std::to_string(home) + "\r");
  Type("L");
  Type(" ");
  Type("C");
  ASSERT_EQ(OnPlanetNumber, dest->number);
  ASSERT_EQ(CurrSector, home);
  const long source_farm = source->stock[1], dest_farm = dest->stock[1];
  HaltCycle = 2;
  // The source is given as planet number, then sector; h2 hauls the second product, which is
  // stock[1].
  Type("/" + std::to_string(source->number) + "," + std::to_string(away) + "h2");
  EXPECT_TRUE(Shows("Halt cycle reached.  Hauling halted.")) << Screen();
  // Two loads at most, and no more than the source had: with 70 in stock and 50 holds the cycles
  // bring 50 and then 20.
  const long moved = std::min<long>(source_farm, 2 * Play().ShipNow().holds);
  EXPECT_EQ(dest->stock[1], dest_farm + moved);
  EXPECT_EQ(source->stock[1], source_farm - moved);
  EXPECT_EQ(peer->Game().CurrentSector(), home);
  EXPECT_FALSE(SpeakerLog().empty()) << "the bugle call";
  EXPECT_EQ(GameTail(18), "Enter Selection ? ");
}

// Hauling from a planet two or more warps away: the hyper drive carries both trips only when
// the player's fighters wait at home and at the source; after such a cycle the ship takes up
// energy from the home planet.
TEST_F(PlanetTest, HaulingJumpsOnlyWithFightersAtBothEnds) {
  const game::Universe& u = TestUniverse();
  const int home = FindSector(OnePlanetAlone);
  int away = 0;
  for (int s = 2; s <= u.NumSectors() && !away; s++)
    if (s != home && OnePlanetAlone(u, s) && game::ShortestPath(u, home, s).size() == 3 &&
        game::ShortestPath(u, s, home).size() == 3)
      away = s;
  ASSERT_NE(away, 0);
  struct Case {
    uint16_t at_home, at_away;
    bool jumps;
  } cases[] = {{5, 5, true}, {0, 5, false}, {5, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.at_home) + " " + std::to_string(c.at_away));
    game::PlanetState* dest = LandedAt(home);
    game::PlanetState* source = Play().WorldNow().PlanetsIn(away)[0];
    source->owner = game::Owner::kPlayer;
    source->stock[0] = 1000;
    const_cast<game::Ship&>(Play().ShipNow()).hyper_drive = true;
    Play().DeployedIn(home) = c.at_home;
    Play().DeployedIn(away) = c.at_away;
    Sectors[home].Fighters = c.at_home;
    Sectors[away].Fighters = c.at_away;
    TransWarpOn = 1;
    const long energy = dest->energy, ore = dest->stock[0];
    HaltCycle = 1;
    Type("/" + std::to_string(source->number) + "," + std::to_string(away) + "h1");
    EXPECT_TRUE(Shows("Halt cycle reached.  Hauling halted.")) << Screen();
    EXPECT_EQ(dest->stock[0], ore + Play().ShipNow().holds);
    EXPECT_EQ(TransWarpingOn, c.jumps ? 1 : 0);
    for (int s : {away, home})
      EXPECT_EQ(Said().find("Signal located in sector " + std::to_string(s)) != std::string::npos,
                c.jumps)
          << s;
    EXPECT_EQ(dest->energy < energy, c.jumps) << "energy taken up";
  }
}

// A port that sells Mineral Ore and buys the other two basic products, next to a sector whose
// only planet can be claimed.
struct HeistScene {
  // Sector 0 means that no scene was found.
  int port = 0, home = 0;
};
HeistScene FindHeistScene(int port_class = 3) {
  const game::Universe& u = TestUniverse();
  for (int p = 2; p <= u.NumSectors(); p++) {
    if (u.PortClass(p) != port_class || u.LandmarkAt(p) != game::kLandmarks) continue;
    for (int i = 0; i < u.WarpCount(p); i++)
      if (OnePlanetAlone(u, u.Warp(p, i))) return {p, u.Warp(p, i)};
  }
  return {};
}

class HeistTest : public PlanetTest {
 protected:
  void SetUp() override {
    PlanetTest::SetUp();
    scene = FindHeistScene();
    // A fatal failure in SetUp keeps the test body from running, so planet is not used while still
    // null.
    ASSERT_NE(scene.port, 0);
    planet = LandedAt(scene.home);
    strcpy(Sectors[scene.port].PortType, "SBB");  // known from an earlier visit
  }
  HeistScene scene;
  game::PlanetState* planet = nullptr;
};

TEST_F(HeistTest, BuysTheChosenProductForThePlanetUntilHaltCycle) {
  long ore = planet->stock[0];
  HaltCycle = 2;
  // 6 is the last call; after it the number goes back to 0.
  BugleNumber = 6;
  // The products are tried in the order typed. The second letter of SBB is B, so 2 is passed over;
  // the first is S, so 1 buys ore.
  Type("/" + std::to_string(scene.port) + "B21");  // 2: the port does not sell Farming Prd
  EXPECT_TRUE(Shows("Halt cycle reached.  Buying/Selling product halted.")) << Screen();
  EXPECT_EQ(planet->stock[0], ore + 2 * Play().ShipNow().holds);
  EXPECT_EQ(SpeakerLog().size(), 24u) << "Taps";
  EXPECT_EQ(BugleNumber, 0);
  EXPECT_EQ(GameTail(18), "Enter Selection ? ");
}

// Selling only: the holds are sold at the port, and at home the planet's stock of what was sold
// is taken up, to be sold on the next cycle.
TEST_F(HeistTest, SellingOnlyTakesUpThePlanetsStockOfWhatWasSold) {
  game::SessionOptions o;
  o.ship.cargo = 1;  // Farming Prd, which the port buys
  o.ship.cargo_amount = o.ship.holds;
  planet = LandedAt(scene.home, 0, o);
  strcpy(Sectors[scene.port].PortType, "SBB");
  planet->stock[1] = 500;
  const long credits = Play().ShipNow().credits;
  HaltCycle = 1;
  Type("/" + std::to_string(scene.port) + "B0");
  EXPECT_TRUE(Shows("Halt cycle reached.  Buying/Selling product halted.")) << Screen();
  EXPECT_GT(Play().ShipNow().credits, credits) << "sold at the port";
  EXPECT_EQ(planet->stock[1], 500 - Play().ShipNow().holds);
  EXPECT_EQ(Play().ShipNow().cargo, 1);
  EXPECT_STREQ(CurrProduct, "Frm");
}

// The cycle's moves may use the hyper drive only when the player's fighters wait at both ends;
// after such a cycle the ship takes up energy from the planet.
TEST_F(HeistTest, TheHyperDriveNeedsFightersAtHomeAndAtThePort) {
  struct Case {
    uint16_t at_home, at_port;
    bool jumps;
  } cases[] = {{5, 5, true}, {0, 5, false}, {5, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.at_home) + " " + std::to_string(c.at_port));
    planet = LandedAt(scene.home);
    strcpy(Sectors[scene.port].PortType, "SBB");
    const_cast<game::Ship&>(Play().ShipNow()).hyper_drive = true;
    Play().DeployedIn(scene.home) = c.at_home;
    Play().DeployedIn(scene.port) = c.at_port;
    Sectors[scene.home].Fighters = c.at_home;
    Sectors[scene.port].Fighters = c.at_port;
    TransWarpOn = 1;
    const long energy = planet->energy;
    HaltCycle = 1;
    Type("/" + std::to_string(scene.port) + "B1");
    EXPECT_TRUE(Shows("Halt cycle reached.")) << Screen();
    EXPECT_EQ(TransWarpingOn, c.jumps ? 1 : 0);
    EXPECT_EQ(planet->energy < energy, c.jumps) << "energy taken up";
  }
}

TEST_F(HeistTest, NoTradingAtThePortEndsTheCommandAtOnce) {
  Play().WorldNow().Bust(scene.port);
  HaltCycle = 2;
  Type("/" + std::to_string(scene.port) + "B1");
  EXPECT_FALSE(Shows("Halt cycle reached."));
  EXPECT_TRUE(SpeakerLog().empty());
  EXPECT_EQ(peer->Game().CurrentSector(), scene.port);
  EXPECT_EQ(GameTail(9), "Command? ");
  EXPECT_TRUE(Shows("The game refused: \"Units of Empty in holds: NO Trading with a thief.\""))
      << Screen();
}

// Buying a product the port sells after another: the other's offer is declined.
TEST_F(PlanetTest, BuyingForThePlanetDeclinesTheOtherProducts) {
  const HeistScene scene = FindHeistScene(4);  // SSB: ore first, then farm products
  ASSERT_NE(scene.port, 0);
  game::PlanetState* planet = LandedAt(scene.home);
  strcpy(Sectors[scene.port].PortType, "SSB");
  const long ore = planet->stock[0], farm = planet->stock[1];
  HaltCycle = 1;
  Type("/" + std::to_string(scene.port) + "B2");
  EXPECT_TRUE(Shows("Halt cycle reached.")) << Screen();
  EXPECT_EQ(planet->stock[1], farm + Play().ShipNow().holds);
  EXPECT_EQ(planet->stock[0], ore);
}

}  // namespace

namespace {

// The planet dialogues read from scripted game text.
class ScriptedPlanet : public AutoTest {};

TEST_F(ScriptedPlanet, AnItemMovesInTheMostThereIs) {
  // The replies are all fed beforehand, so they must stand in the order in which the dialogue
  // waits for them.
  Feed(
      "\r\nPlanet command <I>nventory, <L>eave  Selection ? \r\nWhich item  Selection ? "
      "\r\n<U>p to the ship, <D>own to the planet  Selection ? \r\nHow many, enter the number ? "
      "\r\nPress Key\r\nPlanet command Selection ? ");
  EXPECT_EQ(InventoryTransfer("C", "U"), 1);
  EXPECT_EQ(Sent(), "ICU32000\r\rQ");
}

TEST_F(ScriptedPlanet, LiftingOffNeedsTheEnergy) {
  struct Case {
    const char* reply;
    int left;
  } cases[] = {{"\r\nCommand? ", 1}, {"\r\nInsufficient Energy to lift off.\r\n", 0}};
  for (const Case& c : cases) {
    // Clears the L of the case before, so that the check sees only this call's key.
    line->ClearSent();
    Feed(std::string("\r\n[ Energy  5000 Turns 99 Time 60 ]") + c.reply);
    // The same key is sent in both cases; the result depends only on whether the command prompt or
    // the refusal follows the status line.
    EXPECT_EQ(LeavePlanet(), c.left) << c.reply;
    EXPECT_EQ(Sent(), "L");
  }
}

// What the game refuses on a planet screen is quoted: landing where there is no planet, taking
// up what the holds have no room for.
TEST_F(ScriptedPlanet, ARefusalIsQuoted) {
  struct Case {
    const char* said;
    const char* text;  // the game's text before and after it
    const char* sent;
    int (*step)();
  } cases[] = {
      {"There are no planets in this sector.", "\r\n%s\r\n\r\nCommand? ", "L",
       [] { return LandOnPlanet(0); }},
      {"There is NO room in your holds.",
       "\r\nPlanet command <I>nventory, <L>eave  Selection ? \r\nWhich item  Selection ? "
       "\r\n<U>p to the ship, <D>own to the planet  Selection ? \r\n%s\r\nPress Key\r\n"
       "Planet command Selection ? ",
       "ICU\rQ", [] { return InventoryTransfer("C", "U"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    line->ClearSent();
    clrscr();
    std::string text = c.text;
    text.replace(text.find("%s"), 2, c.said);
    Feed(text);
    EXPECT_EQ(c.step(), 0);
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_TRUE(Shows(std::string("The game refused: \"") + c.said + "\"")) << Screen();
    RunLoop();
  }
}

// A planet not yet claimed keeps its inventory closed: nothing more is typed.
TEST_F(ScriptedPlanet, AnUnclaimedPlanetsInventoryIsLeftAlone) {
  Feed(
      "\r\nPlanet command <I>nventory, <L>eave  Selection ? \r\nYou must Claim this planet "
      "before you can use its inventory.\r\n<I>nventory, <C>laim, <L>ift off\r\nEnter "
      "Selection ? ");
  EXPECT_EQ(InventoryTransfer("C", "U"), 0);
  EXPECT_EQ(Sent(), "I");
}

// The cycles' product menus take a digit from 0 to 3 that the menu offers; ESC leaves.
TEST_F(ScriptedPlanet, TheProductMenusTakeADigitTheyOffer) {
  struct Case {
    const char* keys;
    bool (*accept)(int);
    int chosen;
  } cases[] = {
      {"3", [](int) { return true; }, 3},
      {"74x0", [](int) { return true; }, 0},
      {"21", [](int b) { return b != 2; }, 1},
      {"9\x1b", [](int) { return true; }, -1},
  };
  for (const Case& c : cases) {
    ConsolePushKeys(c.keys);
    EXPECT_EQ(ChooseDigit(c.accept), c.chosen) << c.keys;
  }
}

}  // namespace
