// Pixels, lines, rectangles and bars of the graphics library. Every pixel goes through
// GraphicsPlot or GraphicsFill, which do the viewport offset and the clipping.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/graphics_internal.h"

namespace {
// The writable rectangle in absolute coordinates: the viewport when clipping, else the screen.
void ClipBox(int* x1, int* y1, int* x2, int* y2) {
  const GraphicsState& g = Gfx();
  // Both boxes stay within the page arrays as long as the viewport lies inside the screen, so
  // GraphicsPlot and GraphicsFill index the page with no further check.
  if (g.view.clip) {
    *x1 = g.view.left, *y1 = g.view.top, *x2 = g.view.right, *y2 = g.view.bottom;
  } else {
    *x1 = 0, *y1 = 0, *x2 = kGraphicsWidth - 1, *y2 = g.maxy;
  }
}

// Cuts a very long line down to the part near the screen, so that a wild coordinate cannot make
// the stepping loop run for billions of pixels. Lines of screen size are never touched, so their
// pixels stay exactly Bresenham's.
bool CutLongLine(int* x1, int* y1, int* x2, int* y2) {
  const GraphicsState& g = Gfx();
  // The limits are the screen grown by two pixels a side, shifted into viewport coordinates. The
  // margin keeps the outer pixels of a thick line that runs just off the edge.
  const double xmin = -g.view.left - 2.0, xmax = kGraphicsWidth + 1.0 - g.view.left;
  const double ymin = -g.view.top - 2.0, ymax = g.maxy + 2.0 - g.view.top;
  const double dx = double(*x2) - *x1, dy = double(*y2) - *y1;
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {*x1 - xmin, xmax - *x1, *y1 - ymin, ymax - *y1};
  // Each pass tests one edge of the box. A negative p enters it and raises t0, a positive p leaves
  // it and lowers t1, and zero runs parallel, so q alone decides. With the viewport at 0, a line
  // from x 0 to 10000 gets t1 = 641 / 10000 and ends at x 641.
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
  }
  if (t0 > t1) return false;
  // The start is saved because *x1 and *y1 are overwritten before the new end is worked out from
  // them.
  const double ox = *x1, oy = *y1;
  *x1 = int(std::lround(ox + t0 * dx)), *y1 = int(std::lround(oy + t0 * dy));
  *x2 = int(std::lround(ox + t1 * dx)), *y2 = int(std::lround(oy + t1 * dy));
  return true;
}
}  // namespace

void GraphicsPlot(int x, int y, int color) {
  GraphicsState& g = Gfx();
  const long ax = long(g.view.left) + x, ay = long(g.view.top) + y;
  int cx1, cy1, cx2, cy2;
  ClipBox(&cx1, &cy1, &cx2, &cy2);
  if (ax < cx1 || ax > cx2 || ay < cy1 || ay > cy2) return;
  g.pages[g.active][ay][ax] = static_cast<uint8_t>(color & 15);
}

void GraphicsFill(int x1, int y1, int x2, int y2, int color) {
  GraphicsState& g = Gfx();
  int cx1, cy1, cx2, cy2;
  ClipBox(&cx1, &cy1, &cx2, &cy2);
  // Corners may come in either order. A rectangle wholly outside the box ends with l > r or t > b,
  // and the loops do nothing.
  const long l = std::max<long>(long(g.view.left) + std::min(x1, x2), cx1);
  const long r = std::min<long>(long(g.view.left) + std::max(x1, x2), cx2);
  const long t = std::max<long>(long(g.view.top) + std::min(y1, y2), cy1);
  const long b = std::min<long>(long(g.view.top) + std::max(y1, y2), cy2);
  for (long y = t; y <= b; ++y) {
    for (long x = l; x <= r; ++x) g.pages[g.active][y][x] = static_cast<uint8_t>(color & 15);
  }
}

void GraphicsLine(int x1, int y1, int x2, int y2, int color, unsigned pattern, int thickness) {
  // Widened because the difference of two ints can overflow an int. Past this check the ends are
  // close enough for the int subtractions below.
  const long long span = std::max(std::llabs(0LL + x2 - x1), std::llabs(0LL + y2 - y1));
  if (span > 4096 && !CutLongLine(&x1, &y1, &x2, &y2)) return;
  const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  const bool xMajor = dx >= dy;
  // Starting at half the longer side centres the minor steps: (0,0) to (4,2) plots (0,0), (1,0),
  // (2,1), (3,1), (4,2).
  int err = (xMajor ? dx : dy) / 2;
  int x = x1, y = y1;
  const int steps = xMajor ? dx : dy;
  for (int i = 0; i <= steps; ++i) {
    // The pattern is read from bit 15 down and repeats every 16 steps. Gaps and clipped pixels
    // advance it too.
    if ((pattern >> (15 - i % 16)) & 1) {
      GraphicsPlot(x, y, color);
      // A thick line is three pixels across its direction of travel.
      if (thickness == THICK_WIDTH) {
        if (xMajor) {
          GraphicsPlot(x, y - 1, color), GraphicsPlot(x, y + 1, color);
        } else {
          GraphicsPlot(x - 1, y, color), GraphicsPlot(x + 1, y, color);
        }
      }
    }
    if (xMajor) {
      x += sx;
      err -= dy;
      if (err < 0) y += sy, err += dx;
    } else {
      y += sy;
      err -= dx;
      if (err < 0) x += sx, err += dy;
    }
  }
}

void line(int x1, int y1, int x2, int y2) {
  const GraphicsState& g = Gfx();
  GraphicsLine(x1, y1, x2, y2, g.color, g.linePattern, g.thickness);
}

// Each side is a separate line, so the pattern starts afresh at every corner.
void rectangle(int left, int top, int right, int bottom) {
  line(left, top, right, top);
  line(right, top, right, bottom);
  line(right, bottom, left, bottom);
  line(left, bottom, left, top);
}

void bar(int left, int top, int right, int bottom) {
  const GraphicsState& g = Gfx();
  // Any style other than SOLID_FILL paints index 0.
  GraphicsFill(left, top, right, bottom, g.fillStyle == SOLID_FILL ? g.fillColor : 0);
}

void bar3d(int left, int top, int right, int bottom, int depth, int topflag) {
  bar(left, top, right, bottom);
  if (depth == 0 && !topflag) return;
  rectangle(left, top, right, bottom);
  if (depth == 0) return;
  // The back edges are shifted right and up by depth, and up is minus because y grows downwards.
  line(right, bottom, right + depth, bottom - depth);
  line(right + depth, bottom - depth, right + depth, top - depth);
  if (topflag) {
    line(right, top, right + depth, top - depth);
    line(left, top, left + depth, top - depth);
    line(left + depth, top - depth, right + depth, top - depth);
  }
}

void putpixel(int x, int y, int color) {
  GraphicsPlot(x, y, color);
}

unsigned getpixel(int x, int y) {
  const GraphicsState& g = Gfx();
  const long ax = long(g.view.left) + x, ay = long(g.view.top) + y;
  // The test is against the screen, not the viewport, so pixels that clipping protects from
  // drawing can still be read.
  if (ax < 0 || ax >= kGraphicsWidth || ay < 0 || ay > g.maxy) return 0;
  return g.pages[g.active][ay][ax];
}
