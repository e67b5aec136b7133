// zvgame: the practice game. Parses the command line, builds the universe and hands it to one of
// the transports of serve.h.
#include <signal.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/save.h"
#include "game/serve.h"
#include "game/universe.h"

namespace {

const char kUsage[] =
    "Usage: zvgame [--seed N] [--sectors N] [--turns N] [--energy N] [--save FILE]\n"
    "              [--stdio | --pty | --listen PORT [--bind ADDR]]\n"
    "The practice game of Zorvane: a small, deterministic universe to try the helper in.\n"
    "\n"
    "  --seed N       universe seed (default 1)\n"
    "  --sectors N    universe size, %d to %d sectors (default %d)\n"
    "  --turns N      turns the ship has each day, 1 to 65535 (default 300)\n"
    "  --energy N     energy the ship has each day, 1 to 30000 (default: 5000 in a new\n"
    "                 game, what the saved game had left in a saved one)\n"
    "  --save FILE    keep the game in FILE between runs: loaded at the start when it is\n"
    "                 there (its universe then), written when a session ends\n"
    "  --stdio        play on standard input and output (the default)\n"
    "  --pty          create a pseudo-terminal, print its path, play on it\n"
    "  --listen PORT  telnet server, one player at a time (PORT 0: any free port)\n"
    "  --bind ADDR    address of the telnet server (default 127.0.0.1)\n"
    "  --help         show this help\n"
    "  --version      show the version\n";

enum class Mode { kStdio, kPty, kListen };

struct Options {
  uint32_t seed = 1;
  int sectors = game::kDefaultSectors;
  Mode mode = Mode::kStdio;
  int port = 0;
  std::string bind = "127.0.0.1";
  std::string save;
  int turns = 0;    // 0: the session's own
  long energy = 0;  // 0: the session's own
  // These tell a value the user typed from an equal default. Without them main() could not tell
  // whether a saved game's universe contradicts the command line.
  bool seed_given = false, sectors_given = false;
};

// Accepts a whole decimal number from lo to hi and leaves *value alone on failure. An empty text
// fails by end == text, "12x" by the character left at end, and a number too large for long by
// errno, which strtol sets but does not clear, hence the reset before the call.
bool ParseNumber(const char* text, long lo, long hi, long* value) {
  char* end = nullptr;
  errno = 0;
  long v = strtol(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || v < lo || v > hi) return false;
  *value = v;
  return true;
}

// Returns -1 to go on, else the exit code.
int Parse(int argc, char** argv, Options* o) {
  // Arguments take effect from left to right and a later one overrides an earlier one: --listen
  // 4000 --stdio plays on standard input and output. --help and --version return at once, so what
  // follows them is not checked.
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    bool has_value = i + 1 < argc;
    long v = 0;
    if (arg == "--help") {
      printf(kUsage, game::kMinSectors, game::kMaxSectors, game::kDefaultSectors);
      return 0;
    } else if (arg == "--version") {
      printf("zvgame %s\n", ZVH_VERSION);
      return 0;
    } else if (arg == "--stdio") {
      o->mode = Mode::kStdio;
    } else if (arg == "--pty") {
      o->mode = Mode::kPty;
    } else if (arg == "--seed" && has_value && ParseNumber(argv[++i], 0, 4294967295L, &v)) {
      o->seed = static_cast<uint32_t>(v);
      o->seed_given = true;
    } else if (arg == "--sectors" && has_value &&
               ParseNumber(argv[++i], game::kMinSectors, game::kMaxSectors, &v)) {
      o->sectors = static_cast<int>(v);
      o->sectors_given = true;
    } else if (arg == "--listen" && has_value && ParseNumber(argv[++i], 0, 65535, &v)) {
      o->mode = Mode::kListen;
      o->port = static_cast<int>(v);
    } else if (arg == "--turns" && has_value && ParseNumber(argv[++i], 1, 65535, &v)) {
      o->turns = static_cast<int>(v);
    } else if (arg == "--energy" && has_value && ParseNumber(argv[++i], 1, 30000, &v)) {
      o->energy = v;
    } else if (arg == "--save" && has_value && argv[i + 1][0] != '\0') {
      // An empty name is refused because an empty save string means that no game is kept.
      o->save = argv[++i];
    } else if (arg == "--bind" && has_value) {
      o->bind = argv[++i];
    } else {
      // The number options step i inside their conditions, so after a bad value argv[i] is that
      // value: --turns abc reports 'abc'. When the value is missing, i has not moved and the
      // option itself is named.
      fprintf(stderr, "zvgame: bad argument '%s' (try --help)\n", argv[i]);
      return 2;
    }
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  int rc = Parse(argc, argv, &o);
  if (rc >= 0) return rc;
  signal(SIGPIPE, SIG_IGN);  // a closed peer shows as a failed write
  std::string saved;
  uint32_t seed = 0;
  int sectors = 0;
  if (!o.save.empty() && game::ReadSaveFile(o.save, &saved) &&
      game::SavedUniverse(saved, &seed, &sectors)) {
    // The saved game goes on in its own universe; another one asked for would lose it.
    if ((o.seed_given && seed != o.seed) || (o.sectors_given && sectors != o.sectors)) {
      fprintf(stderr, "zvgame: %s holds a game of seed %u with %d sectors\n", o.save.c_str(), seed,
              sectors);
      return 2;
    }
    o.seed = seed;
    o.sectors = sectors;
  }
  game::Universe u = game::Generate(o.seed, o.sectors);
  game::SessionOptions session;
  session.save_file = o.save;
  if (o.turns) session.turns = o.turns;
  if (o.energy) session.energy = o.energy;
  session.day_energy = o.energy != 0;
  if (!o.save.empty() && !game::StopOnSignals()) perror("zvgame: signals");
  session.world.dangers = true;  // enemy fighters, ships and mines from the seed
  switch (o.mode) {
    case Mode::kPty:
      return game::ServePty(u, session);
    case Mode::kListen:
      return game::ServeTcp(u, session, o.bind, o.port);
    case Mode::kStdio:
      break;
  }
  return game::ServeStdio(u, session);
}
