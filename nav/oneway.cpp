// One-way warps: the markers in the warp lists and the test of O. A marker -s in sector t's list
// says that s warps to t and t has no warp back; markers fill a list from entry 6 downwards, so
// entry 6 is never a warp once the markers have been built.
#include "db/state.h"
#include "nav/nav.h"

namespace {

bool WarpsBack(int T, int S) {
  const int16_t* w = Sectora[T].WarpTo;
  for (int j = 0; j < MaxWarps && w[j] != 0; j++)
    if (w[j] == S) return true;
  return false;
}

void AddMarker(int T, int S) {
  int16_t* w = Sectora[T].WarpTo;
  int k = MaxWarps - 1;
  while (k >= 0 && w[k] < 0) k--;
  if (k >= 0 && w[k] == 0) w[k] = static_cast<int16_t>(-S);
}

}  // namespace

void InitOneWays() {
  if (!DoInitOneWays) return;
  for (int s = 1; s <= NumSectors; s++) {
    int16_t* w = Sectora[s].WarpTo;
    w[MaxWarps - 1] = 0;
    for (int k = MaxWarps - 2; k >= 0 && w[k] < 0; k--) w[k] = 0;
  }
  for (int s = 1; s <= NumSectors; s++) {
    for (int i = 0; i < MaxWarps; i++) {
      int t = Sectora[s].WarpTo[i];
      if (t <= 0) break;
      if (t > NumSectors) continue;
      if (!WarpsBack(t, s)) AddMarker(t, s);
    }
  }
  DoInitOneWays = 0;
}

int CheckOneWay(int Sector1, int Sector2) {
  const int16_t* w = Sectora[Sector2].WarpTo;
  for (int k = MaxWarps - 1; k >= 0 && w[k] < 0; k--)
    if (w[k] == -Sector1) return 1;
  return 0;
}
