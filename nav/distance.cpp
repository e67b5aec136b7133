// Hop distances and reach bounds that let the walks of the searches skip what cannot change their
// results: each is one breadth-first pass over the known warps, forward from the start or
// backward from the sectors a test can succeed at, never through an avoided sector.
//
// The walks of u, i, p, d and e look at a sector only where it lies at its distance: their
// tests depend on the sector alone, and a sector met deeper than its distance was either
// reported at its own level or failed its test there. Nor do they enter a sector when no shortest
// route through it reaches a sector that passes the test at the level being searched, and a
// level with no such sector at its distance is not walked at all. These rules keep the results,
// their order and their routes.
//
// x, X and O can succeed only near certain sectors: a port with a partner among its warps (x), a
// port that can end a pair of the chosen type (X), a sector with a one-way warp out (O). Their
// walks skip a sector from which none lies within the levels left. Results never change: a
// skipped walk finds nothing, and the depth marks it would have left only ever refuse a sector
// deeper than the levels at which such a sector is still within reach (O leaves no marks).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "db/settings.h"
#include "db/state.h"
#include "nav/nav.h"
#include "nav/search.h"

namespace {
constexpr int8_t kFar = 127;
std::vector<int8_t> distance;  // index: sector; kFar when not reached
std::vector<uint32_t> wanted;  // bit L: a shortest route through the sector meets a wanted
                               // sector at distance L
std::vector<int16_t> queue;
std::vector<int16_t> passed_list;          // the sectors that passed the test, nearest first
std::vector<int16_t> level_now, level_up;  // the backward pass: sectors at one distance, and
                                           // those one warp nearer
std::vector<int8_t> to_dest;  // warps from the sector to the destination of f
std::vector<int8_t> hops;     // f: warps from the start, an avoided sector entered but not left
std::vector<int16_t> in_from;
std::vector<int8_t> to_pair;     // x: warps to the nearest port with a partner among its warps
std::vector<int8_t> to_end;      // X: warps to the nearest port that can end a pair of the type
std::vector<int8_t> to_oneway;   // O: warps to the nearest sector with a one-way warp out
std::vector<uint8_t> pair_kind;  // X: the port's type, as an index into the kinds below

// The sectors warping into t: in_from[k] for k = in_first[t], in_next[k], ... until -1. They are
// kept until a warp list changes: in_copy holds the warp lists they were built from, and
// comparing them costs less than building again.
std::vector<int> in_first, in_next;
std::vector<int16_t> in_copy;
std::vector<uint8_t> in_hidden;  // 1: a warp past the last sector comes first in in_from's list,
                                 // and the walks stop reading the list there

// Whether the warp lists of all sectors are those in in_copy.
bool SameWarps() {
  if (in_copy.size() != static_cast<size_t>(NumSectors) * MaxWarps) return false;
  static_assert(MaxWarps == 7, "the comparison below reads warps 0 to 3 and 3 to 6");
  const int16_t* c = in_copy.data();
  uint64_t diff = 0;
  for (int s = 1; s <= NumSectors; s++, c += MaxWarps) {
    const int16_t* w = Sectora[s].WarpTo;
    uint64_t a0, b0, a3, b3;
    memcpy(&a0, w, 8);
    memcpy(&b0, c, 8);
    memcpy(&a3, w + 3, 8);
    memcpy(&b3, c + 3, 8);
    diff |= (a0 ^ b0) | (a3 ^ b3);
  }
  return diff == 0;
}

void InWarps() {
  if (SameWarps()) return;
  in_copy.resize(static_cast<size_t>(NumSectors) * MaxWarps);
  for (int s = 1; s <= NumSectors; s++)
    memcpy(&in_copy[static_cast<size_t>(s - 1) * MaxWarps], Sectora[s].WarpTo,
           sizeof Sectora[s].WarpTo);
  in_first.assign(NumSectors + 1, -1);
  in_next.resize(static_cast<size_t>(NumSectors) * MaxWarps + 1);
  in_from.resize(in_next.size());
  in_hidden.resize(in_next.size());
  int k = 0;
  for (int s = 1; s <= NumSectors; s++) {
    const int16_t* w = Sectora[s].WarpTo;
    uint8_t hidden = 0;
    for (int i = 0; i < MaxWarps && w[i] > 0; i++) {
      int t = w[i];
      if (t > NumSectors) {
        hidden = 1;
        continue;
      }
      in_hidden[k] = hidden;
      in_from[k] = static_cast<int16_t>(s);
      in_next[k] = in_first[t];
      in_first[t] = k++;
    }
  }
}

// Backward from the sectors already at 0 in `to`: the warps from each sector to the nearest of
// them, up to the deepest level, never through an avoided sector.
void TowardSources(std::vector<int8_t>& to) {
  queue.resize(NumSectors + 1);
  size_t head = 0, tail = 0;
  for (int s = 1; s <= NumSectors; s++)
    if (to[s] == 0) queue[tail++] = static_cast<int16_t>(s);
  if (tail == 0) return;  // nothing to reach
  InWarps();
  while (head < tail) {
    int t = queue[head++];
    if (to[t] >= kDeepestLevel) continue;
    for (int k = in_first[t]; k >= 0; k = in_next[k]) {
      int s = in_from[k];
      if (to[s] != kFar || (Sectors[s].Switch & AvoidedSw)) continue;
      to[s] = static_cast<int8_t>(to[t] + 1);
      queue[tail++] = static_cast<int16_t>(s);
    }
  }
}

bool WarpsBack(int From, int To) {
  for (int i = 0; i < MaxWarps; i++)
    if (Sectora[From].WarpTo[i] == To) return true;
  return false;
}

// X: the kinds of trading port, one per type text; kinds[k] is a sector of kind k.
constexpr int kMaxKinds = 250;
constexpr uint8_t kNoKind = 255;   // not a trading port
constexpr uint8_t kAnyKind = 254;  // too many kinds to tell apart: may pair with anything
std::vector<int16_t> kinds;
std::vector<uint8_t> pairs_with;  // [a * kinds + b]: a port of kind a, then b, may be a pair
std::vector<uint8_t> pairs_any;   // [a]: a port of kind a may pair with a port of some kind

uint64_t TypeKey(int Sector) {
  uint64_t key = 0;
  memcpy(&key, Sectors[Sector].PortType, strnlen(Sectors[Sector].PortType, 6));
  return key;
}

// The kind of every trading port; false when there are too many to tell apart.
bool SortKinds() {
  pair_kind.assign(NumSectors + 1, kNoKind);
  kinds.clear();
  std::vector<uint64_t> keys;
  for (int s = 1; s <= NumSectors; s++) {
    char c = Sectors[s].PortType[0];
    if (c != 'B' && c != 'S') continue;
    uint64_t key = TypeKey(s);
    size_t k = 0;
    while (k < keys.size() && keys[k] != key) k++;
    if (k == keys.size()) {
      if (k == kMaxKinds) return false;
      keys.push_back(key);
      kinds.push_back(static_cast<int16_t>(s));
    }
    pair_kind[s] = static_cast<uint8_t>(k);
  }
  return true;
}

// Whether ports of kinds a and b could make a pair of the type in either order. The type test
// with no minimum quantity passes whenever it passes with one, and it reads only the type texts
// then, so one sector of each kind stands for all.
bool MayPair(uint8_t a, uint8_t b) {
  if (a == kNoKind || b == kNoKind) return false;
  if (a == kAnyKind || b == kAnyKind) return true;
  return pairs_with[a * kinds.size() + b];
}

void PairsOfKinds() {
  size_t n = kinds.size();
  pairs_with.assign(n * n, 0);
  pairs_any.assign(n, 0);
  uint16_t minimum = MinQuantity;
  MinQuantity = 0;
  for (size_t a = 0; a < n; a++)
    for (size_t b = 0; b < n; b++)
      if (PairTypeTest(kinds[a], kinds[b]))
        pairs_with[a * n + b] = pairs_with[b * n + a] = pairs_any[a] = pairs_any[b] = 1;
  MinQuantity = minimum;
}

// A two-way warp between s and its warp i.
bool TwoWay(int s, int i, int* t) {
  *t = WarpOf(s, i);
  return *t <= NumSectors && WarpsBack(*t, s);
}

// The port could be either end of a pair whose ports are Depth two-way warps apart (for more than
// two warps, a port with a two-way warp that may pair with some port at all).
bool PairEnd(int s) {
  uint8_t k = pair_kind[s];
  if (k == kNoKind || (k != kAnyKind && !pairs_any[k])) return false;
  for (int i = 0; i < MaxWarps && WarpOf(s, i); i++) {
    int m;
    if (!TwoWay(s, i, &m)) continue;
    if (Depth == 1) {
      if (MayPair(k, pair_kind[m])) return true;
    } else if (Depth == 2) {
      for (int j = 0; j < MaxWarps && WarpOf(m, j); j++) {
        int t;
        if (TwoWay(m, j, &t) && MayPair(k, pair_kind[t])) return true;
      }
    } else {
      return true;
    }
  }
  return false;
}

}  // namespace

namespace {

// The pass behind both MeasureDistances: Wanted is inlined where it is one sector.
template <class Test>
void MeasureFrom(int Start, Test Wanted, int Enough) {
  distance.assign(NumSectors + 1, kFar);
  wanted.resize(NumSectors + 1);  // set below for every sector a walk can look at
  queue.resize(NumSectors + 1);
  // Plain pointers: the stores through int8_t may alias anything, so the vectors' own pointers
  // would be read again after each of them.
  int8_t* dist = distance.data();
  uint32_t* want = wanted.data();
  int16_t* q = queue.data();
  const SECTORA* warps = Sectora;
  const SECTORS* sectors = Sectors;
  const int last = NumSectors;
  passed_list.clear();
  size_t head = 0, tail = 0;
  dist[Start] = 0;
  q[tail++] = static_cast<int16_t>(Start);
  // Sectors are looked at nearest first; once Enough pass at the distances looked at, no level
  // beyond them is searched.
  int passed = 0, deepest = -1;
  while (head < tail) {
    int s = q[head];
    if (passed >= Enough && dist[s] > deepest) break;
    head++;
    want[s] = 0;
    if (s != Start && Wanted(s)) {  // the start is never tested
      passed++;
      passed_list.push_back(static_cast<int16_t>(s));
      deepest = dist[s];
      want[s] = 1u << deepest;
    }
    int next_distance = dist[s] + 1;
    if (next_distance > kDeepestLevel) continue;
    const int16_t* w = warps[s].WarpTo;
    for (int i = 0; i < MaxWarps; i++) {
      int t = w[i];
      if (t <= 0 || t > last) break;
      if (dist[t] != kFar || (sectors[t].Switch & AvoidedSw)) continue;
      dist[t] = static_cast<int8_t>(next_distance);
      q[tail++] = static_cast<int16_t>(t);
    }
  }
  // Backward from the sectors that passed, one distance at a time from the deepest: each sector
  // one warp nearer on a shortest route gathers the levels at which the sector meets a wanted
  // one. Only the sectors on such routes are visited; the others keep 0, as do the sectors at
  // the deepest distance that did not pass (the walks look at none beyond it: no level beyond
  // it is searched).
  if (deepest < 1) return;
  InWarps();
  const int* first = in_first.data();
  const int* next_in = in_next.data();
  const int16_t* from = in_from.data();
  const uint8_t* hidden = in_hidden.data();
  size_t p = passed_list.size();
  level_now.clear();
  for (int level = deepest; level >= 1; level--) {
    while (p > 0 && dist[passed_list[p - 1]] == level) level_now.push_back(passed_list[--p]);
    level_up.clear();
    for (int16_t t : level_now) {
      uint32_t bits = want[t];
      for (int k = first[t]; k >= 0; k = next_in[k]) {
        int s = from[k];
        if (dist[s] != level - 1 || hidden[k]) continue;
        if (want[s] == 0) level_up.push_back(static_cast<int16_t>(s));
        want[s] |= bits;
      }
    }
    level_now.swap(level_up);
  }
}

}  // namespace

void MeasureDistances(int Start, bool (*Wanted)(int Sector), int Enough) {
  MeasureFrom(Start, Wanted, Enough);
}

void MeasureDistances(int Start, int Target) {
  MeasureFrom(Start, [Target](int Sector) { return Sector == Target; }, 1);
}

bool OnTheWay(int Sector, int Level) {
  return distance[Sector] == Level && (wanted[Sector] >> SearchLevel & 1);
}

bool LevelWanted(int Start, int Level) {
  return Level <= kDeepestLevel && (wanted[Start] >> Level & 1);
}

void MeasurePairReach() {
  to_pair.assign(NumSectors + 1, kFar);
  for (int s = 1; s <= NumSectors; s++) {
    for (int i = 0; i < MaxWarps && WarpOf(s, i); i++) {
      int t = WarpOf(s, i);
      if (t <= NumSectors && CrossTrade(s, t)) to_pair[s] = 0;
    }
  }
  TowardSources(to_pair);
}

bool NearPair(int Sector, int Level) {
  return to_pair[Sector] <= SearchLevel - 1 - Level;
}

void MeasurePairEndReach() {
  to_end.assign(NumSectors + 1, kFar);
  if (!SortKinds()) {
    for (int s = 1; s <= NumSectors; s++) {
      char c = Sectors[s].PortType[0];
      pair_kind[s] = c == 'B' || c == 'S' ? kAnyKind : kNoKind;
    }
  } else {
    PairsOfKinds();
    bool any = false;
    for (uint8_t k : pairs_any) any |= k != 0;
    if (!any) return;  // no two ports make a pair of the type: nothing is within reach
  }
  for (int s = 1; s <= NumSectors; s++)
    if (PairEnd(s)) to_end[s] = 0;
  TowardSources(to_end);
}

bool NearPairEnd(int Sector, int Level) {
  return to_end[Sector] <= SearchLevel - Level;
}

void MeasureOneWayReach() {
  to_oneway.assign(NumSectors + 1, kFar);
  for (int s = 1; s <= NumSectors; s++) {
    if (Sectors[s].Switch & AvoidedSw) continue;
    for (int i = 0; i < MaxWarps && WarpOf(s, i); i++) {
      int t = WarpOf(s, i);
      if (t <= NumSectors && !(Sectors[t].Switch & AvoidedSw) && CheckOneWay(s, t))
        to_oneway[s] = 0;
    }
  }
  TowardSources(to_oneway);
}

bool NearOneWay(int Sector, int Level) {
  return to_oneway[Sector] <= SearchLevel - 1 - Level;
}

// f walks from every fighter sector toward the destination, one level at a time; a walk can end
// at the destination only on the level equal to its distance, so only those walks are made, and
// only through sectors on the shortest routes to it. Both passes of f go only as far as the
// levels searched so far need: the one back from the destination up to the level searched, the
// one from the start up to the fighter sector whose hops are wanted.
namespace {
std::vector<int16_t> dest_queue, hops_queue;
size_t dest_head, dest_tail, hops_head, hops_tail;
int hops_start;
}  // namespace

void MeasureDistancesTo(int Dest) {
  InWarps();
  to_dest.assign(NumSectors + 1, kFar);
  dest_queue.resize(NumSectors + 1);
  dest_head = dest_tail = 0;
  to_dest[Dest] = 0;
  dest_queue[dest_tail++] = static_cast<int16_t>(Dest);
}

void MeasureDistancesToLevel(int Level) {
  // Backwards from the destination. An avoided sector may begin a walk but never lie on one.
  while (dest_head < dest_tail && to_dest[dest_queue[dest_head]] < Level) {
    int t = dest_queue[dest_head++];
    if ((Sectors[t].Switch & AvoidedSw) || to_dest[t] >= kDeepestLevel) continue;
    for (int k = in_first[t]; k >= 0; k = in_next[k]) {
      int s = in_from[k];
      if (to_dest[s] != kFar) continue;
      to_dest[s] = static_cast<int8_t>(to_dest[t] + 1);
      dest_queue[dest_tail++] = static_cast<int16_t>(s);
    }
  }
}

int DistanceTo(int Sector) {
  return to_dest[Sector];
}

void MeasureHops(int Start) {
  hops.assign(NumSectors + 1, kFar);
  hops_queue.resize(NumSectors + 1);
  hops_head = hops_tail = 0;
  hops_start = Start;
  hops[Start] = 0;
  hops_queue[hops_tail++] = static_cast<int16_t>(Start);
}

int HopsFrom(int Sector) {
  // Plain pointers and counters: the stores through int8_t may alias anything, so the globals
  // would be read again after each of them.
  int8_t* h = hops.data();
  if (h[Sector] != kFar) return h[Sector];
  int16_t* q = hops_queue.data();
  size_t head = hops_head, tail = hops_tail;
  const int start = hops_start, last = NumSectors;
  const SECTORA* warps = Sectora;
  const SECTORS* sectors = Sectors;
  while (h[Sector] == kFar && head < tail) {
    int s = q[head++];
    if (h[s] >= kDeepestLevel || (s != start && (sectors[s].Switch & AvoidedSw))) continue;
    int next = h[s] + 1;
    const int16_t* w = warps[s].WarpTo;
    for (int i = 0; i < MaxWarps; i++) {
      int t = w[i];
      if (t <= 0 || t > last) break;
      if (h[t] != kFar) continue;
      h[t] = static_cast<int8_t>(next);
      q[tail++] = static_cast<int16_t>(t);
    }
  }
  hops_head = head;
  hops_tail = tail;
  return h[Sector];
}
