// The map's settings, changed by the full-screen map's keys and boxes and by the window map's
// buttons. Each ends with a redraw; those that change what is placed lay the map out anew.
#include "map/map.h"
#include "nav/nav.h"

namespace {
int16_t Clamp(int v, int low, int high) {
  return static_cast<int16_t>(v < low ? low : (v > high ? high : v));
}
}  // namespace

void BoxesBox() {
  BoxesOn = !BoxesOn;
  Relayout();
}

void ExtendBox() {
  ExtendOn = !ExtendOn;
  Relayout();
}

void LanesBox() {
  LanesOnlyOn = !LanesOnlyOn;
  Relayout();
}

void NumberBox() {
  NumbersOn = !NumbersOn;
  DrawMap();
}

void LevelBox() {
  NumLevels = Clamp(NumLevels, 1, 99);
  Relayout();
}

void SectorBox() {
  if (ArrayIndex != 0) {
    InIndex = Clamp(InIndex, 0, ArrayIndex - 1);
    InSector = GraphArray[InIndex];
  } else {
    InSector = Clamp(InSector, 1, NumSectors);
  }
  InDepth = 0;
  Relayout();
}

void ScaleBox() {
  if (!(XRadius <= 2 && Sign < 0)) {
    CharFactor = static_cast<int16_t>(CharFactor + 10 * Sign);
    XRadius = static_cast<int16_t>(XRadius + 2 * Sign);
    YRadius = static_cast<int16_t>(YRadius + 2 * Sign);
    XSpacing = static_cast<int16_t>(XSpacing + 6 * Sign);
    YSpacing = static_cast<int16_t>(YSpacing + 6 * Sign);
  }
  InitMidCords();
  InitCords();
  InitSlopes();
  DrawMap();
}
