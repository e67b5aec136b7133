// f: the sectors holding the player's fighters nearest to a destination, each with its hop count
// from the start sector and its route to the destination.
//
// Every fighter sector is searched outward to the same depth, one depth at a time, so they come
// out in order of their distance to the destination (ties in sector order). A walk from a
// fighter sector is made only on the level equal to its distance to the destination, the only
// one where it can end there, and only through sectors on the shortest routes to it
// (distance.cpp). The hop count from the start sector is the one a second search would find
// (see HopsTo).
#include <vector>

#include "comm/ansi.h"
#include "db/state.h"
#include "gui/terminal.h"
#include "nav/nav.h"
#include "nav/search.h"
#include "platform/console.h"
#include "screens/screens.h"

namespace {

std::vector<int16_t> holders;   // the sectors holding the player's fighters, in sector order
std::vector<int16_t> expanded;  // the sectors the walk has marked, set back to 99 after it

// Hops from the start sector to F, as an iterative-deepening search from it would count them,
// which keeps its depth marks for all its levels and may end a route in F even when F is
// avoided: one breadth-first pass for all fighter sectors (distance.cpp). MaxLevel when F is
// farther or out of reach.
int HopsTo(int F) {
  int h = HopsFrom(F);
  return h < MaxLevel ? h : MaxLevel;
}

void ShowFighter(int F, int h, int Level) {
  int k = NumFound % MaxCol;
  int x = WinStart + k * ColWidth;
  gotoxy(x, WinMin);
  AnsiPrint("1;32m");
  Printff("%2d ", h);
  AnsiPrint("1;37m");
  Printf("hops");
  gotoxy(x, WinMin + 1);
  Printf("to ");
  AnsiPrint(PortColor[SelectColor(F)]);
  Printff("%4d", F);
  SetClick(k, 1, F);
  for (int r = 0; r <= Level; r++) {
    gotoxy(x, WinMin + 3 + r);
    DisplaySector(ListSector[r]);
    SetClick(k, r + 3, ListSector[r]);
  }
  GraphArray[k + 1] = static_cast<int16_t>(F);
  ArrayIndex = static_cast<int16_t>(k + 2);
}

void FighterRecursive(int Sector, int Level) {
  if (!EnterStep(Sector, Level)) return;
  SECTORS& s = Sectors[Sector];
  if (Level == SearchLevel) {
    int F = ListSector[0];
    if (Sector != FinalSector || (Sectors[F].Switch2 & PrintedSw)) return;
    Sectors[F].Switch2 |= PrintedSw;
    DestSector = static_cast<int16_t>(F);
    int h = HopsTo(F);
    ShowFighter(F, h, Level);
    NumFound++;
    return;
  }
  int NextLevel = Level + 1;
  s.Flag = static_cast<int8_t>(NextLevel);
  expanded.push_back(static_cast<int16_t>(Sector));
  const int16_t* warps = Sectora[Sector].WarpTo;
  for (int i = 0; i < MaxWarps && NumFound < MaxFound; i++) {
    int next = warps[i];
    if (next <= 0 || next > NumSectors) break;
    const SECTORS& n = Sectors[next];
    if (n.Flag > NextLevel + 1 && !(n.Switch & AvoidedSw) &&
        DistanceTo(next) == SearchLevel - NextLevel)
      FighterRecursive(next, NextLevel);
  }
}

}  // namespace

void PreFighterRecursive() {
  if (!GetDestSector()) return;
  ClearWin();
  PrintSector(InputSector);
  SearchStatus();
  // ClearFlag, then every depth mark unreached, in one pass that notes the fighter sectors.
  // Plain pointers and a count: the stores through int8_t may alias anything, so the globals
  // would be read again after each of them.
  holders.resize(NumSectors + 1);
  SECTORS* sectors = Sectors;
  int16_t* held = holders.data();
  size_t count = 0;
  for (int s = 0, last = NumSectors; s <= last; s++) {
    sectors[s].Flag = 99;
    sectors[s].Switch2 &= ~PrintedSw;
    held[count] = static_cast<int16_t>(s);
    count += s && sectors[s].Fighters;
  }
  holders.resize(count);
  SearchLevel = -1;
  NumFound = 0;
  int holders_count = static_cast<int>(holders.size());
  MaxFound = static_cast<int16_t>(holders_count < MaxCol ? holders_count : MaxCol);
  MaxLevel = static_cast<int16_t>(WinMax - WinMin - 3);
  FinalSector = DestSector;
  GraphArray[0] = CurrSector;
  ArrayIndex = 1;
  ClearClickList();
  ListOn = 1;
  SearchKeysReset();
  if (ValidSector(FinalSector)) {
    MeasureDistancesTo(FinalSector);
    MeasureHops(ValidSector(InputSector) ? InputSector : 0);
  }
  while (NumFound < MaxFound && SearchLevel < MaxLevel) {
    SearchLevel++;
    ShowLevel(SearchLevel);
    if (ValidSector(FinalSector)) MeasureDistancesToLevel(SearchLevel);
    for (size_t k = 0; k < holders.size() && NumFound < MaxFound; k++) {
      int F = holders[k];
      if (Sectors[F].Switch2 & PrintedSw) continue;
      if (!ValidSector(FinalSector) || DistanceTo(F) != SearchLevel) continue;
      FighterRecursive(F, 0);
      for (int16_t e : expanded) Sectors[e].Flag = 99;
      expanded.clear();
    }
  }
  SearchKeysEnd();
  NoInfoMsg();
}
