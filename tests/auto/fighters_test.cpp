// Fighters, mines and attacks against the practice game: deploying in the current sector,
// disruptors until the mines are gone (with the running total), attacks on a ship and on enemy
// fighters, and the fight a go-to meets on its way.
#include <algorithm>
#include <cstring>

#include "auto/automation.h"
#include "auto_test.h"
#include "db/settings.h"
#include "db/state.h"
#include "platform/console.h"

namespace {

bool Plain(const game::Universe& u, int s) {
  return u.LandmarkAt(s) == game::kLandmarks && !u.PortAt(s);
}

class FightersTest : public AutoTest {
 protected:
  // The ship in `sector`, the helper knowing where it is and what it carries.
  void At(int sector, game::WorldOptions world = {}) {
    game::SessionOptions o;
    o.start_sector = sector;
    o.ship.fighters = 200;
    o.ship.disruptors = 10;
    o.world = world;
    Connect(o);
    ASSERT_EQ(CurrSector, sector) << "read from the sector display";
    ASSERT_EQ(Fighters, 200) << "read from the info screen";
  }
  long GameFighters() { return Play().ShipNow().fighters; }
};

TEST_F(FightersTest, DeployLeavesTheConfiguredFightersInTheSector) {
  const int s = FindSector(Plain);
  At(s);
  DeployNumbFighters = 25;
  DeployMode = 3;
  Type("/F");
  EXPECT_EQ(Play().DeployedIn(s), 25);
  EXPECT_EQ(Sectors[s].Fighters, 25);
  EXPECT_EQ(Fighters, 200 - 25);
  EXPECT_EQ(GameTail(9), "Command? ");
}

// The helper's record holds what this deployment left, whatever it held before; the game
// gets the mode of the options.
TEST_F(FightersTest, DeployRecordsTheCountLeftAndSendsTheMode) {
  const int s = FindSector(Plain);
  At(s);
  Sectors[s].Fighters = 40;
  DeployNumbFighters = 25;
  DeployMode = 2;
  DeployType = 3;
  Type("/F");
  EXPECT_EQ(Play().DeployedIn(s), 25);
  EXPECT_EQ(Sectors[s].Fighters, 25);
  EXPECT_EQ(Game().DeployedFighters().at(s).mode, 2) << "the mode typed";
}

TEST_F(FightersTest, DeployDoesNothingWhereItMayNot) {
  struct Case {
    const char* name;
    int sector;
    const char* port_type;
    long fighters;        // the helper's count of the ship's fighters
    const char* refused;  // the game's line the helper quotes
  } cases[] = {
      {"as many as to deploy", FindSector(Plain), "emt", 10, ""},
      {"class 0 port", TestUniverse().LandmarkSector(game::kEarth), "000", 200, ""},
      {"fighters there aren't yours", TestUniverse().LandmarkSector(game::kRigel), "C10", 200,
       "The fighters in this sector aren't yours."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    At(c.sector);
    strcpy(Sectors[c.sector].PortType, c.port_type);
    Fighters = c.fighters;
    DeployNumbFighters = 10;
    Type("/F");
    EXPECT_EQ(Play().DeployedIn(c.sector), 0);
    EXPECT_EQ(Sectors[c.sector].Fighters, 0);
    EXPECT_EQ(GameTail(9), "Command? ");
    if (*c.refused) {
      EXPECT_TRUE(Shows(std::string("The game refused: \"") + c.refused + "\"")) << Screen();
    }
  }
}

// A sector next to a plain one, for the disruptors.
int Neighbour(int s) {
  return TestUniverse().Warp(s, 0);
}

TEST_F(FightersTest, QuashFiresUntilAllMinesAreGone) {
  const int s = FindSector(Plain), target = Neighbour(s);
  game::WorldOptions w;
  w.mines[target] = 50;
  At(s, w);
  Type("/" + std::to_string(target) + "Q");
  EXPECT_EQ(Play().WorldNow().MinesIn(target), 0);
  EXPECT_EQ(TotalMines, 50);
  EXPECT_TRUE(Shows("   50 total mines destroyed.")) << Screen();
  EXPECT_EQ(Play().ShipNow().disruptors, 10 - 3);
  EXPECT_EQ(GameTail(9), "Command? ") << "the deployment menu is left with Q";
}

TEST_F(FightersTest, QuashTotalsCountEverythingFiredAtTheSameSector) {
  const int s = FindSector(Plain), target = Neighbour(s), other = TestUniverse().Warp(s, 1);
  game::WorldOptions w;
  w.mines[target] = 30;
  w.mines[other] = 15;
  At(s, w);
  KeyWhenShown("stop quashing mines.", " ");
  Type("/" + std::to_string(target) + "Q");
  EXPECT_EQ(TotalMines, 20) << "stopped after the first shot";
  Type("/" + std::to_string(target) + "Q");
  EXPECT_EQ(TotalMines, 30);
  EXPECT_TRUE(Shows("   30 total mines destroyed."));
  Type("/Q" + std::to_string(other) + "\r");  // no sector typed: the helper asks for it
  EXPECT_EQ(TotalMines, 15) << "another sector starts again";
  EXPECT_EQ(QuashSector, other);
}

TEST_F(FightersTest, QuashEndsQuietlyWhenThereIsNothingToFireAt) {
  const int s = FindSector(Plain);
  const int far =
      FindSector([](const game::Universe& u, int t) { return t > 2 && !u.HasWarp(2, t); });
  At(s);
  for (int target : {Neighbour(s), far}) {  // no mines; out of range
    Type("/" + std::to_string(target) + "Q");
    EXPECT_EQ(TotalMines, 0);
    EXPECT_EQ(GameTail(9), "Command? ");
  }
}

// Routines that use the game's commands leave its computer prompt first, with Q.
TEST_F(FightersTest, RoutinesLeaveTheComputerPromptFirst) {
  const int s = FindSector(Plain), target = Neighbour(s);
  enum Kind { kDeploy, kQuash, kGoTo, kExplore };
  const struct Case {
    Kind kind;
    std::string typed;
  } cases[] = {
      {kDeploy, "/F"},
      {kQuash, "/" + std::to_string(target) + "Q"},
      {kGoTo, "/" + std::to_string(target) + "g"},
      {kExplore, "/e"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    game::WorldOptions w;
    w.mines[target] = 20;
    At(s, w);
    DeployNumbFighters = 10;
    Type("C");
    ASSERT_EQ(ComputerOn, 1) << GameTail(20);
    Type(c.typed);
    EXPECT_EQ(ComputerOn, 0);
    if (c.kind == kDeploy) {
      EXPECT_EQ(Play().DeployedIn(s), 10);
    }
    if (c.kind == kQuash) {
      EXPECT_EQ(Play().WorldNow().MinesIn(target), 0);
    }
    if (c.kind == kGoTo) {
      EXPECT_EQ(Game().CurrentSector(), target);
    }
    if (c.kind == kExplore) {
      EXPECT_NE(Game().CurrentSector(), s) << "a trip toward the nearest unexplored sector";
    }
    EXPECT_EQ(GameTail(9), "Command? ");
  }
}

struct ShipCase {
  int strength;
  long fighters;
  const char* outcome;
  bool second_attack;
};

TEST_F(FightersTest, AttackShipUntilItIsDestroyedOrJumpsOut) {
  const ShipCase cases[] = {{60, 200, "Ship Destroyed", false},
                            {100, 60, "Jumps out", false},
                            {100, 40, "Jumps out", true}};
  for (const ShipCase& c : cases) {
    SCOPED_TRACE(c.fighters);
    const int s = FindSector(Plain);
    game::WorldOptions w;
    w.ship_strength[s] = c.strength;
    At(s, w);
    const_cast<game::Ship&>(Play().ShipNow()).fighters = c.fighters;
    Type("/A");
    EXPECT_EQ(Play().WorldNow().ShipIn(s), nullptr);
    EXPECT_NE(Said().find(c.outcome), std::string::npos);
    EXPECT_EQ(Said().find("fights on") != std::string::npos, c.second_attack);
    EXPECT_EQ(GameTail(9), "Command? ");
  }
}

// After a fight with a ship the status is read again, unseen, at the next prompt: the info
// screen brings the fighters the fight left.
TEST_F(FightersTest, AfterAShipFightTheStatusIsReadAgainUnseen) {
  const int s = FindSector(Plain);
  game::WorldOptions w;
  w.ship_strength[s] = 60;
  At(s, w);
  ICmdSent = 1;
  Fighters = 12345;  // stale
  Type("/A");
  ASSERT_NE(Said().find("Ship Destroyed"), std::string::npos);
  const std::string sent = Sent();
  EXPECT_EQ(sent.substr(sent.size() - 2), "I\r") << "the info command, its pause answered";
  EXPECT_EQ(Fighters, GameFighters());
  EXPECT_EQ(SilentIOn, 0);
  EXPECT_EQ(GameTail(9), "Command? ");
}

TEST_F(FightersTest, AttackWithNothingThereEnds) {
  At(FindSector(Plain));
  Type("/A");
  EXPECT_NE(Said().find("Nothing to Attack"), std::string::npos);
  EXPECT_EQ(GameTail(9), "Command? ");
}

// The ship moved into a sector held by enemy fighters and the player typed /A at their menu.
TEST_F(FightersTest, AttackEnemyFightersWithEveryFighterAboard) {
  const int s = FindSector(Plain), enemy = Neighbour(s);
  game::WorldOptions w;
  w.enemy_fighters[enemy] = 30;
  At(s, w);
  Type(std::to_string(enemy) + "\r");
  ASSERT_EQ(GameTail(12), "Selection ? ");
  Type("/A");
  EXPECT_EQ(Play().WorldNow().EnemyFightersIn(enemy), 0);
  EXPECT_EQ(Fighters, GameFighters()) << "the losses read from \"You lost\"";
  EXPECT_LT(Fighters, 200);
  EXPECT_EQ(GameTail(9), "Command? ");
}

TEST_F(FightersTest, AttackEnemyFightersWithoutFightersLeftRetreats) {
  const int s = FindSector(Plain), enemy = Neighbour(s);
  game::WorldOptions w;
  w.enemy_fighters[enemy] = 30;
  At(s, w);
  const_cast<game::Ship&>(Play().ShipNow()).fighters = 10;
  Fighters = 10;
  Type(std::to_string(enemy) + "\r");
  Type("/A");
  EXPECT_EQ(Play().WorldNow().EnemyFightersIn(enemy), 20);
  EXPECT_EQ(peer->Game().CurrentSector(), s) << "retreated";
}

// A go-to running into enemy fighters: attacked when the configured number exceeds theirs,
// otherwise the go-to stops and the player takes over at their menu.
TEST_F(FightersTest, EnemyFightersMetOnAGoTo) {
  struct Case {
    int16_t attack_with;
    bool cleared;
  } cases[] = {{50, true}, {30, false}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attack_with);
    const int s = FindSector(Plain), enemy = Neighbour(s);
    game::WorldOptions w;
    w.enemy_fighters[enemy] = 30;
    At(s, w);
    AttackFighters = c.attack_with;
    AutoGotoOn = 1;
    Type(std::to_string(enemy) + "\r");
    EXPECT_EQ(Play().WorldNow().EnemyFightersIn(enemy) == 0, c.cleared);
    if (c.cleared) {
      EXPECT_NE(Sent().find("A50\r"), std::string::npos) << "the options' count";
    }
    EXPECT_EQ(AutoGotoOn, c.cleared ? 1 : 0);
    EXPECT_EQ(GameTail(c.cleared ? 9 : 12), c.cleared ? "Command? " : "Selection ? ");
    AutoGotoOn = 0;
  }
}

}  // namespace

namespace {

// The disruptor dialogue read from scripted game text.
class ScriptedQuash : public AutoTest {
 protected:
  static std::string Shot(const char* result) {
    return "\r\nDeployment: <F>ighters <D>isruptor <Q>uit  Selection ? \r\nTarget Sector ? \r\n" +
           std::string(result) + "\r\n\r\nDeployment: <F>ighters <D>isruptor <Q>uit  Selection ? ";
  }
};

// Firing ends when the mines are gone or a shot destroyed none; the menu is left with Q.
TEST_F(ScriptedQuash, FiringEndsWithTheMinesOrAShotThatFoundNone) {
  struct Case {
    const char* result;
    int16_t total;
  } cases[] = {
      {"The disruptor Indicates 20 mines destroyed.\r\nAll Mines in sector 12 are gone.", 20},
      {"The disruptor Indicates 0 mines destroyed.", 0},
  };
  for (const Case& c : cases) {
    line->ClearSent();
    CurrSector = 5;
    QuashSector = 0;
    Feed(Shot(c.result));
    QuashMines(12);
    EXPECT_EQ(Sent(), "DD12\rQ") << c.result;
    EXPECT_EQ(TotalMines, c.total);
  }
}

// A shot the game refuses ends the firing with its line quoted; the menu is left with Q.
TEST_F(ScriptedQuash, ARefusedShotIsQuoted) {
  for (const char* said : {"Sector 12 is Out of Range.", "No target: sector 12 holds no mines.",
                           "You don't have any disruptors."}) {
    SCOPED_TRACE(said);
    line->ClearSent();
    clrscr();
    CurrSector = 5;
    Feed(Shot(said));
    QuashMines(12);
    EXPECT_EQ(Sent(), "DD12\rQ");
    EXPECT_TRUE(Shows(std::string("The game refused: \"") + said + "\"")) << Screen();
    RunLoop();
  }
}

TEST_F(ScriptedQuash, TheAskedSectorMayBeTheLastOfTheUniverse) {
  CurrSector = 5;
  ConsolePushKeys("1000\r");
  Feed(Shot("The disruptor Indicates 0 mines destroyed."));
  QuashMines(5);
  EXPECT_EQ(QuashSector, 1000);
  EXPECT_EQ(Sent(), "DD1000\rQ");
}

}  // namespace

namespace {

// Enemy fighters met by a go-to or an exploration that is not to fight them (none configured,
// or no more than theirs): the player takes over from both, and nothing is typed.
class ScriptedFight : public AutoTest {};

TEST_F(ScriptedFight, ThePlayerTakesOverFromTheGoToAndTheExploration) {
  struct Case {
    int16_t attack_with;
    const char* warning;  // the rest of the game's warning after its trigger text
  } cases[] = {
      {0, ""},
      {30, "ers in this Sector (30) to pass.\r\n<A>ttack, <R>etreat  Selection ? "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attack_with);
    AttackFighters = c.attack_with;
    AutoGotoOn = 1;
    AutoExploreOn = 2;
    SilentIOn = 1;  // a density scan's encounter asked for the status to be read again
    Feed(c.warning);
    AttackFightersTime();
    EXPECT_EQ(AutoGotoOn, 0);
    EXPECT_EQ(AutoExploreOn, 0);
    EXPECT_EQ(SilentIOn, 0) << "no silent refresh is left pending";
    EXPECT_EQ(Sent(), "");
  }
}

// The enemy's count is the warning's first number that is not 0, and more fighters than that are
// launched at them.
TEST_F(ScriptedFight, TheEnemyCountIsTheFirstNumberThatIsNotZero) {
  AttackFighters = 50;
  AutoGotoOn = 1;
  Feed(
      "ers in this Sector 0 (30) to pass.\r\n<A>ttack, <R>etreat  Selection ? "
      "\r\nYou have 200 fighters.  How many do you wish to launch? "
      "\r\nYou lost 5 fighters.\r\nAll fighters in the sector are destroyed.\r\n");
  Fighters = 200;
  AttackFightersTime();
  EXPECT_EQ(Sent(), "A50\r");
  EXPECT_EQ(Fighters, 195);
  EXPECT_EQ(AutoGotoOn, 1) << "the go-to goes on";
}

}  // namespace
