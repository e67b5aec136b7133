// Routes through the practice universe: the shortest path the game offers when a distant sector
// is typed, and the path an exploration probe flies.
//
// The route screen prints the path with "> " before every sector after the first, then its menu
// with "<M>", "e<X>press" and "<Q>uit": a go-to reads the numbers after "> " up to "<M>".
#pragma once

#include <string>
#include <vector>

#include "game/universe.h"

namespace game {

// Sectors from `from` to `to`, both included, fewest warps first (warps tried in their listed
// order); empty when `to` cannot be reached.
std::vector<int> ShortestPath(const Universe& u, int from, int to);

std::string RouteScreen(const std::vector<int>& path);
std::string RouteMenu();

}  // namespace game
