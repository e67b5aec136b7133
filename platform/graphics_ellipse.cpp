// Ellipses: the midpoint algorithm walks one quadrant and the other three are its mirror
// images, so every outline is symmetric about both axes and stays inside its x +- xradius,
// y +- yradius box (one more pixel on each side for thick outlines).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/graphics_internal.h"

namespace {
struct QuadrantPoint {
  int x, y;
  bool flat;  // on the part where the curve runs more across than down: thick spans go up/down
};

// Radii beyond what a 16-bit program could pass would only make the walk long.
int Radius(int r) {
  return std::min(std::abs(r), 32767);
}

std::vector<QuadrantPoint> Quadrant(int rx, int ry) {
  std::vector<QuadrantPoint> pts;
  if (rx == 0 || ry == 0) {
    for (int x = 0; x <= rx; ++x) pts.push_back({x, 0, true});
    for (int y = 1; y <= ry; ++y) pts.push_back({0, y, false});
    return pts;
  }
  const int64_t rx2 = int64_t(rx) * rx, ry2 = int64_t(ry) * ry;
  int x = 0, y = ry;
  int64_t px = 0, py = 2 * rx2 * y;
  // Decision values are kept four times too large so that the halves stay integers.
  int64_t p = 4 * ry2 - 4 * rx2 * ry + rx2;
  while (px < py) {
    pts.push_back({x, y, true});
    ++x;
    px += 2 * ry2;
    if (p < 0) {
      p += 4 * (ry2 + px);
    } else {
      --y;
      py -= 2 * rx2;
      p += 4 * (ry2 + px - py);
    }
  }
  p = ry2 * (4 * int64_t(x) * x + 4 * x + 1) + 4 * rx2 * (int64_t(y) - 1) * (y - 1) - 4 * rx2 * ry2;
  while (y >= 0) {
    pts.push_back({x, y, false});
    --y;
    py -= 2 * rx2;
    if (p > 0) {
      p += 4 * (rx2 - py);
    } else {
      ++x;
      px += 2 * ry2;
      p += 4 * (rx2 - py + px);
    }
  }
  return pts;
}

double Mod360(double a) {
  a = std::fmod(a, 360.0);
  return a < 0 ? a + 360.0 : a;
}

// Whether the point (dx, dy) of the ellipse (dy downwards) lies on the arc.
bool OnArc(int dx, int dy, int rx, int ry, int stangle, int endangle) {
  if (endangle - stangle >= 360) return true;
  const double s = Mod360(stangle), e = Mod360(endangle);
  if (endangle != stangle && s == e) return true;
  const double a = (rx && ry) ? std::atan2(-double(dy) * rx, double(dx) * ry)
                              : std::atan2(-double(dy), double(dx));
  const double deg = Mod360(a * 180.0 / M_PI);
  return Mod360(deg - s) <= Mod360(e - s) + 1e-9;
}

void Outline(int cx, int cy, int stangle, int endangle, int rx, int ry) {
  const GraphicsState& g = Gfx();
  const int color = g.color;
  const bool thick = g.thickness == THICK_WIDTH;
  for (const QuadrantPoint& q : Quadrant(rx, ry)) {
    const int mx[4] = {q.x, -q.x, -q.x, q.x}, my[4] = {q.y, q.y, -q.y, -q.y};
    for (int k = 0; k < 4; ++k) {
      if (!OnArc(mx[k], my[k], rx, ry, stangle, endangle)) continue;
      const int x = cx + mx[k], y = cy + my[k];
      GraphicsPlot(x, y, color);
      if (!thick) continue;
      if (q.flat) {
        GraphicsPlot(x, y - 1, color), GraphicsPlot(x, y + 1, color);
      } else {
        GraphicsPlot(x - 1, y, color), GraphicsPlot(x + 1, y, color);
      }
    }
  }
}
}  // namespace

void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius) {
  Outline(x, y, stangle, endangle, Radius(xradius), Radius(yradius));
}

void fillellipse(int x, int y, int xradius, int yradius) {
  const int rx = Radius(xradius), ry = Radius(yradius);
  const GraphicsState& g = Gfx();
  const int fill = g.fillStyle == SOLID_FILL ? g.fillColor : 0;
  std::vector<int> reach(ry + 1, 0);
  for (const QuadrantPoint& q : Quadrant(rx, ry)) reach[q.y] = std::max(reach[q.y], q.x);
  for (int dy = 0; dy <= ry; ++dy) {
    GraphicsFill(x - reach[dy], y - dy, x + reach[dy], y - dy, fill);
    GraphicsFill(x - reach[dy], y + dy, x + reach[dy], y + dy, fill);
  }
  Outline(x, y, 0, 360, rx, ry);
}
