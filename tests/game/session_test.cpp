// The session: its screens hold the helper's trigger texts and read back as the universe says;
// moves, quitting, echo, Enter forms and the "<More>" pause; and the benchmark recording.
#include "game/session.h"

#include <gtest/gtest.h>

#include "game/recording.h"
#include "game/universe.h"
#include "screen_reading.h"

namespace game {
namespace {

const Universe& TestUniverse() {
  static const Universe u = Generate(42, 1000);
  return u;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

int FindSector(bool (*want)(const Universe&, int)) {
  const Universe& u = TestUniverse();
  for (int s = 1; s <= u.NumSectors(); ++s)
    if (want(u, s)) return s;
  return 0;
}

TEST(Session, StartShowsSectorOneAndThePrompt) {
  GameSession s(TestUniverse());
  std::string screen = StripAnsi(s.Start());
  char end = 0;
  EXPECT_EQ(NumberAfter(screen, "Sector   :", &end), 1);
  EXPECT_EQ(end, ' ') << "the helper waits for a key when the number is not ended by a blank";
  EXPECT_EQ(Count(screen, "Command?"), 1);
  EXPECT_EQ(screen.substr(screen.size() - 9), "(?=help) ");
  EXPECT_EQ(NumberAfter(screen, " Energy  "), 5000);
  EXPECT_EQ(NumberAfter(screen, "Turns"), 300);
  EXPECT_EQ(NumberAfter(screen, "Time"), 60);
}

TEST(Session, WarpListReadsBackAsTheUniversesWarps) {
  const Universe& u = TestUniverse();
  for (int sector : {1, 2, 500, 1000}) {
    SessionOptions o;
    o.start_sector = sector;
    GameSession s(u, o);
    std::string screen = StripAnsi(s.Start());
    std::vector<int> expected(u.At(sector).warps, u.At(sector).warps + u.WarpCount(sector));
    EXPECT_EQ(HelperWarps(screen), expected) << "sector " << sector;
    EXPECT_NE(screen.find("Sector(s) :"), std::string::npos);
  }
}

TEST(Session, PortAndPlanetLinesCarryTheirClass) {
  const Universe& u = TestUniverse();
  int port = FindSector([](const Universe& u, int s) { return u.PortClass(s) > 0; });
  int special = u.LandmarkSector(kStarbase);
  int planet = FindSector([](const Universe& u, int s) { return u.Planets(s).size() == 2; });
  ASSERT_TRUE(port && planet);
  for (int s : {port, special}) {
    SessionOptions o;
    o.start_sector = s;
    GameSession session(u, o);
    std::string screen = StripAnsi(session.Start());
    size_t at = screen.find("Outposts : " + u.PortAt(s)->name + ", class (");
    ASSERT_NE(at, std::string::npos) << screen;
    EXPECT_EQ(NumberAfter(screen.substr(at), "class ("), u.PortClass(s));
  }
  SessionOptions o;
  o.start_sector = planet;
  GameSession session(u, o);
  std::string screen = StripAnsi(session.Start());
  const Planet& first = u.Planets(planet)[0];
  EXPECT_NE(screen.find("Planets  : " + first.name + ", class (" + first.klass + ")"),
            std::string::npos);
  // The helper waits for "class (" after "Planets  :": it must come before the warp list.
  EXPECT_LT(screen.find("class (", screen.find("Planets  :")), screen.find("Sector(s) :"));
  EXPECT_EQ(Count(screen, "class ("), 2 + (u.PortAt(planet) ? 1 : 0));
}

struct MoveCase {
  const char* name;
  int (*target)(const Universe& u, int from);
  const char* answer;  // text of the answer; empty: the move is made
};

const MoveCase kMoves[] = {
    {"adjacent", [](const Universe& u, int s) { return u.Warp(s, 0); }, ""},
    {"here", [](const Universe&, int s) { return s; }, "You are already in sector 1."},
    {"zero", [](const Universe&, int) { return 0; }, "There is no sector 0 "},
    {"beyond", [](const Universe&, int) { return 1001; }, "There is no sector 1001 "},
};

TEST(Session, MovesGoOnlyToAdjacentSectors) {
  const Universe& u = TestUniverse();
  for (const MoveCase& c : kMoves) {
    GameSession s(u);
    s.Start();
    int to = c.target(u, 1);
    std::string typed = std::to_string(to);
    std::string screen = StripAnsi(s.Input(typed + "\r"));
    EXPECT_EQ(screen.substr(0, typed.size()), typed) << c.name << ": the game echoes";
    EXPECT_EQ(screen.substr(screen.size() - 9), "(?=help) ") << c.name;
    if (*c.answer) {
      EXPECT_NE(screen.find(c.answer), std::string::npos) << c.name << ": " << screen;
      EXPECT_EQ(s.CurrentSector(), 1) << c.name;
      EXPECT_EQ(s.Turns(), 300) << c.name;
      EXPECT_EQ(Count(screen, "Sector   :"), 0) << c.name;
    } else {
      EXPECT_EQ(s.CurrentSector(), to) << c.name;
      EXPECT_EQ(s.Turns(), 299) << c.name;
      EXPECT_EQ(NumberAfter(screen, "Sector   :"), to) << c.name;
      EXPECT_EQ(NumberAfter(screen, "Turns"), 299) << c.name;
    }
  }
}

TEST(Session, NoTurnsNoMove) {
  SessionOptions o;
  o.turns = 0;
  GameSession s(TestUniverse(), o);
  s.Start();
  std::string screen = s.Input(std::to_string(TestUniverse().Warp(1, 0)) + "\r");
  EXPECT_NE(screen.find("You have no turns left."), std::string::npos);
  EXPECT_EQ(s.CurrentSector(), 1);
}

TEST(Session, QuitSaysReturningToAndEnds) {
  GameSession s(TestUniverse());
  s.Start();
  std::string screen = StripAnsi(s.Input("q"));
  EXPECT_NE(screen.find("Returning to"), std::string::npos);
  EXPECT_EQ(screen.find("(?=help) "), std::string::npos);
  EXPECT_TRUE(s.Ended());
  EXPECT_EQ(s.Input("D"), "");
}

TEST(Session, KeysAtThePrompt) {
  const Universe& u = TestUniverse();
  std::string to = std::to_string(u.Warp(1, 0));
  struct {
    std::string keys;
    int sector_displays;
    int prompts;
    int ends_in;  // the sector the ship is in afterwards
  } cases[] = {
      {"D", 0, 0, 1},  // the deployment menu
      {"dQ", 0, 1, 1},
      {"\r", 1, 1, 1},
      {"\n", 1, 1, 1},
      {"\r\n", 1, 1, 1},       // one Enter
      {to + "\r\n", 1, 1, 0},  // one Enter: a move and no redisplay
      {"9\b" + to + "\r", 1, 1, 0},
      {"\x11 \x1b", 0, 0, 1},  // XON, blank and ESC are no commands
      {"?", 0, 1, 1},
      {"Z", 0, 1, 1},
  };
  for (const auto& c : cases) {
    GameSession s(u);
    s.Start();
    std::string screen = StripAnsi(s.Input(c.keys));
    EXPECT_EQ(Count(screen, "Sector   :"), c.sector_displays) << c.keys;
    EXPECT_EQ(Count(screen, "(?=help) "), c.prompts) << c.keys;
    EXPECT_EQ(s.CurrentSector(), c.ends_in ? c.ends_in : u.Warp(1, 0)) << c.keys;
  }
}

TEST(Session, OutputDoesNotDependOnHowInputIsSplit) {
  const Universe& u = TestUniverse();
  std::string keys = std::to_string(u.Warp(1, 0)) + "\r\n?7\b\b" + "12345\rZ\r";
  GameSession whole(u), bytewise(u);
  std::string a = whole.Start();
  a += whole.Input(keys);
  std::string b = bytewise.Start();
  for (char c : keys) b += bytewise.Input(&c, 1);
  EXPECT_EQ(a, b);
}

TEST(Session, LongOutputPausesAtMore) {
  SessionOptions o;
  o.page_lines = 3;
  GameSession s(TestUniverse(), o);
  std::string first = StripAnsi(s.Start());
  ASSERT_EQ(first.substr(first.size() - 6), "<More>");
  EXPECT_EQ(Count(first, "\n"), 3);
  std::string rest;
  for (int keys = 0; keys < 10 && rest.find("(?=help) ") == std::string::npos; ++keys)
    rest += StripAnsi(s.Input("\r"));
  EXPECT_EQ(rest.substr(rest.size() - 9), "(?=help) ");
  EXPECT_EQ(Count(first + rest, "Sector   :"), 1) << "keys at <More> only continue";
}

TEST(Recording, IsDeterministicLongAndNeverQuits) {
  std::string a = GameRecording(5, 1000, 200000);
  EXPECT_GE(a.size(), 200000u);
  EXPECT_EQ(a, GameRecording(5, 1000, 200000));
  EXPECT_NE(a, GameRecording(6, 1000, 200000));
  EXPECT_EQ(a.find("Returning to"), std::string::npos);
  EXPECT_GT(Count(a, "Sector   :"), 300);
}

}  // namespace
}  // namespace game
