// The full-screen map's column of action boxes on the right, labelled with the settings they
// change. The column is composed on the hidden page and copied in one step.
#include <cstdio>
#include <vector>

#include "gui/mouse.h"
#include "gui/terminal.h"
#include "gui/zvhmisc.h"
#include "map/map.h"
#include "platform/graphics.h"

namespace {
const char* OnOff(int16_t flag) {
  return flag ? "On" : "Off";
}
}  // namespace

// Writes a box's heading and current value as two centred lines, reading the position from
// ActionBox, which must be set by then. When DrawMap asks for a single box, that is case 0, so the
// Boxes setting stays on screen.
void CreateActionIcon(int Box) {
  settextjustify(CENTER_TEXT, CENTER_TEXT);
  setcolor(ActionTextColor);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  const int x = ActionBox->MidX(Box), y = ActionBox->MidY(Box);
  // Half a line plus one pixel each way keeps the two lines apart: a text height of 8 gives 5, so
  // they are centred at y - 5 and y + 5.
  const int d = textheight("T") / 2 + 1;
  moveto(x, y);
  char value[16];
  const char* heading = nullptr;
  switch (Box) {
    case 0:
      heading = "Boxes", snprintf(value, sizeof value, "%s", OnOff(BoxesOn));
      break;
    case 1:
      heading = "Extend", snprintf(value, sizeof value, "%s", OnOff(ExtendOn));
      break;
    case 2:
      heading = "Numbers", snprintf(value, sizeof value, "%s", OnOff(NumbersOn));
      break;
    case 3:
      heading = "MSL Only", snprintf(value, sizeof value, "%s", OnOff(LanesOnlyOn));
      break;
    case 4:
      heading = "+Sector-", snprintf(value, sizeof value, "%d", InSector);
      break;
    case 5:
      // Level 0 is the start itself, so NumLevels 5 shows as 4 levels walked outward.
      heading = "+Levels-", snprintf(value, sizeof value, "%d", NumLevels - 1);
      break;
    case 6:
      heading = "+Resize-", snprintf(value, sizeof value, "%d%%", CharFactor - 20);
      break;
    case 7:
      outtextxy(x, y, "Done");
      return;
    default:
      return;
  }
  outtextxy(x, y - d, heading);
  outtextxy(x, y + d, value);
}

void InitActionBoxes() {
  mHide();
  viewporttype view;
  getviewsettings(&view);
  setviewport(0, 0, MaxX, MaxY, 1);
  setactivepage(1);
  const int w = MaxX - MapWidth;
  // DrawMap deletes the previous column before calling here. The left edge, MaxX - w, equals
  // MapWidth, so the column begins where the map's width ends.
  ActionBox = new BOX(1, NumActionBoxes, w, 26, MaxX - w, 0, ActionBoxColor);
  // Labels come after the constructor, whose cell fills would cover them.
  for (int k = 0; k < ActionBox->Number; k++) CreateActionIcon(k);
  const BOX& b = *ActionBox;
  std::vector<unsigned char> image(imagesize(b.Left, b.Top, b.Right, b.Bottom));
  // The copy must be taken while page 1 is still active, because getimage reads the active page.
  getimage(b.Left, b.Top, b.Right, b.Bottom, image.data());
  setactivepage(0);
  putimage(b.Left, b.Top, image.data(), COPY_PUT);
  setviewport(view.left, view.top, view.right, view.bottom, view.clip);
  mShow();
}
