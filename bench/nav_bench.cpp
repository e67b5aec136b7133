// The searches on a fully explored universe from the practice game's generator: u (nothing left
// to find, so every level is searched), d to the sector farthest from the start, x and i. Prints
// the time of each, and for u and d the time per level and sector at several universe sizes, which
// stays flat when the cost grows as levels times sectors.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "db/state.h"
#include "game/universe.h"
#include "nav/nav.h"
#include "platform/console.h"
#include "support/session.h"

namespace {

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

// The sector farthest from `from` in hops (the first of them in sector order).
int Farthest(int from, int* hops) {
  std::vector<int> dist(NumSectors + 1, -1), queue{from};
  dist[from] = 0;
  for (size_t h = 0; h < queue.size(); h++) {
    int s = queue[h];
    for (int i = 0; i < MaxWarps && WarpOf(s, i); i++) {
      int t = WarpOf(s, i);
      if (dist[t] < 0) {
        dist[t] = dist[s] + 1;
        queue.push_back(t);
      }
    }
  }
  int best = from;
  for (int s = 1; s <= NumSectors; s++)
    if (dist[s] > dist[best]) best = s;
  *hops = dist[best];
  return best;
}

struct Result {
  double ms;  // the best of the runs
  int levels;
  int found;
};

template <typename F>
Result Best(F run, int runs) {
  Result r{1e9, 0, 0};
  for (int k = 0; k < runs; k++) {
    auto t0 = std::chrono::steady_clock::now();
    run();
    auto t1 = std::chrono::steady_clock::now();
    r.ms = std::min(r.ms, std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  r.levels = SearchLevel;
  r.found = NumFound;
  return r;
}

ScriptLine* Open(int sectors) {
  ScriptLine* line = OpenTestSession(sectors);
  ConsoleSetExhaustedHook(nullptr);  // no one types during a benchmark
  LoadExplored(game::Generate(1, sectors));
  CurrSector = 1;
  return line;
}

Result RunU() {
  return Best(
      [] {
        Command = 'u';
        PreRecursive(1);
      },
      5);
}

Result RunD(int dest) {
  return Best(
      [dest] {
        Command = 'd';
        DestSector = static_cast<int16_t>(dest);
        PreDestinationRecursive(1);
      },
      5);
}

Result RunX() {
  return Best(
      [] {
        Command = 'x';
        Depth = 0;
        PreRecursive(1);
      },
      5);
}

// Every trading port buys everything: no two make a pair.
void NoPairs() {
  for (int s = 1; s <= NumSectors; s++) {
    char c = Sectors[s].PortType[0];
    if (c == 'B' || c == 'S') strcpy(Sectors[s].PortType, "BBB");
  }
}

}  // namespace

int main() {
  printf("Searches on a fully explored practice universe (seed 1), best of 5 runs\n\n");
  ScriptLine* line = Open(20000);
  int hops = 0;
  int far = Farthest(1, &hops);
  Result u = RunU();
  Result d = RunD(far);
  Result x = RunX();
  Result i = Best(
      [] {
        Command = 'i';
        Isolated(1);
      },
      5);
  printf("20000 sectors      time     levels  found\n");
  printf("  u             %7.3f ms   %5d  %5d\n", u.ms, u.levels, u.found);
  printf("  d to %-5d     %7.3f ms   %5d  %5d   (%d hops away)\n", far, d.ms, d.levels, d.found,
         hops);
  printf("  x             %7.3f ms   %5d  %5d\n", x.ms, x.levels, x.found);
  printf("  i             %7.3f ms   %5d  %5d   (%d isolated)\n", i.ms, i.levels, i.found,
         IsolatedCount);
  // f with a fighter in every tenth sector, to the far sector.
  for (int s = 10; s <= NumSectors; s += 10) Sectors[s].Fighters = 1;
  Result f = Best(
      [far] {
        DestSector = static_cast<int16_t>(far);
        InputSector = 1;
        PreFighterRecursive();
      },
      5);
  printf("  f to %-5d     %7.3f ms   %5d  %5d   (2000 fighter sectors)\n", far, f.ms, f.levels,
         f.found);
  // E, method 2: the probe target passing the most sectors not visited, against a scripted game.
  Result probe = Best(
      [line] {
        line->Feed("Deployment Menu\r\nSelection? Target Sector? Probe Path : 1\r\n");
        LaunchEprobe(2);
      },
      1);
  printf("  E method 2    %7.3f ms\n", probe.ms);
  // Worse cases, for the record: e with nothing unexplored, x and O with no pair or one-way
  // warp anywhere near (O walks every route and is meant to be ended with ESC).
  Result e = Best(
      [] {
        AutoGotoOn = 0;
        PreExploreRecursive(CurrSector);
      },
      5);
  printf("  e             %7.3f ms   %5d  %5d   (nothing unexplored)\n", e.ms, e.levels, e.found);
  NoPairs();
  Result xx = RunX();
  printf("  x             %7.3f ms   %5d  %5d   (no pair anywhere)\n", xx.ms, xx.levels, xx.found);
  CloseTestSession();

  printf("\nGrowth: nanoseconds per level and sector\n");
  printf(
      "  sectors    u: ms  levels  ns/(lv*sec)    d: ms  levels  ns/(lv*sec)"
      "    x without pairs: ms  levels  ns/(lv*sec)\n");
  for (int n : {1250, 2500, 5000, 10000, 20000}) {
    Open(n);
    int h = 0;
    int dest = Farthest(1, &h);
    Result ru = RunU();
    Result rd = RunD(dest);
    NoPairs();
    Result rx = RunX();
    auto per = [n](const Result& r) { return r.ms * 1e6 / (r.levels * static_cast<double>(n)); };
    printf("  %7d  %7.3f  %6d  %11.2f  %7.3f  %6d  %11.2f  %21.3f  %6d  %11.2f\n", n, ru.ms,
           ru.levels, per(ru), rd.ms, rd.levels, per(rd), rx.ms, rx.levels, per(rx));
    CloseTestSession();
  }
  return 0;
}
