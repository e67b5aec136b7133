// The order in which sectors are placed: a level's sectors by their number of warps, and a
// sector's new neighbours so that each next one is warp-connected to the one before it, which
// puts connected neighbours in touching cells.
#include "map/map.h"

int Connected(int Sector1, int Sector2) {
  if (Sector1 <= 0 || Sector2 == 0 || Sector1 > NumSectors) return 0;
  for (int k = 0; k < MaxWarps; k++) {
    const int w = Sectora[Sector1].WarpTo[k];
    if (w == Sector2 || w == -Sector2) return 1;
  }
  return 0;
}

int WarpCountSort(const void* a, const void* b) {
  const int s = *static_cast<const int16_t*>(a), t = *static_cast<const int16_t*>(b);
  const int cs = Sectors[s].Counter, ct = Sectors[t].Counter;
  if (cs != ct) return ct - cs;
  return s - t;
}

void OrderWarps(int* Warps, int Count) {
  for (int k = 1; k < Count; k++) {
    int j = k;
    while (j < Count && !Connected(Warps[k - 1], Warps[j])) j++;
    if (j == Count) continue;  // nothing connected: the next one as it stands
    const int taken = Warps[j];
    for (; j > k; j--) Warps[j] = Warps[j - 1];
    Warps[k] = taken;
  }
}
