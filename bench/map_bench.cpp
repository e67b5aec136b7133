// The sector map on a fully explored 20000-sector practice universe (seed 1): the layout and
// drawing of the window map at the default three levels, and of the full-screen map with the
// most levels its settings allow (99), each with and without the one-way markers rebuilt over the
// whole universe first. Prints the best of several runs in milliseconds; a 60 Hz frame is 16.7.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "db/state.h"
#include "game/universe.h"
#include "gui/terminal.h"
#include "map/map.h"
#include "platform/console.h"
#include "support/session.h"

namespace {

void LoadExplored(const game::Universe& u) {
  for (int s = 1; s <= u.NumSectors(); s++) {
    memset(Sectora[s].WarpTo, 0, sizeof Sectora[s].WarpTo);
    for (int i = 0; i < u.WarpCount(s); i++)
      Sectora[s].WarpTo[i] = static_cast<int16_t>(u.Warp(s, i));
    Sectors[s].Switch = ExploredSw;
    strcpy(Sectors[s].PortType, "emt");
    strcpy(Sectors[s].Notation, "   ");
  }
}

// The densest sector: the most warps, the first of them.
int Densest() {
  int best = 1, most = 0;
  for (int s = 1; s <= NumSectors; s++) {
    int n = 0;
    while (n < MaxWarps && WarpOf(s, n)) n++;
    if (n > most) most = n, best = s;
  }
  return best;
}

template <typename F>
double Best(F run, int runs) {
  double best = 1e9;
  for (int k = 0; k < runs; k++) {
    auto t0 = std::chrono::steady_clock::now();
    run();
    auto t1 = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  return best;
}

bool OpenOk(std::string*) {
  return true;
}

int Placed() {
  int n = 0;
  for (int p = 0; p < NumPositions; p++) n += ::Grid[p].Sector > 0;
  return n;
}

void Row(const char* what, bool markers, int centre) {
  const double ms = Best(
      [&] {
        if (markers) DoInitOneWays = 1;
        MapShow(centre, 0);
      },
      20);
  printf("  %-34s %-22s %7.3f ms  (%d sectors placed)\n", what,
         markers ? "markers rebuilt" : "markers kept", ms, Placed());
}

}  // namespace

int main() {
  OpenTestSession(20000);
  ConsoleSetExhaustedHook(nullptr);
  LoadExplored(game::Generate(1, 20000));
  const int centre = Densest();
  printf(
      "The sector map on a practice universe of %d sectors, centred on sector %d, best of 20\n\n",
      NumSectors, centre);
  GraphicsWindowOpen = OpenOk;
  GraphicsInit();
  GraphicsMode();

  MapWindowGeometry();
  Row("window map, 3 levels", true, centre);
  Row("window map, 3 levels", false, centre);

  WinModeOn = 0;
  setgraphmode(GraphMode);
  MapFullScreenGeometry();
  NumLevels = 99;
  Row("full-screen map, 99 levels", true, centre);
  Row("full-screen map, 99 levels", false, centre);
  CloseTestSession();
}
