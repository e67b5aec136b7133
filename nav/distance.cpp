// Hop distances from the start of a search, by one breadth-first pass over the known warps that
// never enters an avoided sector (the start itself may be one), and how deep the shortest routes
// through each sector go on.
//
// The walks of u, i, p, d and e look at a sector only where it lies at its distance: their
// tests depend on the sector alone, and a sector met deeper than its distance was either
// reported at its own level or failed its test there. Nor do they enter a sector whose shortest
// routes all end before the level being searched, since nothing there is tested. Both rules keep
// the results, their order and their routes; a level then costs a pass over the sectors on the
// shortest routes to that level only.
//
// x reports a pair only where the walk steps from a port that has a partner among its warps, so
// its walk need not enter a sector from which no such port lies within the levels left. A sector
// left out that way could not have led to a pair later either, so the marks it would have left
// change nothing.
#include <cstddef>
#include <vector>

#include "db/state.h"
#include "nav/nav.h"
#include "nav/search.h"

namespace {
constexpr int8_t kFar = 127;
std::vector<int8_t> distance;  // index: sector; kFar when not reached
std::vector<int8_t> reach;     // the greatest distance a shortest route through the sector reaches
std::vector<int16_t> queue;
std::vector<int8_t> to_dest;  // warps from the sector to the destination of f
std::vector<int> in_start;    // the sectors warping into s: in_from[in_start[s] .. in_start[s+1])
std::vector<int16_t> in_from;
std::vector<int8_t> to_pair;  // warps to the nearest port with a partner; kFar when none is near
}  // namespace

void MeasureDistances(int Start) {
  distance.assign(NumSectors + 1, kFar);
  reach.assign(NumSectors + 1, 0);
  queue.resize(NumSectors + 1);
  size_t head = 0, tail = 0;
  distance[Start] = 0;
  queue[tail++] = static_cast<int16_t>(Start);
  while (head < tail) {
    int s = queue[head++];
    int next_distance = distance[s] + 1;
    if (next_distance > kDeepestLevel) continue;
    for (int i = 0; i < MaxWarps; i++) {
      int t = Sectora[s].WarpTo[i];
      if (t <= 0 || t > NumSectors) break;
      if (distance[t] != kFar || (Sectors[t].Switch & AvoidedSw)) continue;
      distance[t] = static_cast<int8_t>(next_distance);
      queue[tail++] = static_cast<int16_t>(t);
    }
  }
  // Farther sectors come later in the queue, so each is done before the sectors leading to it.
  for (size_t k = tail; k-- > 0;) {
    int s = queue[k];
    int8_t r = distance[s];
    for (int i = 0; i < MaxWarps; i++) {
      int t = Sectora[s].WarpTo[i];
      if (t <= 0 || t > NumSectors) break;
      if (distance[t] == distance[s] + 1 && reach[t] > r) r = reach[t];
    }
    reach[s] = r;
  }
}

bool OnTheWay(int Sector, int Level) {
  return distance[Sector] == Level && reach[Sector] >= SearchLevel;
}

void MeasurePairReach() {
  to_pair.assign(NumSectors + 1, kFar);
  for (int s = 1; s <= NumSectors; s++) {
    for (int i = 0; i < MaxWarps && WarpOf(s, i); i++) {
      int t = WarpOf(s, i);
      if (t <= NumSectors && CrossTrade(s, t)) to_pair[s] = 0;
    }
  }
  // One round per warp of distance; a round that changes nothing ends it.
  for (int round = 1; round <= kDeepestLevel; round++) {
    bool changed = false;
    for (int s = 1; s <= NumSectors; s++) {
      if (to_pair[s] <= round - 1) continue;
      for (int i = 0; i < MaxWarps && WarpOf(s, i); i++) {
        int t = WarpOf(s, i);
        if (t <= NumSectors && to_pair[t] == round - 1) {
          to_pair[s] = static_cast<int8_t>(round);
          changed = true;
          break;
        }
      }
    }
    if (!changed) break;
  }
}

bool NearPair(int Sector, int Level) {
  return to_pair[Sector] <= SearchLevel - 1 - Level;
}

// f walks from every fighter sector toward the destination, one level at a time; a walk can end
// at the destination only on the level equal to its distance, so only those walks are made.
void MeasureDistancesTo(int Dest) {
  in_start.assign(NumSectors + 2, 0);
  for (int s = 1; s <= NumSectors; s++)
    for (int i = 0; i < MaxWarps && WarpOf(s, i); i++)
      if (WarpOf(s, i) <= NumSectors) in_start[WarpOf(s, i) + 1]++;
  for (int s = 1; s <= NumSectors + 1; s++) in_start[s] += in_start[s - 1];
  in_from.resize(in_start[NumSectors + 1] + 1);
  std::vector<int> fill(in_start.begin(), in_start.end() - 1);
  for (int s = 1; s <= NumSectors; s++)
    for (int i = 0; i < MaxWarps && WarpOf(s, i); i++)
      if (WarpOf(s, i) <= NumSectors) in_from[fill[WarpOf(s, i)]++] = static_cast<int16_t>(s);
  // Backwards from the destination. An avoided sector may begin a walk but never lie on one.
  to_dest.assign(NumSectors + 1, kFar);
  queue.resize(NumSectors + 1);
  size_t head = 0, tail = 0;
  to_dest[Dest] = 0;
  queue[tail++] = static_cast<int16_t>(Dest);
  while (head < tail) {
    int t = queue[head++];
    if ((Sectors[t].Switch & AvoidedSw) || to_dest[t] >= kDeepestLevel) continue;
    for (int k = in_start[t]; k < in_start[t + 1]; k++) {
      int s = in_from[k];
      if (to_dest[s] != kFar) continue;
      to_dest[s] = static_cast<int8_t>(to_dest[t] + 1);
      queue[tail++] = static_cast<int16_t>(s);
    }
  }
}

int DistanceTo(int Sector) {
  return to_dest[Sector];
}
