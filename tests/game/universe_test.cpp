// The universe generator: deterministic, bounded warps, everything reachable from sector 1,
// ports and landmarks as the helper's tables expect them.
#include "game/universe.h"

#include <gtest/gtest.h>

#include <queue>
#include <set>

namespace game {
namespace {

// Checks generated universes through their public queries, over several seeds and sizes. This
// function flattens warps, ports, planets and landmarks into one string, so that two universes can
// be compared whole; of a port's quantities only the first goes in. The parameterised tests below
// walk the sectors, numbered from 1, and check the warp graph and then the ports against the class
// table.
std::string Fingerprint(const Universe& u) {
  std::string f;
  for (int s = 1; s <= u.NumSectors(); ++s) {
    for (int i = 0; i < u.WarpCount(s); ++i) f += std::to_string(u.Warp(s, i)) + ",";
    f += "|" + std::to_string(u.PortClass(s));
    if (const Port* p = u.PortAt(s)) f += p->name + std::to_string(p->quantity[0]);
    for (const Planet& pl : u.Planets(s)) f += pl.name + pl.klass;
    f += "\n";
  }
  for (int l = 0; l < kLandmarks; ++l) f += std::to_string(u.LandmarkSector(Landmark(l))) + " ";
  return f;
}

TEST(Universe, SameSeedSameUniverseOtherSeedOther) {
  EXPECT_EQ(Fingerprint(Generate(7, 1000)), Fingerprint(Generate(7, 1000)));
  EXPECT_NE(Fingerprint(Generate(7, 1000)), Fingerprint(Generate(8, 1000)));
}

TEST(Universe, SizeIsClampedToTheLimits) {
  EXPECT_EQ(Generate(1, 3).NumSectors(), kMinSectors);
  EXPECT_EQ(Generate(1, 40000).NumSectors(), kMaxSectors);
  EXPECT_EQ(Generate(1).NumSectors(), kDefaultSectors);
}

// Breadth-first search from sector 1. A sector is marked when queued, not when taken out, so it is
// counted once however many warps lead to it. The extra element in seen lets sector numbers index
// it directly.
int ReachableFromOne(const Universe& u) {
  std::vector<bool> seen(u.NumSectors() + 1);
  std::queue<int> todo;
  todo.push(1);
  seen[1] = true;
  int count = 1;
  while (!todo.empty()) {
    int s = todo.front();
    todo.pop();
    for (int i = 0; i < u.WarpCount(s); ++i) {
      int t = u.Warp(s, i);
      if (!seen[t] && u.HasWarp(t, s)) {  // two-way warps only
        seen[t] = true;
        ++count;
        todo.push(t);
      }
    }
  }
  return count;
}

class UniverseShape : public ::testing::TestWithParam<std::pair<uint32_t, int>> {};

TEST_P(UniverseShape, WarpsAreBoundedAndEverythingIsReachable) {
  Universe u = Generate(GetParam().first, GetParam().second);
  int one_way = 0;
  for (int s = 1; s <= u.NumSectors(); ++s) {
    ASSERT_GE(u.WarpCount(s), 1) << s;
    ASSERT_LE(u.WarpCount(s), kMaxWarps) << s;
    for (int i = 0; i < u.WarpCount(s); ++i) {
      int t = u.Warp(s, i);
      ASSERT_TRUE(u.Valid(t) && t != s) << s << " -> " << t;
      // Strictly rising targets prove both order and uniqueness: 4, 4 fails just as 5, 4 does.
      if (i > 0) {
        ASSERT_LT(u.Warp(s, i - 1), t) << "sorted, no duplicates, in " << s;
      }
      one_way += !u.HasWarp(t, s);
    }
  }
  EXPECT_EQ(ReachableFromOne(u), u.NumSectors());
  if (u.NumSectors() >= 1000) {
    EXPECT_GT(one_way, 0);
  }
}

TEST_P(UniverseShape, PortsAndLandmarksFollowTheClassTable) {
  Universe u = Generate(GetParam().first, GetParam().second);
  // Indexed by landmark. The last two share class 12, so the class alone cannot tell them apart
  // and LandmarkAt is checked as well.
  const int kLandmarkClass[kLandmarks] = {0, 9, 10, 11, 12, 12};
  std::set<int> landmark_sectors;
  for (int l = 0; l < kLandmarks; ++l) {
    int s = u.LandmarkSector(Landmark(l));
    ASSERT_TRUE(u.Valid(s) && s != 1);
    landmark_sectors.insert(s);
    EXPECT_EQ(u.PortClass(s), kLandmarkClass[l]);
    EXPECT_EQ(u.LandmarkAt(s), l);
  }
  // The set merges repeats, so a smaller size means two landmarks share a sector.
  EXPECT_EQ(landmark_sectors.size(), size_t(kLandmarks));
  int ports = 0;
  for (int s = 1; s <= u.NumSectors(); ++s) {
    int k = u.PortClass(s);
    ASSERT_TRUE(k >= kNoPort && k <= 12) << s;
    if (k == kNoPort) continue;
    ++ports;
    // Landmark ports count towards the total but skip the trade pattern check, which is left for
    // classes below 9.
    if (k == 0 || k >= 9) {
      EXPECT_TRUE(landmark_sectors.count(s)) << "special port outside a landmark: " << s;
      continue;
    }
    const Port& p = *u.PortAt(s);
    EXPECT_FALSE(p.name.empty());
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(p.trade[i], kClassPattern[k][i]) << s;
      EXPECT_GT(p.quantity[i], 0) << s;
    }
  }
  // With 1000 sectors this accepts 251 to 499 ports; the 10-sector universe is exempt.
  if (u.NumSectors() >= 1000) {
    EXPECT_GT(ports, u.NumSectors() / 4);
    EXPECT_LT(ports, u.NumSectors() / 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, UniverseShape,
                         ::testing::Values(std::make_pair(1u, 1000), std::make_pair(2u, 10),
                                           std::make_pair(3u, 20000),
                                           std::make_pair(4u, kMaxSectors)));

}  // namespace
}  // namespace game
