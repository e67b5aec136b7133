// The session's menus as the helper reads them: the computer's two reports (numbers right after
// the heading's first "M", ended by the menu that follows), the probe launch and its refusals,
// and the route to a distant sector with its menu.
#include <gtest/gtest.h>

#include "game/route.h"
#include "game/session.h"
#include "game/universe.h"
#include "screen_reading.h"

namespace game {
namespace {

// Drives a game session with keystrokes and reads its screens back with the helper's own reading
// rules, comparing the result with the universe the session was built from. A test takes its
// expectation from the universe or from ShortestPath, sends keys through Game, and turns the reply
// into numbers with ReadReport or Displays. The universe is generated once and shared read-only,
// so a test's changes live in its own session. Keys are stateful: a menu opened by one call is
// still open at the next, so the order of calls within a test matters.
const Universe& TestUniverse() {
  static const Universe u = Generate(42, 1000);
  return u;
}

using Rows = std::vector<std::vector<long>>;

// The helper's report loop: after the first "M", lines of a sector number and `per_line` more
// numbers, until a number cannot be read or a sector number is not positive.
Rows ReadReport(const std::string& text, int per_line) {
  // A capital letter that ReadNumber doesn't accept, such as the C of "Command", makes it return
  // false and ends the rows. Running out of text gives 0 and ends them too.
  Rows rows;
  size_t pos = text.find('M');
  if (pos == std::string::npos) return rows;
  ++pos;
  long v = 0;
  char end = 0;
  while (ReadNumber(text, &pos, &v, &end) && v > 0) {
    std::vector<long> row{v};
    for (int i = 0; i < per_line && ReadNumber(text, &pos, &v, &end); ++i) row.push_back(v);
    rows.push_back(row);
  }
  return rows;
}

// The row ReadReport should give for a sector: its number, then its warps padded with zeros up to
// kMaxWarps. Callers read six numbers after the sector, so rows compare equal only while kMaxWarps
// is 6.
std::vector<long> SectorRow(const Universe& u, int s) {
  std::vector<long> row{s};
  for (int i = 0; i < kMaxWarps; ++i) row.push_back(i < u.WarpCount(s) ? u.Warp(s, i) : 0);
  return row;
}

// The lowest-numbered sector at least three moves away, or 0 if there is none. The path holds both
// ends, so a size of 4 means three moves.
int Distant(const Universe& u, int from) {
  for (int t = 2; t <= u.NumSectors(); ++t)
    if (ShortestPath(u, from, t).size() > 3) return t;
  return 0;
}

// A started session whose replies come back without escape sequences. The first screen is dropped,
// so a test sees only what its own keys bring.
struct Game {
  explicit Game(SessionOptions o = {}) : s(TestUniverse(), o) { s.Start(); }
  std::string operator()(const std::string& keys) { return StripAnsi(s.Input(keys)); }
  GameSession s;
};

// One move is made first so that two sectors are known.
TEST(Menus, ComputerOpensReportsAndCloses) {
  const Universe& u = TestUniverse();
  Game g;
  int next = u.Warp(1, 0);
  g(std::to_string(next) + "\r");
  EXPECT_NE(g("C").find("Computer:>"), std::string::npos);
  std::string help = g("?");
  EXPECT_NE(help.find("  I  Interrogation"), std::string::npos) << help;
  EXPECT_NE(help.find("  Q  Leave"), std::string::npos) << help;
  // "Computer:> " is 11 characters long, so this checks that the help ends at the computer's
  // prompt with nothing after it.
  EXPECT_EQ(help.substr(help.size() - 11), "Computer:> ");
  EXPECT_NE(g("I").find("Command"), std::string::npos);
  // The report lists sectors in ascending order, while the neighbour may be numbered on either
  // side of the ship's, hence min and max.
  Rows expected = {SectorRow(u, std::min(1, next)), SectorRow(u, std::max(1, next))};
  std::string report = g("1");
  EXPECT_EQ(ReadReport(report, 6), expected) << report;
  EXPECT_NE(report.rfind("Command"), std::string::npos) << "the menu follows the report";
  EXPECT_NE(g("0").find("Computer:>"), std::string::npos);
  std::string back = g("Q");
  EXPECT_EQ(back.substr(back.size() - 9), "Command? ");
}

// Starting at the port makes it the one port known, so the report must hold a single row. The port
// must have its fourth product set, so that the row has more than three stocks to check.
TEST(Menus, KnownPortsGiveClassAndSignedStock) {
  const Universe& u = TestUniverse();
  int port = 0;
  for (int s = 2; s <= u.NumSectors() && !port; ++s)
    if (u.PortClass(s) >= 1 && u.PortClass(s) <= 8 && u.PortAt(s)->trade[3]) port = s;
  ASSERT_NE(port, 0);
  SessionOptions o;
  o.start_sector = port;
  Game g(o);
  g("CI");
  Rows rows = ReadReport(g("2"), 6);
  ASSERT_EQ(rows.size(), 1u);
  const Port& p = *u.PortAt(port);
  std::vector<long> expected{port, p.klass};
  // Goods the port sells count as positive and goods it buys as negative: a quantity of 300 reads
  // back as 300 for 'S' and -300 for 'B'. With the class in front this makes the six numbers read
  // per line.
  for (int i = 0; i < 5; ++i)
    expected.push_back(p.trade[i] == 'S' ? p.quantity[i] : p.trade[i] == 'B' ? -p.quantity[i] : 0);
  EXPECT_EQ(rows[0], expected);
}

// The displays the helper reads out of a text: each "Sector   :" number with the warps of the
// "Sector(s) :" line after it.
std::vector<std::pair<long, std::vector<int>>> Displays(const std::string& text) {
  std::vector<std::pair<long, std::vector<int>>> out;
  for (size_t p = text.find("Sector   :"); p != std::string::npos;
       p = text.find("Sector   :", p + 1)) {
    // Both readers take the first match in their text, so the text is cut to begin at this
    // display. A display lacking its own warp line would be given the warps of the next one.
    std::string rest = text.substr(p);
    out.push_back({NumberAfter(rest, "Sector   :"), HelperWarps(rest)});
  }
  return out;
}

// Paging is off so that the whole flight arrives in the reply to one Enter.
TEST(Menus, ProbeReportShowsEverySectorItEnters) {
  const Universe& u = TestUniverse();
  int target = Distant(u, 1);
  std::vector<int> path = ShortestPath(u, 1, target);
  SessionOptions unpaged;
  unpaged.page_lines = 0;
  Game g(unpaged);
  std::string menu = g("D");
  EXPECT_LT(menu.find("Deployment"), menu.find("Selection"));
  EXPECT_NE(g("E").find("Target Sector"), std::string::npos);
  std::string flight = g(std::to_string(target) + "\r");
  size_t at = flight.find("Probe Path");
  ASSERT_NE(at, std::string::npos) << flight;
  EXPECT_EQ(NumberAfter(flight, "Probe Path :"), 1);
  EXPECT_EQ(flight.substr(flight.size() - 9), "Command? ");
  // Each sector after the ship's, with its warps, and at the end the ship's own sector again.
  std::vector<std::pair<long, std::vector<int>>> expected;
  // The path's first entry is the ship's own sector, which the probe leaves without displaying, so
  // the loop starts at 1. The warps are filled in below.
  for (size_t i = 1; i < path.size(); ++i) expected.push_back({path[i], {}});
  expected.push_back({1, {}});
  for (auto& [s, warps] : expected)
    for (int i = 0; i < u.WarpCount(static_cast<int>(s)); ++i)
      warps.push_back(u.Warp(static_cast<int>(s), i));
  EXPECT_EQ(Displays(flight), expected) << flight;
  EXPECT_NE(flight.find("9 probes left."), std::string::npos);
  g("CI");
  Rows known = ReadReport(g("1"), 6);
  // The sectors the probe entered are now known along with the ship's. The size check rules out
  // extra rows, and each sector is searched for because the path's order is not the report's.
  ASSERT_EQ(known.size(), path.size());
  for (int s : path) EXPECT_NE(std::find(known.begin(), known.end(), SectorRow(u, s)), known.end());
}

// The target is adjacent, and the full text with its stop is matched, so "1 probes left." would
// fail.
TEST(Menus, LastProbeButOneIsSingular) {
  SessionOptions o;
  o.eprobes = 2;
  Game g(o);
  std::string flight = g("DE" + std::to_string(TestUniverse().Warp(1, 0)) + "\r");
  EXPECT_NE(flight.find("1 probe left."), std::string::npos) << flight;
}

// With no probes the refusal comes before a target is asked for, so that case types none. An empty
// answer is refused like 0, and 2000 lies beyond the universe's 1000 sectors.
TEST(Menus, RefusedProbesShowTheMenuAgain) {
  const struct {
    const char* name;
    int probes;
    std::string keys;
    const char* refusal;
  } cases[] = {
      {"no probes", 0, "DE", "don't have any"},
      {"target 0", 3, "DE0\r", "Invalid Entry"},
      {"no target", 3, "DE\r", "Invalid Entry"},
      {"beyond", 3, "DE2000\r", "Invalid Entry"},
  };
  for (const auto& c : cases) {
    SessionOptions o;
    o.eprobes = c.probes;
    Game g(o);
    std::string out = g(c.keys);
    size_t refusal = out.find(c.refusal);
    ASSERT_NE(refusal, std::string::npos) << c.name << ": " << out;
    // The search starts at the refusal, because the menu that D opened has already shown the same
    // text once.
    EXPECT_NE(out.find("<Q>uit", refusal), std::string::npos) << c.name;
    EXPECT_EQ(out.find("Probe Path"), std::string::npos) << c.name;
    std::string back = g("Q");
    EXPECT_EQ(back.substr(back.size() - 9), "Command? ") << c.name;
    // Q at the command prompt would quit the game. The session still running shows that Q was
    // taken by the menu.
    EXPECT_FALSE(g.s.Ended()) << c.name;
  }
}

// Q and Enter leave the route's menu with the ship where it was, and X flies the whole route. Each
// key gets a new session, as X moves the ship.
TEST(Menus, DistantSectorShowsItsRouteAndMenu) {
  const Universe& u = TestUniverse();
  int target = Distant(u, 1);
  std::vector<int> path = ShortestPath(u, 1, target);
  ASSERT_EQ(path.front(), 1);
  ASSERT_EQ(path.back(), target);
  SessionOptions unpaged;
  unpaged.page_lines = 0;
  for (char leave : {'Q', '\r', 'X'}) {
    Game g(unpaged);
    std::string screen = g(std::to_string(target) + "\r");
    // A go-to reads the number after each "> " until "<M>".
    std::vector<int> read;
    for (size_t p = screen.find("> "); p != std::string::npos && p < screen.find("<M>");
         p = screen.find("> ", p + 1))
      read.push_back(static_cast<int>(NumberAfter(screen.substr(p), "> ")));
    // The ship's own sector opens the route without a "> " before it, so the numbers read are the
    // path from its second entry on.
    EXPECT_EQ(read, std::vector<int>(path.begin() + 1, path.end()));
    EXPECT_NE(screen.find("<Q>uit", screen.find("<M>")), std::string::npos);
    std::string after = g(std::string(1, leave));
    EXPECT_EQ(after.substr(after.size() - 9), "Command? ") << leave;
    bool express = leave == 'X';
    EXPECT_EQ(g.s.CurrentSector(), express ? target : 1) << leave;
    // An express move costs one turn per warp: a path of 4 sectors takes 3 turns and leaves 297 of
    // 300.
    EXPECT_EQ(g.s.Turns(), 300 - (express ? static_cast<int>(path.size()) - 1 : 0)) << leave;
    if (express) {
      // The last display is the one that counts, since the ship may show sectors on its way.
      EXPECT_EQ(NumberAfter(after.substr(after.rfind("Sector   :")), "Sector   :"), target);
    }
  }
}

}  // namespace
}  // namespace game
