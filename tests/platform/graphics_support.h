// What the graphics tests share: a fixture with the library started in 640x480, and the lit
// pixels of a page as a set to compare shapes with.
#pragma once
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "platform/graphics.h"

using Pixels = std::set<std::pair<int, int>>;

// The non-background pixels of a page, in absolute coordinates.
inline Pixels Lit(int page) {
  Pixels out;
  for (int y = 0; y <= getmaxy(); ++y) {
    for (int x = 0; x <= getmaxx(); ++x) {
      if (GraphicsPixel(page, x, y) > 0) out.insert({x, y});
    }
  }
  return out;
}

struct Box {
  int left, top, right, bottom;
  bool operator==(const Box& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};

inline Box Bounds(const Pixels& p) {
  Box b{1 << 30, 1 << 30, -1, -1};
  for (auto [x, y] : p) {
    b.left = std::min(b.left, x), b.right = std::max(b.right, x);
    b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
  }
  return b;
}

class GraphicsTest : public testing::Test {
 protected:
  void SetUp() override {
    GraphicsReset();
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    ASSERT_EQ(graphresult(), grOk);
  }
  void TearDown() override { GraphicsReset(); }
};
