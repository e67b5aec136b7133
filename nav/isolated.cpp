// Isolated sectors (i) and deeply isolated sectors (I), judged on the known warps only.
//
// During the analysis Flag holds a sector's in-degree (how many known sectors warp into it) and
// Counter marks an isolated sector: a dead end with one two-way warp to one neighbour, both of
// them seen. A deeply isolated sector sits at the end of a corridor of two-way warps through
// sectors with two neighbours each.
#include <cstring>

#include "comm/ansi.h"
#include "db/state.h"
#include "gui/mouse.h"
#include "gui/terminal.h"
#include "nav/nav.h"
#include "nav/search.h"
#include "platform/console.h"
#include "platform/waitinput.h"

namespace {

bool Seen(int Sector) {
  return strcmp(Sectors[Sector].PortType, "une") != 0;
}

bool WarpsTo(int From, int To) {
  for (int i = 0; i < MaxWarps; i++) {
    int w = WarpOf(From, i);
    if (w == 0) return false;
    if (w == To) return true;
  }
  return false;
}

// The first warp of Sector that does not lead back to From, or 0.
int WayOn(int Sector, int From) {
  for (int i = 0; i < MaxWarps; i++) {
    int w = WarpOf(Sector, i);
    if (w == 0) return 0;
    if (w != From) return w;
  }
  return 0;
}

int CountMarked() {
  int n = 0;
  for (int s = 1; s <= NumSectors; s++) n += Sectors[s].Counter;
  return n;
}

// The chain of a marked sector, outermost first: Chain[0] is Depth + 1 steps out, the sector
// itself is last.
void BuildChain(int S, int InDepth, int* Chain) {
  int c[12] = {S, WarpOf(S, 0)};
  for (int j = 2; j <= InDepth + 1; j++) c[j] = c[j - 1] ? WayOn(c[j - 1], c[j - 2]) : 0;
  for (int j = 0; j <= InDepth + 1; j++) Chain[j] = c[InDepth + 1 - j];
}

void ShowGroup(int S, int InDepth, int k, int Top) {
  int chain[12];
  BuildChain(S, InDepth, chain);
  int x = k * ColWidth + 1;
  for (int j = 0; j <= InDepth + 1; j++) {
    if (!chain[j]) continue;
    gotoxy(x, Top + j);
    DisplaySector(chain[j]);
  }
  if (chain[0] && WarpOf(chain[0], 2) == 0) {
    gotoxy(x + 4, Top);
    AnsiPrint("1;37m");
    Printf("*");
  }
}

// Waits for a key or a click; false on ESC.
bool NextScreen() {
  gotoxy(CrtStart, CrtMax);
  AnsiPrint("1;37m");
  Printf("Press any key for next screen");
  for (;;) {
    if (kbhit()) {
      int k = getch();
      if (k == 0) getch();
      return k != 27;
    }
    if (ButtonClick()) return true;
    WaitInput(50);
  }
}

}  // namespace

void IsolatedInitial() {
  ClearFlag();
  SetAllCounters(0);
  for (int s = 1; s <= NumSectors; s++) {
    for (int i = 0; i < MaxWarps; i++) {
      int w = WarpOf(s, i);
      if (w == 0) break;
      if (w <= NumSectors) Sectors[w].Flag++;
    }
  }
  for (int s = 1; s <= NumSectors; s++) {
    int n = WarpOf(s, 0);
    if (Sectors[s].Flag != 1 || WarpOf(s, 1) != 0 || n == 0 || n > NumSectors) continue;
    if (!Seen(s) || !Seen(n)) continue;
    int back = 0;
    for (int i = 0; i < MaxWarps - 1; i++)
      if (Sectora[n].WarpTo[i] == s) back++;
    Sectors[s].Counter = static_cast<int8_t>(back);
  }
}

void Isolated(int InSector) {
  IsolatedInitial();
  IsolatedCount = static_cast<int16_t>(CountMarked());
  PreRecursive(InSector);
}

int IsolatedRecursive(int Sector, int Sector1, int Count) {
  int NewCount = Count - 1;
  if (Sector1 < 1 || Sector1 > NumSectors) return 0;
  if (Sectors[Sector1].Flag != 2 || WarpOf(Sector1, 2) != 0) return 0;
  int Sector2 = WayOn(Sector1, Sector);
  if (Sector2 == 0 || Sector2 > NumSectors || !WarpsTo(Sector2, Sector1)) return 0;
  if (NewCount == 0) return 1;
  return IsolatedRecursive(Sector1, Sector2, NewCount);
}

void DeeplyIsolated(int InDepth) {
  IsolatedInitial();
  if (InDepth > 10 || InDepth < 0) InDepth = 1;
  if (InDepth != 0) InDepth--;
  if (InDepth >= 1) {
    for (int s = 1; s <= NumSectors; s++) {
      if (!Sectors[s].Counter) continue;
      Sectors[s].Counter = 0;
      if (IsolatedRecursive(s, WarpOf(s, 0), InDepth)) Sectors[s].Counter = 1;
    }
  }
  InIndex = 0;
  IsolatedCount = static_cast<int16_t>(CountMarked());
  GraphArray[0] = CurrSector;
  ArrayIndex = 1;
  for (int s = 1; s <= NumSectors && ArrayIndex < MaxGraphArray; s++)
    if (Sectors[s].Counter) GraphArray[ArrayIndex++] = static_cast<int16_t>(s);

  int group = InDepth + 3;
  int per_column = 24 / group;
  int pages = (IsolatedCount - 1) / (per_column * MaxCol) + 1;
  int next = 1;
  for (int page = 0; page < pages; page++) {
    ClearScreen();
    for (int row = 0; row < per_column; row++) {
      for (int k = 0; k < MaxCol; k++) {
        while (next <= NumSectors && !Sectors[next].Counter) next++;
        if (next > NumSectors) return;
        ShowGroup(next++, InDepth, k, row * group + 1);
      }
    }
    if (!NextScreen()) return;
  }
}
