// The practice game's universe: sectors 1..NumSectors() with their warps, ports and planets, and
// the six landmark sectors. Built once by Generate() from a seed and never changed afterwards, so
// sessions, tests and benchmarks share one instance read-only.
// Invariants: every sector has 1 to kMaxWarps warps, sorted, none to itself, no duplicates; every
// sector is reachable from sector 1 through two-way warps; a port class is -1 (none) or 0..12.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

constexpr int kMaxWarps = 6;
constexpr int kMinSectors = 10;
constexpr int kMaxSectors = 32767;
constexpr int kDefaultSectors = 1000;
constexpr int kProducts = 6;
constexpr int kNoPort = -1;

// The products in the order the game lists them on a port's trade screen.
extern const char* const kProductNames[kProducts];
// Buy/sell letters of port classes 1 to 8 for the first three products (index 0 unused).
extern const char* const kClassPattern[9];

enum Landmark { kEarth, kStarbase, kRigel, kGorn, kKrella, kAltair, kLandmarks };
extern const char* const kLandmarkNames[kLandmarks];

struct Port {
  int klass = kNoPort;
  std::string name;
  char trade[kProducts] = {};  // 'B' the port buys, 'S' it sells, 0 it does not trade
  uint16_t quantity[kProducts] = {};
};

struct Planet {
  std::string name;
  char klass = 'M';
};

struct Sector {
  int16_t warps[kMaxWarps] = {};
  int warp_count = 0;
  Port port;
  std::vector<Planet> planets;
};

class Universe {
 public:
  int NumSectors() const { return static_cast<int>(sectors_.size()) - 1; }
  uint32_t Seed() const { return seed_; }
  bool Valid(int s) const { return s >= 1 && s <= NumSectors(); }

  const Sector& At(int s) const { return sectors_[s]; }
  int WarpCount(int s) const { return sectors_[s].warp_count; }
  int Warp(int s, int i) const { return sectors_[s].warps[i]; }
  bool HasWarp(int from, int to) const;
  int PortClass(int s) const { return sectors_[s].port.klass; }
  const Port* PortAt(int s) const;
  const std::vector<Planet>& Planets(int s) const { return sectors_[s].planets; }

  int LandmarkSector(Landmark l) const { return landmarks_[l]; }
  // The landmark in sector s, or kLandmarks when there is none.
  Landmark LandmarkAt(int s) const;

 private:
  friend Universe Generate(uint32_t seed, int sectors);
  friend class UniverseBuilder;
  uint32_t seed_ = 0;
  std::vector<Sector> sectors_;  // index 0 unused
  int landmarks_[kLandmarks] = {};
};

// Builds the universe for seed with sectors sectors (clamped to kMinSectors..kMaxSectors).
Universe Generate(uint32_t seed, int sectors = kDefaultSectors);

}  // namespace game
