// A warp between two placed sectors: a line from box edge to box edge, blue and thick along a
// major space lane, with an arrow head at the target when the warp is one way. A line between
// cells further apart bends round a sector that sits on its way.
#include <cstdlib>

#include "map/map.h"
#include "platform/graphics.h"

namespace {

bool WarpsBack(int To, int From) {
  for (int k = 0; k < MaxWarps; k++) {
    const int w = Sectora[To].WarpTo[k];
    if (w <= 0) break;
    if (w == From) return true;
  }
  return false;
}

int Toward(int from, int to, int step) {
  return to > from ? step : (to < from ? -step : 0);
}

bool OccupiedAt(int x, int y) {
  for (int p = 0; p < NumPositions; p++)
    if (Grid[p].Sector > 0 && Grid[p].XCord == x && Grid[p].YCord == y) return true;
  return false;
}

// Whether a sector sits on one of the points the line passes, column by column.
bool InTheWay(int xF, int yF, int xT, int yT) {
  const int xs = Toward(xF, xT, XSpacing), ys = Toward(yF, yT, YSpacing / 2);
  for (int x = xF + xs;; x += xs) {
    if (xs == 0)
      x = xF;
    else if (xs > 0 ? x >= xT : x <= xT)
      break;
    for (int y = yF + ys;; y += ys) {
      if (ys == 0)
        y = yF;
      else if (ys > 0 ? y >= yT : y <= yT)
        break;
      if (OccupiedAt(x, y)) return true;
      if (ys == 0) break;
    }
    if (xs == 0) break;
  }
  return false;
}

}  // namespace

void DrawLine(int FromPosition, int ToPosition) {
  const int xF = Grid[FromPosition].XCord, yF = Grid[FromPosition].YCord;
  const int xT = Grid[ToPosition].XCord, yT = Grid[ToPosition].YCord;
  const int a = xT - xF, b = yT - yF;
  int slope = 0;
  while (slope < 7 && !(Slopes[slope].XComp == std::abs(a) && Slopes[slope].YComp == std::abs(b)))
    slope++;
  if (slope == 7) ComputeDelta(7, FromPosition, ToPosition);
  const SLOPE& s = Slopes[slope];
  const int sx = a < 0 ? -1 : 1, sy = b < 0 ? -1 : 1;
  const int dx = sx * s.DeltaX, dy = sy * s.DeltaY;

  const int S = Grid[FromPosition].Sector, T = Grid[ToPosition].Sector;
  const bool lane = (Sectors[S].Switch & LaneSw) && (Sectors[T].Switch & LaneSw);
  setcolor(lane ? LIGHTBLUE : WHITE);
  setlinestyle(SOLID_LINE, 0, lane ? THICK_WIDTH : NORM_WIDTH);

  const int ex = xT - dx, ey = yT - dy;
  if (!WarpsBack(T, S)) {
    line(ex + sx * s.XLeft, ey + sy * s.YLeft, ex, ey);
    line(ex + sx * s.XRight, ey + sy * s.YRight, ex, ey);
  }
  if (slope < 7 || !InTheWay(xF, yF, xT, yT)) {
    line(xF + dx, yF + dy, ex, ey);
  } else {
    int bx = (xF + xT) / 2, by = (yF + yT) / 2;
    if (std::abs(a) < std::abs(b))
      bx -= XSpacing / 2;
    else
      by -= YSpacing / 2;
    line(xF + dx, yF + dy, bx, by);
    line(bx, by, ex, ey);
  }
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
}
