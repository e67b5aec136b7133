// The searches on fully explored universes from the practice game's generator, each beside one
// plain breadth-first search (BFS) from the same start over the same warps, timed in the same run,
// with the ratio of the two: u and e with nothing left to find, d to the farthest sector, f with
// fighters in every tenth sector, x and X with pairs present and absent, O with one-way warps
// near and none within reach, i, and the probe target of E method 2.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "db/settings.h"
#include "db/state.h"
#include "game/universe.h"
#include "nav/nav.h"
#include "platform/console.h"
#include "support/session.h"

namespace {

ScriptLine* line;

// A search that has not ended after kCutSeconds is ended as ESC would end it, so that a walk that
// grows without end shows how far it got.
constexpr int kCutSeconds = 20;
volatile sig_atomic_t cut;
void Cut(int) {
  cut = 1;
  NumFound = MaxFound;
}

void LoadExplored(const game::Universe& u) {
  for (int s = 1; s <= u.NumSectors(); s++) {
    SECTORS& r = Sectors[s];
    SECTORA& a = Sectora[s];
    memset(a.WarpTo, 0, sizeof a.WarpTo);
    for (int i = 0; i < u.WarpCount(s); i++) a.WarpTo[i] = u.Warp(s, i);
    r.Switch = ExploredSw;
    strcpy(r.PortType, "emt");
    if (const game::Port* p = u.PortAt(s)) {
      int k = p->klass >= 9 ? p->klass + (p->klass >= 12 ? 1 : 0) : p->klass;
      memcpy(r.PortType, PortClass[k], 3);
      for (int i = 0; i < 6; i++) {
        if (p->trade[i]) r.PortType[i] = p->trade[i];
        a.Quantities[i] = p->quantity[i];
      }
    }
  }
}

// The plain BFS the searches are measured against: hop counts from the start over the known
// warps, with its own queue, as a player's one pass over the map would be.
std::vector<int> bfs_dist, bfs_queue;
int Bfs(int from) {
  bfs_dist.assign(NumSectors + 1, -1);
  bfs_queue.resize(NumSectors + 1);
  size_t head = 0, tail = 0;
  bfs_dist[from] = 0;
  bfs_queue[tail++] = from;
  while (head < tail) {
    int s = bfs_queue[head++];
    for (int i = 0; i < MaxWarps; i++) {
      int t = Sectora[s].WarpTo[i];
      if (t <= 0) break;
      if (bfs_dist[t] < 0) {
        bfs_dist[t] = bfs_dist[s] + 1;
        bfs_queue[tail++] = t;
      }
    }
  }
  return static_cast<int>(tail);
}

// The sector farthest from `from` in hops (the first of them in sector order).
int Farthest(int from, int* hops) {
  Bfs(from);
  int best = from;
  for (int s = 1; s <= NumSectors; s++)
    if (bfs_dist[s] > bfs_dist[best]) best = s;
  *hops = bfs_dist[best];
  return best;
}

double BestMs(const std::function<void()>& run, int runs) {
  double best = 1e9;
  for (int k = 0; k < runs; k++) {
    auto t0 = std::chrono::steady_clock::now();
    run();
    auto t1 = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  return best;
}

// One search beside one BFS from the same start, best of `runs` each, interleaved.
// goal: the ratio the search should stay within (0: none set).
void Measure(const char* name, int start, const std::function<void()>& run, const char* note = "",
             int runs = 7, double goal = 0) {
  double search = 1e9, bfs = 1e9;
  cut = 0;
  signal(SIGALRM, Cut);
  for (int k = 0; k < runs && !cut; k++) {
    alarm(kCutSeconds);
    search = std::min(search, BestMs(run, 1));
    alarm(0);
    bfs = std::min(bfs, BestMs([start] { Bfs(start); }, 3));
  }
  char target[24] = "";
  if (goal > 0) snprintf(target, sizeof target, "%5.0fx", goal);
  printf("  %-22s %9.3f ms  %8.3f ms  %7.1fx  %6s  %6d  %5d  %s%s\n", name, search, bfs,
         search / bfs, target, SearchLevel, cut ? 0 : NumFound, note,
         cut ? " CUT: ended after 20 s" : "");
}

void Header(int sectors) {
  printf("\n%d sectors                  search       one BFS    ratio    goal  levels  found\n",
         sectors);
}

void Open(int sectors) {
  line = OpenTestSession(sectors);
  ConsoleSetExhaustedHook(nullptr);  // no one types during a benchmark
  LoadExplored(game::Generate(1, sectors));
  CurrSector = 1;
  DoInitOneWays = 1;
}

void RunPath(char command, int depth = 0, char type = 0) {
  Command = command;
  Depth = static_cast<int16_t>(depth);
  SubCommand = type;
  PreRecursive(1);
}

// Every trading port buys everything: no two make a pair of any type.
void NoPairs() {
  for (int s = 1; s <= NumSectors; s++) {
    char c = Sectors[s].PortType[0];
    if (c == 'B' || c == 'S') strcpy(Sectors[s].PortType, "BBB");
  }
}

int OneWayWarps() {
  int n = 0;
  for (int s = 1; s <= NumSectors; s++)
    for (int i = 0; i < MaxWarps && WarpOf(s, i); i++) {
      int t = WarpOf(s, i), back = 0;
      for (int j = 0; j < MaxWarps && WarpOf(t, j); j++) back |= WarpOf(t, j) == s;
      n += !back;
    }
  return n;
}

// Every warp gets its warp back where there is room, and the one-way warps left are dropped.
void NoOneWays() {
  for (int s = 1; s <= NumSectors; s++)
    for (int i = 0; i < MaxWarps && WarpOf(s, i); i++) {
      int t = WarpOf(s, i), j = 0;
      while (j < MaxWarps && WarpOf(t, j) && WarpOf(t, j) != s) j++;
      if (j < MaxWarps - 1 && WarpOf(t, j) == 0) Sectora[t].WarpTo[j] = static_cast<int16_t>(s);
    }
  for (int s = 1; s <= NumSectors; s++) {
    int16_t kept[MaxWarps] = {};
    int n = 0;
    for (int i = 0; i < MaxWarps && WarpOf(s, i); i++) {
      int t = WarpOf(s, i), back = 0;
      for (int j = 0; j < MaxWarps && WarpOf(t, j); j++) back |= WarpOf(t, j) == s;
      if (back) kept[n++] = static_cast<int16_t>(t);
    }
    memcpy(Sectora[s].WarpTo, kept, sizeof kept);
  }
  DoInitOneWays = 1;
}

void Travel(int sectors) {
  Open(sectors);
  Header(sectors);
  int hops = 0;
  int far = Farthest(1, &hops);
  char note[64];
  Measure(
      "u", 1, [] { RunPath('u'); }, "(nothing unexplored)", 7, 3);
  snprintf(note, sizeof note, "(to %d, %d hops away)", far, hops);
  Measure(
      "d", 1,
      [far] {
        Command = 'd';
        DestSector = static_cast<int16_t>(far);
        PreDestinationRecursive(1);
      },
      note, 7, 3);
  Measure(
      "e", 1,
      [] {
        AutoGotoOn = 0;
        PreExploreRecursive(CurrSector);
      },
      "(nothing unexplored)", 7, 3);
  for (int s = 10; s <= NumSectors; s += 10) Sectors[s].Fighters = 1;
  snprintf(note, sizeof note, "(%d fighter sectors, to %d)", NumSectors / 10, far);
  Measure(
      "f", 1,
      [far] {
        Command = 'f';
        DestSector = static_cast<int16_t>(far);
        InputSector = 1;
        PreFighterRecursive();
      },
      note, 7, 3);
  CloseTestSession();
}

}  // namespace

int main() {
  printf(
      "Searches on fully explored practice universes (seed 1), from sector 1, each beside one\n"
      "BFS from the same start; the best of 7 runs each\n");
  for (int n : {1250, 20000, 32767}) Travel(n);

  Open(20000);
  Header(20000);
  Measure(
      "x", 1, [] { RunPath('x'); }, "(pairs present)");
  for (int depth : {1, 2}) {
    char name[32];
    snprintf(name, sizeof name, "X I, depth %d", depth);
    Measure(
        name, 1, [depth] { RunPath('X', depth, 'I'); }, "(pairs present)", 7, 10);
  }
  for (int depth : {1, 2}) {
    char name[32];
    snprintf(name, sizeof name, "X B, depth %d", depth);
    Measure(
        name, 1, [depth] { RunPath('X', depth, 'B'); }, "(class 8 beside 7: a rare pair)", 7, 10);
  }
  Measure(
      "i", 1,
      [] {
        Command = 'i';
        Isolated(1);
      },
      "");
  Measure(
      "E method 2", 1,
      [] {
        line->Feed("Deployment Menu\r\nSelection? Target Sector? Probe Path : 1\r\n");
        LaunchEprobe(2);
      },
      "", 7, 10);
  char note[64];
  snprintf(note, sizeof note, "(%d one-way warps in the universe)", OneWayWarps());
  Measure(
      "O", 1, [] { RunPath('O'); }, note);
  NoOneWays();
  snprintf(note, sizeof note, "(%d one-way warps: none within reach)", OneWayWarps());
  Measure(
      "O", 1, [] { RunPath('O'); }, note, 1, 10);
  NoPairs();
  Measure(
      "x", 1, [] { RunPath('x'); }, "(no pair anywhere)");
  for (int depth : {1, 2}) {
    char name[32];
    snprintf(name, sizeof name, "X I, depth %d", depth);
    Measure(
        name, 1, [depth] { RunPath('X', depth, 'I'); }, "(no pair anywhere)", 1, 10);
  }
  CloseTestSession();
  return 0;
}
