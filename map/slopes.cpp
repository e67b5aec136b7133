// Line geometry: for a direction between two cell centres, where a line leaves a sector's box
// and the two strokes of an arrow head. Seven directions come up between nearby cells and are
// computed once per layout; any other is computed into the eighth record when drawn.
#include <cmath>
#include <cstdlib>

#include "map/map.h"

namespace {
constexpr double kRadiansPerDegree = 0.017453292222222222;
}

void ComputeDelta(int Slope, int FromPosition, int ToPosition) {
  SLOPE& s = Slopes[Slope];
  const int a = std::abs(Grid[ToPosition].XCord - Grid[FromPosition].XCord);
  const int b = std::abs(Grid[ToPosition].YCord - Grid[FromPosition].YCord);
  s.XComp = static_cast<int16_t>(a);
  s.YComp = static_cast<int16_t>(b);
  const double length = std::sqrt(double(a) * a + double(b) * b);
  const double ratio = length > 0 ? 10.0 * XRadius / length : 0;
  const double angle = b == 0 ? 360.0 : 270.0 + std::atan(double(a) / b) / kRadiansPerDegree;
  const double head = XRadius / 2;
  s.DeltaX = static_cast<int16_t>(b == 0 ? XRadius : std::trunc((a * ratio + 5) / 10));
  s.DeltaY = static_cast<int16_t>(a == 0 ? YRadius : std::trunc((b * ratio + 5) / 10));
  s.XLeft = static_cast<int16_t>(std::trunc(std::sin((angle - 45) * kRadiansPerDegree) * head));
  s.YLeft = static_cast<int16_t>(std::trunc(std::cos((angle - 45) * kRadiansPerDegree) * head));
  s.XRight = static_cast<int16_t>(-std::trunc(std::sin((angle + 45) * kRadiansPerDegree) * head));
  s.YRight = static_cast<int16_t>(-std::trunc(std::cos((angle + 45) * kRadiansPerDegree) * head));
}

void InitSlopes() {
  const int to[7] = {1,       NumRows + 2, NumRows + 1, 2 * NumRows + 2,
                     NumRows, 3 * NumRows, 2 * NumRows};
  for (int k = 0; k < 7; k++) ComputeDelta(k, 0, to[k]);
}
