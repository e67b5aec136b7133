// f: the sectors holding the player's fighters nearest to a destination, each with its hop count
// from the start sector and its route to the destination.
//
// Every fighter sector is searched outward to the same depth, one depth at a time, so they come
// out in order of their distance to the destination (ties in sector order). A walk from a
// fighter sector is made only on the level equal to its distance to the destination, the only
// one where it can end there (distance.cpp). The hop count from
// the start sector comes from a second search that keeps its depth marks in Counter, set once for
// all its levels, so a sector is re-entered at the depth it was expanded at.
#include "comm/ansi.h"
#include "db/state.h"
#include "gui/terminal.h"
#include "nav/nav.h"
#include "nav/search.h"
#include "platform/console.h"
#include "screens/screens.h"

namespace {

int Fighter;  // F: the fighter sector the inner search looks for

void FighterDestinationRecursive(int Sector, int Level) {
  if (SearchEscape()) {
    SearchLevel2 = static_cast<int16_t>(MaxLevel + 1);
    return;
  }
  SECTORS& s = Sectors[Sector];
  if (s.Counter <= Level) return;
  if (Level == SearchLevel2) {
    if (Sector == Fighter) SearchLevel2 = MaxLevel;
    return;
  }
  int NextLevel = Level + 1;
  s.Counter = static_cast<int8_t>(NextLevel);
  const int16_t* warps = Sectora[Sector].WarpTo;
  for (int i = 0; i < MaxWarps && SearchLevel2 < MaxLevel; i++) {
    int next = warps[i];
    if (next <= 0 || next > NumSectors) break;
    const SECTORS& n = Sectors[next];
    bool avoided = (n.Switch & AvoidedSw) && next != Fighter;
    if (n.Counter > NextLevel && !avoided) FighterDestinationRecursive(next, NextLevel);
  }
}

// Hops from the start sector to F; MaxLevel when it is not reachable, -1 after ESC.
int HopsTo(int F) {
  Fighter = F;
  SetAllCounters(99);
  int h = 0;
  SearchLevel2 = -1;
  while (SearchLevel2 < MaxLevel) {
    SearchLevel2++;
    h = SearchLevel2;
    FighterDestinationRecursive(ValidSector(InputSector) ? InputSector : 0, 0);
  }
  return SearchLevel2 > MaxLevel ? -1 : h;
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
    if (h < 0) {
      NumFound = MaxFound;
      return;
    }
    ShowFighter(F, h, Level);
    NumFound++;
    return;
  }
  int NextLevel = Level + 1;
  s.Flag = static_cast<int8_t>(NextLevel);
  const int16_t* warps = Sectora[Sector].WarpTo;
  for (int i = 0; i < MaxWarps && NumFound < MaxFound; i++) {
    int next = warps[i];
    if (next <= 0 || next > NumSectors) break;
    const SECTORS& n = Sectors[next];
    if (n.Flag > NextLevel + 1 && !(n.Switch & AvoidedSw)) FighterRecursive(next, NextLevel);
  }
}

}  // namespace

void PreFighterRecursive() {
  if (!GetDestSector()) return;
  ClearWin();
  PrintSector(InputSector);
  SearchStatus();
  ClearFlag();
  SearchLevel = -1;
  NumFound = 0;
  int holders = 0;
  for (int s = 1; s <= NumSectors; s++)
    if (Sectors[s].Fighters) holders++;
  MaxFound = static_cast<int16_t>(holders < MaxCol ? holders : MaxCol);
  MaxLevel = static_cast<int16_t>(WinMax - WinMin - 3);
  FinalSector = DestSector;
  GraphArray[0] = CurrSector;
  ArrayIndex = 1;
  ClearClickList();
  ListOn = 1;
  SearchKeysReset();
  if (ValidSector(FinalSector)) MeasureDistancesTo(FinalSector);
  while (NumFound < MaxFound && SearchLevel < MaxLevel) {
    SearchLevel++;
    ShowLevel(SearchLevel);
    for (int F = 1; F <= NumSectors && NumFound < MaxFound; F++) {
      if (!Sectors[F].Fighters || (Sectors[F].Switch2 & PrintedSw)) continue;
      if (!ValidSector(FinalSector) || DistanceTo(F) != SearchLevel) continue;
      SetAllFlags(99);
      FighterRecursive(F, 0);
    }
  }
  SearchKeysEnd();
  NoInfoMsg();
}
