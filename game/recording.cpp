// The recording: one session after another (a new day when the turns or the energy run out, or
// when a step could not find its way back to the command prompt), fed keys drawn from an Rng of
// the same seed. Each step is one thing a player does, from a warp to a trade or
// a landing; a step that leaves the game at a question or a pause is finished with the keys
// that lead back to the command prompt.
#include "game/recording.h"

#include <memory>

#include "game/rng.h"
#include "game/session.h"
#include "game/universe.h"

namespace game {
namespace {

bool EndsWith(const std::string& s, const char* tail) {
  const size_t n = std::char_traits<char>::length(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

bool AtPrompt(const std::string& out) {
  return EndsWith(out, "Command? ");
}

// The kinds of screen a step can show, each known by a text in it; a step's output counts as the
// first kind whose text it holds, so refusals come before the screens they interrupt.
struct ScreenKind {
  const char* name;
  const char* text;  // null: everything else
};
const ScreenKind kScreenKinds[] = {
    {"refusals: energy, equipment", "Insufficient "},
    {"refusals: no turns", "NO turns left"},
    {"refusals: none left", "You don't have any"},
    {"port trades", "Outpost Trade Info"},
    {"the computer", "Computer:>"},
    {"planets", "Planet  : <"},
    {"info screen", "Rank              :"},
    {"game status", "Location - Sector"},
    {"deploying, probes", "Deployment Menu"},
    {"scans", "Detections:"},
    {"invalid commands", "Invalid command"},
    {"sector screens", "Sector   :"},
    {"other (prompts, help, messages)", nullptr},
};
constexpr int kKinds = sizeof kScreenKinds / sizeof kScreenKinds[0];

int KindOf(const std::string& out, size_t from) {
  int k = 0;
  while (kScreenKinds[k].text && out.find(kScreenKinds[k].text, from) == std::string::npos) ++k;
  return k;
}

// A day also ends when the energy would not pay for the dearest action (the hyper jump): without
// it the ship would sit on a planet it cannot lift off from, saying so to every key.
constexpr long kDayEndsBelowEnergy = 100;

class Player {
 public:
  Player(const Universe& u, GameSession* g, Rng* rng, std::string* out)
      : u_(u), g_(*g), rng_(*rng), out_(*out) {}

  void Step() {
    const int here = g_.CurrentSector();
    const int r = rng_.Below(40);
    if (r < 22) {
      Keys(std::to_string(u_.Warp(here, rng_.Below(u_.WarpCount(here)))) + "\r");
    } else if (r == 22) {
      Keys("\r");
    } else if (r == 23) {
      // A route: leave its menu, or now and then take the express warp along it.
      Keys(std::to_string(1 + rng_.Below(u_.NumSectors())) + "\r");
      Keys(rng_.Below(4) ? "\r" : "X");
    } else if (r == 24) {
      Keys("I");
      Keys(" ");
    } else if (r == 25) {
      Keys(rng_.Below(2) ? "V" : "G");
    } else if (r == 26) {
      Keys("O\r");
    } else if (r <= 29) {
      // A trade where there is a port, a refusal where there is none; rarely a robbery.
      Keys(rng_.Below(50) ? "PT" : "PR");
    } else if (r == 30) {
      Keys("CI");
      Keys(rng_.Below(2) ? "1" : "2");
      Keys("0?Q");
    } else if (r == 31) {
      Keys("DF");
      Keys(std::to_string(1 + rng_.Below(50)) + "\r");
      Keys(std::to_string(rng_.Below(9)) + "\r");
    } else if (r == 32) {
      Keys("DE" + std::to_string(1 + rng_.Below(u_.NumSectors())) + "\r");
    } else if (r <= 34) {
      Land();
    } else if (r == 35) {
      Keys(rng_.Below(2) ? "SD" : "SM");
    } else if (r == 36) {
      Keys(rng_.Below(2) ? "Z" : "A");  // an invalid command; nothing to attack
    } else if (r == 37) {
      Keys(std::to_string(u_.NumSectors() + 1 + rng_.Below(100)) + "\r");  // no such sector
    } else if (r == 38) {
      Keys(std::to_string(here) + "\r");  // already there
    } else {
      Keys("?");
    }
    BackToPrompt();
  }

  bool AtCommandPrompt() const { return AtPrompt(out_); }

 private:
  void Keys(const std::string& keys) { out_ += g_.Input(keys); }

  // Lands (choosing the first planet when there are several), claims it, looks at the inventory,
  // moves some cargo up or down, and lifts off.
  void Land() {
    std::vector<PlanetState*> here = g_.PlayNow().WorldNow().PlanetsIn(g_.CurrentSector());
    if (here.empty()) {
      Keys("L");
      return;
    }
    Keys("L");
    if (here.size() > 1) Keys(std::to_string(here[0]->number) + "\r");
    Keys(" ");
    Keys("C");  // the inventory is open on the player's own planets
    Keys("I");
    static const char kItems[] = "OFICE";
    Keys(std::string(1, kItems[rng_.Below(5)]));
    Keys(rng_.Below(2) ? "U" : "D");
    Keys(std::to_string(rng_.Below(30)) + "\r");
    Keys(" ");
    Keys("Q");
    Keys("L");
  }

  // Keys that finish whatever the step left open; never Q at the command prompt.
  void BackToPrompt() {
    static const char* const kWayBack[] = {"\r", "Q", "L", "0", "N"};
    for (int i = 0; i < 50 && !AtPrompt(out_); ++i)
      Keys(EndsWith(out_, "<More>") ? "\r" : kWayBack[i % 5]);
  }

  const Universe& u_;
  GameSession& g_;
  Rng& rng_;
  std::string& out_;
};

}  // namespace

std::string GameRecording(uint32_t seed, int sectors, size_t min_bytes, RecordingMakeup* makeup) {
  Universe u = Generate(seed, sectors);
  Rng rng(seed ^ 0x5EC0DEull);
  SessionOptions options;
  options.turns = 32000;
  options.world.dangers = false;  // an enemy's menu would take every key after it
  std::unique_ptr<GameSession> session;
  RecordingMakeup m;
  for (const ScreenKind& k : kScreenKinds) m.parts.push_back({k.name});
  std::string out;
  bool stuck = false;
  while (out.size() < min_bytes) {
    const bool no_turns = session && session->Turns() == 0;
    const bool no_energy = session && session->Energy() < kDayEndsBelowEnergy;
    if (!session || no_turns || no_energy || stuck) {
      m.out_of_turns += no_turns;
      m.out_of_energy += !no_turns && no_energy;
      m.stuck += !no_turns && !no_energy && stuck;
      m.days++;
      session = std::make_unique<GameSession>(u, options);
      const size_t before = out.size();
      out += session->Start();
      m.login_bytes += out.size() - before;
    }
    const size_t before = out.size();
    Player player(u, session.get(), &rng, &out);
    player.Step();
    RecordingPart& part = m.parts[KindOf(out, before)];
    part.bytes += out.size() - before;
    part.steps++;
    stuck = !player.AtCommandPrompt();
  }
  if (makeup) *makeup = m;
  return out;
}

}  // namespace game
