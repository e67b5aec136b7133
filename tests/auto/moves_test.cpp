// Single moves against the practice game: adjacent, along the game's route by express warp or
// by the hyper drive, and every way a move is refused; CurrSector is put back in every case.
#include "auto/automation.h"
#include "game/route.h"
#include "auto_test.h"
#include "db/state.h"

namespace {

struct MoveCase {
  const char* name;
  bool adjacent;       // the target is next to the start
  int use_hyper;       // MoveToSector's UseZVD
  bool drive;          // the ship has a hyper drive
  bool signal;         // the player's fighters wait at the target
  bool enemy_between;  // enemy fighters hold the sector before the target
  int turns;
  int result;
  const char* sent_after_number;  // the keys the routine typed after the sector number
  const char* refused = "";       // the game's line the helper quotes
};

class MoveTest : public AutoTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveTest, EndsAtTheCommandPromptOrFails) {
  const MoveCase& c = GetParam();
  const game::Universe& u = TestUniverse();
  const int start = 2;
  int target = u.Warp(start, 0);
  std::vector<int> route;
  for (int t = 3; !c.adjacent && route.size() != 3; t++) {  // two hops away
    route = game::ShortestPath(u, start, t);
    target = t;
  }
  game::SessionOptions o;
  o.start_sector = start;
  o.turns = c.turns;
  o.ship.hyper_drive = c.drive;
  if (c.enemy_between) o.world.enemy_fighters[route[1]] = 10;
  Connect(o);
  if (c.signal) Play().DeployedIn(target) = 5;
  ASSERT_EQ(CurrSector, start) << "read from the sector display";
  line->ClearSent();
  EXPECT_EQ(MoveToSector(target, c.use_hyper), c.result);
  EXPECT_EQ(CurrSector, start) << "restored";
  std::string typed = std::to_string(target) + "\r";
  EXPECT_EQ(Sent(), typed + c.sent_after_number);
  EXPECT_EQ(peer->Game().CurrentSector(), c.result ? target : start) << "where the ship is";
  if (*c.refused) {
    EXPECT_TRUE(Shows(std::string("The game refused: \"") + c.refused + "\"")) << Screen();
  }
  RunLoop();
  EXPECT_EQ(GameTail(9), "Command? ");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoveTest,
    ::testing::Values(
        MoveCase{"adjacent", true, 0, false, false, false, 300, 1, ""},
        MoveCase{"express", false, 0, false, false, false, 300, 1, "X"},
        MoveCase{"hyper jump", false, 1, true, true, false, 300, 1, "H "},
        MoveCase{"no droid signal", false, 1, true, false, false, 300, 0, "HNQ"},
        MoveCase{"no hyper drive", false, 1, false, true, false, 300, 0, "HQ",
                 "Insufficient equipment: this ship has no Hyper Space Drive."},
        MoveCase{"enemy fighters on the way", false, 0, false, false, true, 300, 0, "XR"},
        MoveCase{"no turns", true, 0, false, false, false, 0, 0, "", "You have NO turns left."}),
    CaseName<MoveCase>);

}  // namespace
