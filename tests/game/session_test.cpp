// The session: its screens hold the helper's trigger texts and read back as the universe says;
// moves, quitting, echo, Enter forms and the "<More>" pause; and the benchmark recording.
#include "game/session.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "core/triggers.h"
#include "game/pager.h"
#include "game/recording.h"
#include "game/universe.h"
#include "screen_reading.h"

namespace game {
namespace {

// Checks the session's text against what the helper needs: trigger texts in place, numbers that
// read back as the universe's, and prompts that reach it whole. The session tests build a
// GameSession on one shared read-only universe, send keys and examine both the reply and the
// session's state. The pager tests drive Pager alone, where the exact bytes can be compared, and a
// further session test repeats the concern through a scan and a move. The recording tests check
// that the generated play is repeatable and varied enough. Start comes before Input in the session
// tests, because it prints the first screen and prompt.
const Universe& TestUniverse() {
  static const Universe u = Generate(42, 1000);
  return u;
}

// Occurrences may overlap, since the search resumes one character after each match.
int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

// Returns 0 when no sector fits. Sectors count from 1, so callers can test the result as a truth
// value.
int FindSector(bool (*want)(const Universe&, int)) {
  const Universe& u = TestUniverse();
  for (int s = 1; s <= u.NumSectors(); ++s)
    if (want(u, s)) return s;
  return 0;
}

// The numbers checked are the defaults of an untouched session: 5000 energy, 300 turns and 60
// minutes in the prompt.
TEST(Session, StartShowsSectorOneAndThePrompt) {
  GameSession s(TestUniverse());
  std::string screen = StripAnsi(s.Start());
  char end = 0;
  EXPECT_EQ(NumberAfter(screen, "Sector   :", &end), 1);
  EXPECT_EQ(end, ' ') << "the helper waits for a key when the number is not ended by a blank";
  EXPECT_EQ(Count(screen, "Command?"), 1);
  // These are the last 20 characters: 9 for "(?=help) ", 2 for the line end and 9 for "Command? ".
  // The cursor must rest right after the prompt.
  EXPECT_EQ(screen.substr(screen.size() - 20), "(?=help) \r\nCommand? ");
  EXPECT_EQ(NumberAfter(screen, " Energy  "), 5000);
  EXPECT_EQ(NumberAfter(screen, "Turns"), 300);
  EXPECT_EQ(NumberAfter(screen, "Time"), 60);
}

// Includes the universe's first and last sectors. The warps must come back in the universe's own
// order, not merely as the same set.
TEST(Session, WarpListReadsBackAsTheUniversesWarps) {
  const Universe& u = TestUniverse();
  for (int sector : {1, 2, 500, 1000}) {
    SessionOptions o;
    o.start_sector = sector;
    GameSession s(u, o);
    std::string screen = StripAnsi(s.Start());
    std::vector<int> expected(u.At(sector).warps, u.At(sector).warps + u.WarpCount(sector));
    EXPECT_EQ(HelperWarps(screen), expected) << "sector " << sector;
    // HelperWarps also returns an empty list when the line is missing, so its presence is checked
    // separately.
    EXPECT_NE(screen.find("Sector(s) :"), std::string::npos);
  }
}

TEST(Session, PortAndPlanetLinesCarryTheirClass) {
  const Universe& u = TestUniverse();
  // Two planets are wanted in one sector so that the count of "class (" below can show that each
  // carries its class.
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
    // The text is cut at the port's line, so the number comes from this port and not from an
    // earlier "class (" on the screen.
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
  // One for each of the two planets, and one more if the sector also has a port.
  EXPECT_EQ(Count(screen, "class ("), 2 + (u.PortAt(planet) ? 1 : 0));
}

// One destination typed at the prompt. The target is computed from the universe and the ship's
// sector, as a neighbour's number is not known beforehand.
struct MoveCase {
  const char* name;
  int (*target)(const Universe& u, int from);
  const char* answer;  // text of the answer; empty: the move is made
};

// The "here" answer names sector 1, so the table holds only for a ship that starts there. 1001 is
// the first number past the universe's 1000 sectors.
const MoveCase kMoves[] = {
    {"adjacent", [](const Universe& u, int s) { return u.Warp(s, 0); }, ""},
    {"here", [](const Universe&, int s) { return s; }, "You are already in sector 1."},
    {"zero", [](const Universe&, int) { return 0; }, "There is no sector 0 "},
    {"beyond", [](const Universe&, int) { return 1001; }, "There is no sector 1001 "},
};

// A move made costs one turn and shows the new sector. A refused one costs nothing, shows no
// sector and leaves the ship in place. Each case has its own session, so 300 turns is the starting
// point for all.
TEST(Session, MovesGoOnlyToAdjacentSectors) {
  const Universe& u = TestUniverse();
  for (const MoveCase& c : kMoves) {
    GameSession s(u);
    s.Start();
    int to = c.target(u, 1);
    std::string typed = std::to_string(to);
    std::string screen = StripAnsi(s.Input(typed + "\r"));
    EXPECT_EQ(screen.substr(0, typed.size()), typed) << c.name << ": the game echoes";
    EXPECT_EQ(screen.substr(screen.size() - 9), "Command? ") << c.name;
    // An empty answer text begins with its terminating zero, which marks the case as a move that
    // goes through.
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

// The destination is a neighbour, so the lack of turns is the only ground for refusal. The reply
// is searched with its escape sequences still in, so the message must be printed without one
// inside it.
TEST(Session, NoTurnsNoMove) {
  SessionOptions o;
  o.turns = 0;
  GameSession s(TestUniverse(), o);
  s.Start();
  std::string screen = s.Input(std::to_string(TestUniverse().Warp(1, 0)) + "\r");
  EXPECT_NE(screen.find("You have NO turns left."), std::string::npos);
  EXPECT_EQ(s.CurrentSector(), 1);
}

// The lower-case key works as well. No prompt may follow the farewell, and an ended session
// answers further keys with nothing.
TEST(Session, QuitSaysReturningToAndEnds) {
  GameSession s(TestUniverse());
  s.Start();
  std::string screen = StripAnsi(s.Input("q"));
  EXPECT_NE(screen.find("Returning to"), std::string::npos);
  EXPECT_EQ(screen.find("(?=help) "), std::string::npos);
  EXPECT_TRUE(s.Ended());
  EXPECT_EQ(s.Input("D"), "");
}

// Counts the sector displays and prompts that each key sequence brings after the first screen.
// Opening the deployment menu gives no prompt until Q leaves it. An unknown key such as Z still
// gets a prompt, while XON, blank and ESC get none.
TEST(Session, KeysAtThePrompt) {
  const Universe& u = TestUniverse();
  std::string to = std::to_string(u.Warp(1, 0));
  struct {
    std::string keys;
    int sector_displays;
    int prompts;
    // 0 stands for the first neighbour of sector 1, which is known only at run time; no sector has
    // that number.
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

// Feeds the same keys at once and one by one and compares the raw output, escape sequences
// included. The CR and LF then arrive in separate calls, so the session must remember that an LF
// right after a CR belongs to the same Enter. The second backspace after the 7 has nothing left to
// erase.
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

// A page of 3 lines must stop after exactly 3 line ends. The loop sends no key once the prompt is
// out, because Enter there would show the sector again and spoil the count. Its limit of 10 keeps
// a pause that never ends from hanging the test.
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
  EXPECT_EQ(rest.substr(rest.size() - 9), "Command? ");
  EXPECT_EQ(Count(first + rest, "Sector   :"), 1) << "keys at <More> only continue";
}

// Everything the pager writes when each "<More>" is answered at once.
std::string Paged(int page_lines, const std::vector<std::pair<std::string, bool>>& pieces) {
  // The pieces are all written before a key is sent, so text arriving during a pause has to be
  // held by the pager and come out in order later.
  Pager pager(page_lines);
  std::string out;
  for (const auto& [text, whole] : pieces) {
    if (whole)
      pager.WriteWhole(text, &out);
    else
      pager.Write(text, &out);
  }
  // Bounded so that a pager stuck in its pause fails the comparison instead of looping for ever.
  for (int keys = 0; keys < 100 && pager.Paused(); ++keys) pager.Key(&out);
  return out;
}

// The page lengths start at 1, shorter than the prompt with its two line ends, so the prompt must
// stay whole even where it can't fit a page.
TEST(Pager, NeverSplitsAPrompt) {
  const std::string prompt = "\r\n[ Energy  5000 ] (?=help) \r\nCommand? ";
  const std::string lines = "one\r\ntwo\r\nthree\r\nfour\r\nfive\r\n";
  for (int page = 1; page <= 8; ++page) {
    std::string out = Paged(page, {{lines, false}, {prompt, true}, {lines, false}, {prompt, true}});
    // Removes each pause with its erasure: a CR, six blanks over the six characters of "<More>",
    // and a CR. What is left must equal the input, so nothing is lost, repeated or reordered.
    std::string plain = std::regex_replace(out, std::regex("<More>\r      \r"), "");
    EXPECT_EQ(plain, lines + prompt + lines + prompt) << page;
    for (size_t p = out.find("(?=help) "); p != std::string::npos; p = out.find("(?=help) ", p + 1))
      EXPECT_EQ(out.compare(p + 9, 11, "\r\nCommand? "), 0) << page << ": " << out;
  }
}

// Two lines fill the page of 2, so the pause falls before the prompt and none of the prompt shows
// yet. The key wipes "<More>" and then lets the whole prompt out.
TEST(Pager, AFullPageBeforeAPromptPausesBeforeIt) {
  std::string out;
  Pager pager(2);
  pager.Write("a\r\nb\r\n", &out);
  pager.WriteWhole("\r\nQ\r\nCommand? ", &out);
  EXPECT_EQ(out, "a\r\nb\r\n<More>");
  pager.Key(&out);
  EXPECT_EQ(out, "a\r\nb\r\n<More>\r      \r\r\nQ\r\nCommand? ");
}

// The helper types its next move as soon as it has read "(?=help) "; a pause inside the prompt
// would take the move's first digit. An MRI scan in a sector of four warps and no port, at every
// page length.
TEST(Session, MoveTypedAtThePromptAfterAnMriScanArrives) {
  const Universe& u = TestUniverse();
  int s = FindSector([](const Universe& u, int s) { return u.WarpCount(s) == 4 && !u.PortAt(s); });
  ASSERT_NE(s, 0);
  // The fourth and last of the sector's warps.
  int next = u.Warp(s, 3);
  for (int page = 1; page <= 30; ++page) {
    SessionOptions o;
    o.start_sector = s;
    o.page_lines = page;
    GameSession g(u, o);
    std::string out = g.Start();
    // Sends Enter only while the output ends in "<More>". At the command prompt an Enter would be
    // a command of its own.
    auto answer_more = [&] {
      for (int keys = 0; keys < 100 && StripAnsi(out).size() >= 6 &&
                         StripAnsi(out).substr(StripAnsi(out).size() - 6) == "<More>";
           ++keys)
        out += g.Input("\r");
    };
    answer_more();
    // Drops the first screen, whose prompt would otherwise be taken for the one that follows the
    // scan.
    out.clear();
    out += g.Input("S");
    answer_more();
    out += g.Input("M");
    // Stops as soon as the trigger text is seen, wherever the output ends, because that is when
    // the helper types. Were a pause still open at that point, a move to 123 would lose its 1 and
    // arrive as 23.
    for (int keys = 0; keys < 100 && StripAnsi(out).find("(?=help) ") == std::string::npos; ++keys)
      out += g.Input("\r");
    ASSERT_NE(StripAnsi(out).find("(?=help) "), std::string::npos) << page;
    g.Input(std::to_string(next) + "\r");
    EXPECT_EQ(g.CurrentSector(), next) << "page of " << page << " lines: " << StripAnsi(out);
  }
}

// The planet's screens hold no trigger text of the helper's but the ones meant for it: the
// planet's number, the menus' "Selection" and the "Press Key" pause (the command prompts are
// taken out first).
TEST(Session, PlanetScreensHoldNoTriggerByAccident) {
  // Done before ScanString is read below.
  TriggersReset();
  SessionOptions o;
  // No paging, so no "<More>" turns up among the planet's screens or takes one of the keys below.
  o.page_lines = 0;
  GameSession g(TestUniverse(), o);
  g.Start();
  std::string out = g.Input("L");
  // Where landing asks for a site, the first is chosen, so that the keys below meet the planet's
  // menu either way.
  if (out.find("Select Site") != std::string::npos) out += g.Input("1\r");
  for (const char* keys : {" ", "I", "E", "U", "10\r", " ", "C", "D", "0\r", " ", "Q", "C", "L"})
    out += g.Input(keys);
  // The pattern has to follow the prompt's layout exactly. A prompt it fails to match stays in the
  // text, and its "(?=help) " may then be reported as an accident.
  std::string text = std::regex_replace(
      StripAnsi(out),
      std::regex(
          "\r\n\\[ Energy  [0-9]+ Turns [0-9]+ Time [0-9]+ \\] \\(\\?=help\\) \r\nCommand\\? "),
      "");
  // Shows that the planet's inventory was really reached. Without it, a failed landing would leave
  // little text to search and the loop below would pass for nothing.
  ASSERT_NE(text.find("Inventory Selection"), std::string::npos) << text;
  const std::set<std::string> meant = {"Planet  : <", "Selection", "Press Key"};
  // The table ends at its first empty string or at MaxScan, whichever comes first. The exempt
  // triggers are matched by their exact text, so a new or reworded one is checked until it is
  // added to the set.
  for (int t = 0; t < MaxScan && ScanString[t][0]; ++t) {
    if (meant.count(ScanString[t])) continue;
    EXPECT_EQ(text.find(ScanString[t]), std::string::npos) << "\"" << ScanString[t] << "\" in:\n"
                                                           << text;
  }
}

// The same arguments must give the same bytes, and another first argument different ones. The last
// argument is a least size: the recording may run past 200000 but not fall short. The farewell's
// absence shows that the play never quits.
TEST(Recording, IsDeterministicLongAndNeverQuits) {
  std::string a = GameRecording(5, 1000, 200000);
  EXPECT_GE(a.size(), 200000u);
  EXPECT_EQ(a, GameRecording(5, 1000, 200000));
  EXPECT_NE(a, GameRecording(6, 1000, 200000));
  EXPECT_EQ(a.find("Returning to"), std::string::npos);
  EXPECT_GT(Count(a, "Sector   :"), 300);
}

// The benchmark's recording is a whole session's play: the screens of trading, the info and
// status screens, planets, the computer, fighters, probes, scans and the game's messages.
TEST(Recording, HoldsTheScreensOfAWholeSession) {
  // Ten times the length asked for in the test above, which gives the less common screens room to
  // occur. Escape sequences are removed first so that colour changes inside a label can't hide it.
  std::string a = StripAnsi(GameRecording(1, 1000, 2000000));
  for (const char* text :
       {"Outpost Trade Info", "Units of", "Rank              :", "Location - Sector",
        "Your Fighters", "Avoided Sectors", "Planet  : <", "Computer:>", "Deployment Menu",
        "Probe Path", "Detections:", "Press Key", "<More>", "~ Energy ", "Invalid command",
        "Inventory Selection", "Known sectors", "Known ports", "Your BUSTED"})
    EXPECT_NE(a.find(text), std::string::npos) << text;
}

}  // namespace
}  // namespace game
