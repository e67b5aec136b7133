// e: the nearest unexplored sectors, and the trip to one of them, once or as the start of the
// automatic exploration (AutoExploreOn holds the number typed). Up to MaxCol sectors are
// recorded in Found with the sector before each in PreFound; a sector met by several routes at
// the same depth is recorded once for each, which weights the random choice. The walk enters a
// sector only at its hop distance: an unexplored sector nearer than the level searched would have
// been found on its own level (distance.cpp).
#include <cstdio>
#include <cstdlib>

#include "comm/stream.h"
#include "db/settings.h"
#include "db/state.h"
#include "gui/terminal.h"
#include "nav/nav.h"
#include "nav/search.h"

void (*ExploreGoTo)(int Sector) = nullptr;

namespace {

bool aborted;

void ExploreRecursive(int Sector, int Level) {
  if (SearchEscape()) {
    aborted = true;
    NumFound = MaxFound;
    return;
  }
  SECTORS& s = Sectors[Sector];
  if (s.Flag <= Level) return;
  ListSector[Level] = static_cast<int16_t>(Sector);
  if (Level == SearchLevel) {
    if (s.Switch & ExploredSw) return;
    if (NumFound < MaxFound && NumFound < 6) {
      Found[NumFound] = static_cast<int16_t>(Sector);
      PreFound[NumFound] = PreSector;
      NumFound++;
    }
    return;
  }
  int NextLevel = Level + 1;
  s.Flag = static_cast<int8_t>(NextLevel);
  PreSector = static_cast<int16_t>(Sector);
  const int16_t* warps = Sectora[Sector].WarpTo;
  for (int i = 0; i < MaxWarps && NumFound < MaxFound; i++) {
    int next = warps[i];
    if (next <= 0 || next > NumSectors) break;
    const SECTORS& n = Sectors[next];
    if (n.Flag > NextLevel && OnTheWay(next, NextLevel)) ExploreRecursive(next, NextLevel);
  }
}

}  // namespace

void PreExploreRecursive(int Mode) {
  if (ComputerOn) {
    SendString("Q");
    WaitFor("Command");  // the prompt that answers Q is no answer to what follows
    ComputerOn = 0;
  }
  AutoGotoOn = AutoExploreOn = 0;
  if (Mode == CurrSector)
    AutoGotoOn = 1;
  else
    AutoExploreOn = static_cast<int16_t>(Mode);
  if (AutoExploreOn && !ExploreScanningOn) {
    Printf("\nSet RTO 10 to scan when using /e first.\n");
    AutoExploreOn = 0;
    return;
  }
  SearchLevel = 0;
  NumFound = 0;
  MaxFound = LastFound = static_cast<int16_t>(MaxCol);
  MaxLevel = 20;
  PreSector = CurrSector;
  aborted = false;
  SearchKeysReset();
  int start = ValidSector(CurrSector) ? CurrSector : 0;
  MeasureDistances(start);
  while (NumFound == 0 && SearchLevel < 20) {
    SearchLevel++;
    SetAllFlags(99);
    ExploreRecursive(start, 0);
  }
  if (SearchKeysEnd()) aborted = true;
  if (NumFound == 0 || aborted) {
    NoInfoMsg();
    AutoGotoOn = AutoExploreOn = 0;
    return;
  }
  int k = rand() % NumFound;
  bool stop_before = EHoloStopOn && PreFound[0] != CurrSector;
  int target = stop_before ? PreFound[k] : Found[k];
  if (ExploreScanningOn && ExploreGoTo) {
    ExploreGoTo(target);
  } else {
    char keys[12];
    snprintf(keys, sizeof keys, "%d!", target);
    SendString(keys);
  }
}
