// d and G with a destination: the shortest known route from the start sector to DestSector,
// listed hop by hop with each sector's report line (d) or drawn on the map (G). Among routes of
// equal length the walk's first wins (warps are followed in the order the game listed them). The
// route stays in ListSector and GraphArray for the map.

#include "comm/ansi.h"
#include "comm/inputline.h"
#include "db/state.h"
#include "gui/terminal.h"
#include "nav/nav.h"
#include "nav/search.h"
#include "platform/console.h"
#include "screens/hooks.h"
#include "screens/screens.h"

namespace {

void ShowRoute(int Level) {
  for (int r = 0; r <= Level; r++) GraphArray[r] = ListSector[r];
  ArrayIndex = static_cast<int16_t>(Level + 1);
  if (Command == 'G') {
    // G draws the route on the map instead of listing it.
    if (GraphicsMapHook) GraphicsMapHook(0, Level + 1);
    return;
  }
  for (int r = 1; r <= Level; r++) {
    gotoxy(WinStart, WinMin + r);
    AnsiPrint("0;35m");
    Printff("%3d   ", r);
    DisplayInfo(ListSector[r]);
    SetClick(0, r, ListSector[r]);
  }
}

// The depth-first step of the path search with the destination as its test. The walk enters a
// sector only at its hop distance, once, and only on a shortest route to the destination (see
// distance.cpp).
void DestinationRecursive(int Sector, int Level) {
  if (!EnterStep(Sector, Level)) return;
  SECTORS& s = Sectors[Sector];
  if (Level == SearchLevel) {
    if (Sector != DestSector) return;
    ShowRoute(Level);
    NumFound = 1;
    return;
  }
  int NextLevel = Level + 1;
  s.Flag = static_cast<int8_t>(NextLevel);
  const int16_t* warps = Sectora[Sector].WarpTo;
  for (int i = 0; i < MaxWarps && NumFound < MaxFound; i++) {
    int next = warps[i];
    if (next <= 0 || next > NumSectors) break;
    const SECTORS& n = Sectors[next];
    if (n.Flag > NextLevel + 1 && OnTheWay(next, NextLevel)) DestinationRecursive(next, NextLevel);
  }
}

}  // namespace

int GetDestSector() {
  if (DestSector != 0) return 1;
  Printf("  ");
  AnsiPrint("1;31m");
  Printf("What is the destination sector? ");
  AnsiPrint("1;37m");
  int ok = GetInputLine(4);
  AnsiPrint("0m");
  if (!ok) return 0;
  const int typed = InputNumberValue();
  // A refused number ends the command; it is not kept as a sector.
  if (typed < 0 || typed > NumSectors) return 0;
  DestSector = static_cast<int16_t>(typed);
  return 1;
}

void PreDestinationRecursive(int Sector1) {
  if (Command != 'G') {
    if (!GetDestSector()) return;
    ClearWin();
    PrintSector(Sector1);
    gotoxy(WinStart, WinMin);
    AnsiPrint("1;37m");
    Printf("Hops  ");
    DisplayInfo(0);
    AnsiPrint("0m");
  }
  if (Sector1 < 0 || Sector1 > NumSectors) Sector1 = 0;
  SearchStatus();
  SearchLevel = 0;
  NumFound = 0;
  MaxFound = 1;
  MaxLevel = static_cast<int16_t>(WinMax - WinMin + 1);
  ClearClickList();
  ListOn = 1;
  SearchKeysReset();
  MeasureDistances(Sector1, DestSector);
  int shown = 0;
  do {
    SearchLevel++;
    if (!LevelWanted(Sector1, SearchLevel)) continue;  // the destination lies elsewhere
    ShowLevel(SearchLevel);
    shown = SearchLevel;
    SetAllFlags(99);
    DestinationRecursive(Sector1, 0);
  } while (NumFound < 1 && SearchLevel < MaxLevel);
  if (shown != SearchLevel) ShowLevel(SearchLevel);
  SearchKeysEnd();
  NoInfoMsg();
}
