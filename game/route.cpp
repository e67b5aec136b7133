// Breadth-first search over the universe's warps, and the route screen.
#include "game/route.h"

#include <algorithm>

#include "game/ansi.h"

namespace game {

// Searches the warps breadth-first, then draws the path found and the menu below it. In parent, 0
// marks a sector not reached yet, and the start is its own parent, which is what ends the walk
// back from the target. An unknown sector or an unreachable target gives an empty path.
std::vector<int> ShortestPath(const Universe& u, int from, int to) {
  if (!u.Valid(from) || !u.Valid(to)) return {};
  std::vector<int> parent(u.NumSectors() + 1, 0);
  std::vector<int> queue{from};
  parent[from] = from;
  for (size_t head = 0; head < queue.size() && parent[to] == 0; ++head) {
    int s = queue[head];
    for (int i = 0; i < u.WarpCount(s); ++i) {
      int t = u.Warp(s, i);
      if (parent[t]) continue;
      parent[t] = s;
      queue.push_back(t);
    }
  }
  if (parent[to] == 0) return {};
  std::vector<int> path{to};
  while (path.back() != from) path.push_back(parent[path.back()]);
  std::reverse(path.begin(), path.end());
  return path;
}

// The path must hold at least one sector, since its front and back are read at once. The path 5,
// 9, 12 shows as 2 hops.
std::string RouteScreen(const std::vector<int>& path) {
  std::string out = std::string("\r\n") + kText + "Calculating the shortest path to sector " +
                    std::to_string(path.back()) + "...\r\n" + kTitle + "Path (" +
                    std::to_string(path.size() - 1) + " hops): " + kNumber +
                    std::to_string(path.front());
  for (size_t i = 1; i < path.size(); ++i) out += " > " + std::to_string(path[i]);
  return out + "\r\n" + kNormal;
}

std::string RouteMenu() {
  return std::string("\r\n") + kName + "<M>ove one warp   e<X>press warp   <Q>uit\r\n" + kPrompt +
         "Selection? " + kNormal;
}

}  // namespace game
