// Generation of the practice universe. The steps run in a fixed order over one Rng, so a seed
// always gives the same universe: a random tree of two-way warps from sector 1 (reachability),
// extra two-way warps up to a drawn number per sector, a few one-way warps, then landmarks,
// ports and planets.
#include "game/universe.h"

#include <algorithm>
#include <numeric>

#include "game/names.h"
#include "game/rng.h"

namespace game {

const char* const kProductNames[kProducts] = {"Mineral Ore", "Farming Prd", "Industrials",
                                              "Firearms",    "Spice",       "Other"};
const char* const kClassPattern[9] = {"", "BBS", "BSB", "SBB", "SSB", "SBS", "BSS", "SSS", "BBB"};
const char* const kLandmarkNames[kLandmarks] = {"Earth", "Starbase", "Rigel",
                                                "Gorn",  "Krella",   "Altair"};

bool Universe::HasWarp(int from, int to) const {
  const Sector& s = sectors_[from];
  return std::find(s.warps, s.warps + s.warp_count, to) != s.warps + s.warp_count;
}

const Port* Universe::PortAt(int s) const {
  return sectors_[s].port.klass == kNoPort ? nullptr : &sectors_[s].port;
}

Landmark Universe::LandmarkAt(int s) const {
  for (int l = 0; l < kLandmarks; ++l)
    if (landmarks_[l] == s) return static_cast<Landmark>(l);
  return kLandmarks;
}

namespace {

// What each landmark's sector holds: its port and, for the home worlds, a planet.
struct LandmarkPlace {
  int port_class;
  const char* port_name;
  const char* planet;  // null: none
  char planet_class;
};
const LandmarkPlace kLandmarkPlaces[kLandmarks] = {{0, "Earth Spaceport", "Earth", 'M'},
                                                   {9, "Starbase", nullptr, 0},
                                                   {10, "Rigel Port Authority", "Rigel Prime", 'K'},
                                                   {11, "Gorn Citadel", "Gorn", 'H'},
                                                   {12, "Krella Garrison", "Krella", 'L'},
                                                   {12, "Altair Station", "Altair III", 'O'}};

const char kPlanetClasses[] = "MKLOHUC";
// Chance in a hundred that a sector gets k warps in the second step (k = 1..6).
const int kWarpTargetOdds[kMaxWarps] = {5, 15, 30, 28, 14, 8};

}  // namespace

class UniverseBuilder {
 public:
  UniverseBuilder(uint32_t seed, int sectors) : rng_(seed) {
    u_.seed_ = seed;
    u_.sectors_.resize(std::clamp(sectors, kMinSectors, kMaxSectors) + 1);
  }

  Universe Build() {
    TreeWarps();
    ExtraWarps();
    OneWayWarps();
    for (int s = 1; s <= N(); ++s) std::sort(At(s).warps, At(s).warps + At(s).warp_count);
    Landmarks();
    Ports();
    Planets();
    return std::move(u_);
  }

 private:
  int N() const { return u_.NumSectors(); }
  Sector& At(int s) { return u_.sectors_[s]; }
  int Degree(int s) const { return u_.sectors_[s].warp_count; }
  bool Linked(int a, int b) const { return u_.HasWarp(a, b) || u_.HasWarp(b, a); }

  void AddWarp(int from, int to) {
    Sector& s = At(from);
    s.warps[s.warp_count++] = static_cast<int16_t>(to);
  }
  void AddTwoWay(int a, int b) {
    AddWarp(a, b);
    AddWarp(b, a);
  }

  // Each sector in a shuffled order joins one that joined before it, so all reach sector 1.
  void TreeWarps() {
    std::vector<int> order(N());
    std::iota(order.begin(), order.end(), 1);
    for (int i = N() - 1; i > 1; --i) std::swap(order[i], order[1 + rng_.Below(i)]);
    for (int k = 1; k < N(); ++k) {
      int parent = 0;
      for (int tries = 0; tries < 8 && parent == 0; ++tries) {
        int p = order[rng_.Below(k)];
        if (Degree(p) < 4) parent = p;
      }
      // The sector that joined last has a single warp, so this always finds one.
      for (int j = k - 1; parent == 0; --j)
        if (Degree(order[j]) < kMaxWarps) parent = order[j];
      AddTwoWay(order[k], parent);
    }
  }

  int DrawWarpTarget() {
    int r = rng_.Below(100);
    for (int k = 0; k < kMaxWarps; ++k) {
      if (r < kWarpTargetOdds[k]) return k + 1;
      r -= kWarpTargetOdds[k];
    }
    return kMaxWarps;
  }

  void ExtraWarps() {
    for (int s = 1; s <= N(); ++s) {
      int target = DrawWarpTarget();
      for (int tries = 0; tries < 12 && Degree(s) < target; ++tries) {
        int u = 1 + rng_.Below(N());
        if (u != s && Degree(u) < kMaxWarps && !Linked(s, u)) AddTwoWay(s, u);
      }
    }
  }

  void OneWayWarps() {
    for (int s = 1; s <= N(); ++s) {
      if (!rng_.Chance(4) || Degree(s) >= kMaxWarps) continue;
      int u = 1 + rng_.Below(N());
      if (u != s && !Linked(s, u)) AddWarp(s, u);
    }
  }

  void Landmarks() {
    for (int l = 0; l < kLandmarks; ++l) {
      int s;
      do s = 2 + rng_.Below(N() - 1);
      while (u_.LandmarkAt(s) != kLandmarks);
      u_.landmarks_[l] = s;
      const LandmarkPlace& place = kLandmarkPlaces[l];
      At(s).port.klass = place.port_class;
      At(s).port.name = place.port_name;
      if (place.planet) At(s).planets.push_back({place.planet, place.planet_class});
    }
  }

  void Ports() {
    for (int s = 1; s <= N(); ++s) {
      if (u_.LandmarkAt(s) != kLandmarks || !rng_.Chance(40)) continue;
      Port& p = At(s).port;
      p.klass = 1 + rng_.Below(8);
      p.name = MakePortName(rng_);
      for (int i = 0; i < 3; ++i) {
        p.trade[i] = kClassPattern[p.klass][i];
        p.quantity[i] = static_cast<uint16_t>(200 + 100 * rng_.Below(30));
      }
      for (int i = 3; i < kProducts; ++i) {
        if (!rng_.Chance(8)) continue;
        p.trade[i] = rng_.Chance(50) ? 'B' : 'S';
        p.quantity[i] = static_cast<uint16_t>(50 + 10 * rng_.Below(50));
      }
    }
  }

  void Planets() {
    for (int s = 1; s <= N(); ++s) {
      int count = rng_.Chance(12) ? (rng_.Chance(15) ? 2 : 1) : 0;
      for (int i = 0; i < count; ++i) {
        std::string name = MakePlanetName(rng_);
        At(s).planets.push_back({name, kPlanetClasses[rng_.Below(sizeof kPlanetClasses - 1)]});
      }
    }
  }

  Rng rng_;
  Universe u_;
};

Universe Generate(uint32_t seed, int sectors) {
  return UniverseBuilder(seed, sectors).Build();
}

}  // namespace game
