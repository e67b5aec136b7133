// What the map tests share: a session with a small universe built warp by warp, and a layout
// in the window's grid (11 x 9) or the full screen's (17 x 11).
#pragma once
#include <cstring>
#include <initializer_list>
#include <utility>

#include "db/state.h"
#include "gui/terminal.h"
#include "map/map.h"
#include "nav/nav.h"
#include "support/harness.h"

class MapTest : public HelperTest {
 protected:
  void Universe(int n) {
    NumSectors = static_cast<int16_t>(n);
    AllocateMemory();
    DoInitOneWays = 1;
    for (int s = 0; s <= NumSectors; s++) {
      strcpy(Sectors[s].PortType, "emt");
      strcpy(Sectors[s].Notation, "   ");
    }
  }
  static void AddWarp(int from, int to) {
    int16_t* w = Sectora[from].WarpTo;
    for (int i = 0; i < MaxWarps; i++)
      if (w[i] <= 0) {
        w[i] = static_cast<int16_t>(to);
        return;
      }
  }
  void Link(int a, int b) { AddWarp(a, b), AddWarp(b, a); }
  void OneWay(int a, int b) { AddWarp(a, b); }
  void Links(std::initializer_list<std::pair<int, int>> pairs) {
    for (auto [a, b] : pairs) Link(a, b);
  }
  // The grid's size and centre, as the map sets them before a layout.
  static void Grid(int cols, int rows) {
    NumCols = static_cast<int16_t>(cols);
    NumRows = static_cast<int16_t>(rows);
    NumPositions = static_cast<int16_t>(cols * rows);
    MidCol = static_cast<int16_t>(cols / 2);
    MidRow = static_cast<int16_t>(rows / 2);
  }
  static void Layout(int centre, int depth = 0) {
    InSector = static_cast<int16_t>(centre);
    InDepth = static_cast<int16_t>(depth);
    BuildMap();
  }
};
