// The saved game: a session played, saved and loaded into a new one goes on alike; a damaged or
// foreign file changes nothing; zvgame's session saves before its farewell and at a hang-up.
#include "game/save.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <thread>

#include "game/serve.h"
#include "game/session.h"
#include "screen_reading.h"
#include "support/scratch_dir.h"

namespace game {
namespace {

const Universe& TestUniverse() {
  static const Universe u = Generate(42, 1000);
  return u;
}

SessionOptions Unpaged() {
  SessionOptions o;
  o.page_lines = 0;
  o.world.dangers = true;
  return o;
}

// A session that has moved, deployed, avoided, claimed on Terra, launched a probe and traded.
std::unique_ptr<GameSession> Played() {
  const Universe& u = TestUniverse();
  auto g = std::make_unique<GameSession>(u, Unpaged());
  g->Start();
  g->Input("DF700\r4\r");  // fighters in sector 1
  g->Input("O17\r");       // avoid sector 17
  g->Input("L");
  g->Input(" IC");
  g->Input("U25\r QL");  // 25 colonists up, lift off
  g->Input("PT");        // the port of sector 1 keeps its own stock from now on
  g->Input("DE" + std::to_string(u.NumSectors() / 2) + "\r");
  g->Input(std::to_string(u.Warp(1, 0)) + "\r");
  return g;
}

// What the player can see of a session, but the turns (each run is a new day).
std::string Looks(GameSession& g) {
  std::string out = g.Input("I");
  out += g.Input(" ");
  for (const char* keys : {"G", "O", "0\r", "\r", "CI1", "2", "0Q"}) out += g.Input(keys);
  return std::regex_replace(StripAnsi(out), std::regex("Turns( Remaining   :)? [0-9]+"), "Turns");
}

TEST(SavedGame, GoesOnWhereItWasSaved) {
  std::unique_ptr<GameSession> first = Played();
  const std::string saved = first->SavedText();
  GameSession second(TestUniverse(), Unpaged());
  ASSERT_TRUE(second.Restore(saved));
  second.Start();
  EXPECT_EQ(second.CurrentSector(), first->CurrentSector());
  EXPECT_EQ(second.SavedText(), saved);
  EXPECT_EQ(Looks(second), Looks(*first));
  EXPECT_EQ(second.Turns(), Unpaged().turns) << "a new day";
}

TEST(SavedGame, DamagedOrForeignTextChangesNothing) {
  const std::string saved = Played()->SavedText();
  auto replaced = [&](const std::string& what, const std::string& with) {
    std::string t = saved;
    size_t at = t.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    return at == std::string::npos ? t : t.replace(at, what.size(), with);
  };
  const std::string fresh = GameSession(TestUniverse(), Unpaged()).SavedText();
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"other format", replaced("zvgame save 1", "zvgame save 9")},
      {"other universe", replaced("universe 42 1000", "universe 43 1000")},
      {"sector beyond", replaced("\nsector ", "\nsector 1001\nsector ")},
      {"not a number", replaced("\nenergy ", "\nenergy x")},
      {"cargo over holds", replaced(" 0 50 6 25 ", " 0 50 6 99 ")},
      {"unknown entry", saved + "warp 1 2\n"},
      {"mode beyond", replaced("\ndeployed 1 700 4", "\ndeployed 1 700 9")},
      {"planet beyond", saved + "planet 99999 1 0 0 0 0 0 0 0 0\n"},
      {"cut short", saved.substr(0, saved.find("\nship ") + 12)},
  };
  for (const auto& c : cases) {
    GameSession g(TestUniverse(), Unpaged());
    EXPECT_FALSE(g.Restore(c.text)) << c.name;
    EXPECT_EQ(g.SavedText(), fresh) << c.name;
  }
}

// A saved game's energy gives way to the day's allowance only when one was given (--energy);
// the turns are always the day's.
TEST(SavedGame, TheDaysAllowanceWithASavedGame) {
  SessionOptions spent = Unpaged();
  spent.energy = 1234;
  const std::string saved = GameSession(TestUniverse(), spent).SavedText();
  const struct {
    bool day_energy;
    long energy;
  } cases[] = {{false, 1234}, {true, 9000}};
  for (const auto& c : cases) {
    SessionOptions o = Unpaged();
    o.energy = 9000;
    o.turns = 77;
    o.day_energy = c.day_energy;
    GameSession g(TestUniverse(), o);
    ASSERT_TRUE(g.Restore(saved));
    EXPECT_EQ(g.Energy(), c.energy) << c.day_energy;
    EXPECT_EQ(g.Turns(), 77) << c.day_energy;
  }
}

// zvgame's session over a socket pair with a save file; returns what the game wrote.
std::string Serve(const std::string& keys, bool hang_up, const std::string& save,
                  bool saves = true) {
  int fds[2];
  EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
  SessionOptions o;
  o.save_file = save;
  std::string got;
  bool saved_before_farewell = false;
  std::thread game([&] {
    ServeSession(TestUniverse(), o, fds[1], fds[1], false);
    close(fds[1]);
  });
  EXPECT_TRUE(WriteAll(fds[0], keys));
  if (hang_up) shutdown(fds[0], SHUT_WR);
  char buf[4096];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) {
    got.append(buf, n);
    if (!saved_before_farewell && got.find("Returning to") != std::string::npos)
      saved_before_farewell = std::filesystem::exists(save);
  }
  game.join();
  close(fds[0]);
  if (!hang_up && saves) {
    EXPECT_TRUE(saved_before_farewell) << "the helper ends the game at the farewell";
  }
  return StripAnsi(got);
}

TEST(SavedGame, ZvgameSavesAtQuitAndHangUpAndLoadsAtStart) {
  ScratchDir dir;
  ASSERT_TRUE(dir.Ok());
  const Universe& u = TestUniverse();
  const int a = u.Warp(1, 0), b = u.Warp(a, 0) == 1 ? u.Warp(a, u.WarpCount(a) - 1) : u.Warp(a, 0);
  Serve(std::to_string(a) + "\rQ", false, "EXAMPLE.game");
  std::string second = Serve(std::to_string(b) + "\r", true, "EXAMPLE.game");
  EXPECT_NE(second.find("Your ship waits in sector " + std::to_string(a)), std::string::npos)
      << second;
  std::string third = Serve("Q", false, "EXAMPLE.game");
  EXPECT_EQ(NumberAfter(third, "Sector   :"), b) << "the hang-up saved too";
  EXPECT_FALSE(ScratchDir::Has("EXAMPLE.game.tmp"));

  // A damaged file is set aside, not overwritten unread.
  ASSERT_TRUE(WriteSaveFile("EXAMPLE.game", "zvgame save 1\nuniverse 42 1000\nsector 0\n"));
  std::string fourth = Serve("Q", false, "EXAMPLE.game");
  EXPECT_EQ(NumberAfter(fourth, "Sector   :"), 1);
  std::string bad;
  ASSERT_TRUE(ReadSaveFile("EXAMPLE.game.bad", &bad));
  EXPECT_NE(bad.find("sector 0"), std::string::npos);
}

TEST(SavedGame, NamesTheUniverseItWasPlayedIn) {
  uint32_t seed = 0;
  int sectors = 0;
  ASSERT_TRUE(SavedUniverse(GameSession(Generate(7, 300)).SavedText(), &seed, &sectors));
  EXPECT_EQ(seed, 7u);
  EXPECT_EQ(sectors, 300);
  EXPECT_FALSE(SavedUniverse("zvgame save 1\nuniverse 7 5\n", &seed, &sectors));
  EXPECT_FALSE(SavedUniverse("universe 7 300\n", &seed, &sectors));
}

// A folder that takes no save: the player is told at the start, after the greeting, and again
// before the farewell, at which the helper stops reading.
TEST(SavedGame, ASaveThatCannotBeWrittenIsSaidAtTheStartAndBeforeTheFarewell) {
  ScratchDir dir;
  ASSERT_TRUE(dir.Ok());
  const std::string said = Serve("Q", false, "gone/EXAMPLE.game", false);
  const std::string told =
      "Your game cannot be saved (gone/EXAMPLE.game: No such file or directory).";
  const size_t first = said.find(told);
  ASSERT_NE(first, std::string::npos) << said;
  EXPECT_LT(said.find("practice game"), first) << "after the greeting's clear screen";
  EXPECT_LT(first, said.find("Sector   :"));
  const size_t second = said.find(told, first + 1);
  ASSERT_NE(second, std::string::npos) << said;
  EXPECT_LT(second, said.find("Returning to"));
}

}  // namespace
}  // namespace game
