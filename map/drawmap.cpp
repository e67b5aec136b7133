// Drawing the whole map: the background and its star field, every placed sector, and a line
// for each warp between placed sectors (a two-way warp is drawn from both ends). The window
// map is composed on the hidden page and copied in one step, so a redraw after every move of
// the ship does not flicker. The star field comes from the same seed at every redraw, so the
// stars stay where they are while the sectors move.
#include <cstdint>

#include "db/settings.h"
#include "gui/mouse.h"
#include "gui/terminal.h"
#include "gui/zvhmisc.h"
#include "map/map.h"
#include "platform/graphics.h"

namespace {

constexpr int kStars = 350;

void Stars() {
  uint32_t seed = 0x2545F491u;
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) & 0xFFFFFF;
  };
  for (int k = 0; k < kStars; k++) {
    const int x = static_cast<int>(next() % static_cast<uint32_t>(MaxX));
    const int y = static_cast<int>(next() % static_cast<uint32_t>(MaxY));
    const uint32_t kind = next() % 6;  // two thirds grey, a sixth each dark grey and white
    putpixel(x, y, kind < 4 ? LIGHTGRAY : (kind == 4 ? DARKGRAY : WHITE));
  }
}

bool PointerOverMap() {
  const locRec* at = mPos();
  return at->column > MapLeft && at->column < MapRight && at->row < MapBottom;
}

}  // namespace

void DrawMap() {
  const bool hid = PointerOverMap();
  if (hid) mHide();
  delete ActionBox;
  ActionBox = nullptr;
  const bool composed = WinModeOn && FlickerFreeOn && WinArea;
  if (WinModeOn) {
    if (composed) setactivepage(1);
    setfillstyle(SOLID_FILL, BLUE);
    bar(0, 0, MapWidth - 1, MapHeight - 1);
  } else {
    clearviewport();
  }
  Stars();
  for (int p = 0; p < NumPositions; p++) {
    const int S = Grid[p].Sector;
    if (S <= 0) continue;
    DrawSector(p);
    for (int k = 0; k < MaxWarps; k++) {
      const int T = Sectora[S].WarpTo[k];
      if (T <= 0) break;
      if (T <= NumSectors && PositionOf(T) != 0) DrawLine(p, PositionOf(T));
    }
  }
  if (!WinModeOn) {
    NumActionBoxes = static_cast<int16_t>(BoxesOn ? 8 : 1);
    InitActionBoxes();
    ClearDetail();
    if (BoxesOn) PrintDetail();
  } else if (composed) {
    getimage(0, 0, MapWidth - 1, MapHeight - 1, WinArea);
    setactivepage(0);
    putimage(0, 0, WinArea, COPY_PUT);
  }
  if (hid) mShow();
}
