// The layout: a breadth-first walk from the centre (or from a route laid on a diagonal) that
// gives every sector a cell next to the sector it was reached from. A level's list is sized
// from the warp counts of the level before, which bounds what it can receive: a sector adds at
// most its own count. The last level's sectors are placed but not expanded.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "gui/terminal.h"
#include "map/map.h"
#include "nav/nav.h"
#include "platform/memory.h"

namespace {

struct List {
  int16_t* entries = nullptr;
  int count = 0, size = 0;
};

bool Free(int position) {
  return position != 0 && Grid[position].Sector == 0;
}

void Place(int position, int sector, int face) {
  Grid[position].Sector = static_cast<int16_t>(sector);
  Grid[position].Face = static_cast<int16_t>(face);
  Sectors[sector].Flag = static_cast<int8_t>(position);
}

// The sector in the touching cell before the first free one becomes the anchor, which the new
// neighbours are ordered from; the placement starts at the face beside it.
int FindAnchor(int* Warps) {
  bool candidate = false;
  for (int f = 0; f < 6; f++) {
    const int a = Adjacent[f];
    if (a != 0 && Grid[a].Sector > 0) {
      candidate = true;
      Warps[0] = Grid[a].Sector;
      InitFace = static_cast<int16_t>(Free(Adjacent[f + 1]) ? f + 1 : (f == 0 ? 5 : f - 1));
    } else if (candidate) {
      return 1;
    }
  }
  return 0;
}

// Gaps between unconnected neighbours when there is room for them.
void LeaveGap(const int* Warps, int Count, int i) {
  if (Connected(Warps[i], Warps[i + 1])) return;
  if (Count == 2) InitFace += 2;
  if (Count == 3) InitFace += 1;
  if (Count == 4 && (i == 0 || i == 2)) InitFace += 1;
}

// Places S's new neighbours around it; false when no cell is free, which ends the layout.
bool Expand(int S, int Level, List* next, int* expected) {
  int From = PositionOf(S);
  bool extended = false;
  for (;;) {
    DetermineAdjacents(From);
    InitFace = 0;
    int Warps[MaxWarps + 2] = {};  // the anchor, seven neighbours, and a 0 after them
    int Count = FindAnchor(Warps);
    int AvailableCount = 0, RequiredCount = 0;
    for (int f = 0; f < 6; f++) AvailableCount += Free(Adjacent[f]);
    for (int k = 0; k < MaxWarps; k++) {
      const int T = std::abs(Sectora[S].WarpTo[k]);
      if (T == 0 || T > NumSectors || PositionOf(T) != 0) continue;
      if (LanesOnlyOn && !(Sectors[T].Switch & LaneSw)) continue;
      RequiredCount++;
      Warps[Count++] = T;
      if (!extended && next->entries && next->count < next->size) {
        next->entries[next->count++] = static_cast<int16_t>(T);
        *expected += Sectors[T].Counter;
      }
    }
    RequiredCount = std::min(RequiredCount, 6);
    const int F = Grid[From].Face;
    if (ExtendOn && !extended && AvailableCount < RequiredCount && Free(Adjacent[F])) {
      // Crowded: the sector moves one cell further out, the way it was reached.
      Grid[From].Sector = -1;
      From = Adjacent[F];
      Place(From, S, F);
      extended = true;
      continue;
    }
    OrderWarps(Warps, Count);
    if (!Connected(Warps[0], Warps[1])) InitFace = 0;
    if (InitFace == 0) {
      if (RequiredCount == 1) {
        if (Free(Adjacent[F])) InitFace = static_cast<int16_t>(F);
      } else if (AvailableCount == 5) {
        int j = 0;
        while (j < NumAdjacent && !(Adjacent[j] != 0 && Grid[Adjacent[j]].Sector > 0)) j++;
        InitFace = static_cast<int16_t>(j % 6);
      }
    }
    for (int i = 0; i < Count; i++) {
      const int T = Warps[i];
      if (PositionOf(T) != 0) continue;
      int cell;
      if (Level == 1 && i == Count - 1 && Connected(Warps[0], T) && Free(Adjacent[5]))
        cell = Adjacent[5];  // the ring round the centre closes next to its first sector
      else
        cell = SelectAdjacent(From);
      if (cell == 0) return false;
      Place(cell, T, InitFace % NumAdjacent);
      InitFace++;
      if (Count - 1 <= RequiredCount) LeaveGap(Warps, Count, i);
    }
    return true;
  }
}

// Level 0: the centre, or the route on the diagonal through the middle.
void PlaceStart(List* current) {
  if (InDepth == 0) {
    if (!ValidSector(InSector)) return;
    Place(MidPosition, InSector, 0);
    current->entries[current->count++] = InSector;
    return;
  }
  InDepth = static_cast<int16_t>(std::min<int>(InDepth, NumCols));
  InSector = ListSector[0];
  int cell = MidPosition - ((InDepth - 1) / 2) * NumRows - (InDepth + 1) / 4;
  for (int k = 0; k < InDepth && cell >= 0 && cell < NumPositions; k++) {
    const int s = ListSector[k];
    if (!ValidSector(s) || PositionOf(s) != 0) break;
    Place(cell, s, 0);
    current->entries[current->count++] = static_cast<int16_t>(s);
    cell += NumRows + ((cell / NumRows) & 1);
  }
}

}  // namespace

void BuildMap() {
  ClearFlag();
  memset(Grid, 0, sizeof Grid);
  InitOneWays();
  for (int s = 1; s <= NumSectors; s++) {
    int n = 0;
    for (int k = 0; k < MaxWarps; k++) n += Sectora[s].WarpTo[k] != 0;
    Sectors[s].Counter = static_cast<int8_t>(n);
  }
  MidPosition = static_cast<int16_t>(NumPositions / 2);
  MapOn = 1;

  int16_t start[MaxPositions];
  List current{start, 0, MaxPositions};
  PlaceStart(&current);
  int expected = 0;
  for (int k = 0; k < current.count; k++) expected += Sectors[current.entries[k]].Counter;
  bool owned = false;  // the current list is a level's allocation, not the start list

  for (int Level = 1; Level < NumLevels; Level++) {
    List next;
    if (expected != 0 && Level != NumLevels - 1) {
      next.entries = static_cast<int16_t*>(malloc(sizeof(int16_t) * expected));
      next.size = expected;
      if (!next.entries) {
        next.size = 0;
        NumLevels = static_cast<int16_t>(Level);
      }
    }
    const long free_now = MemoryAvailable();
    if (MinCore == 0 || free_now < MinCore) MinCore = free_now;
    if (Level >= 2 && current.count > 1)
      qsort(current.entries, current.count, sizeof(int16_t), WarpCountSort);
    expected = 0;
    bool stopped = false;
    for (int k = 0; k < current.count && !stopped; k++)
      stopped = !Expand(current.entries[k], Level, &next, &expected);
    if (owned) free(current.entries);
    if (stopped) {
      free(next.entries);
      return;
    }
    current = next;
    owned = true;
  }
  if (owned) free(current.entries);
}
