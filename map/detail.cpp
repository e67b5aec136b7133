// What the full-screen map shows beside the grid: the centre's port quantities under the
// action boxes, and on "i" the mouse driver's particulars. The panel under the boxes is emptied
// at every redraw, so a centre without quantities, or the boxes switched off, shows none.
#include <cstdio>

#include "gui/mouse.h"
#include "gui/terminal.h"
#include "gui/zvhmisc.h"
#include "map/map.h"
#include "platform/graphics.h"

// Both functions draw straight into the graphics page with text positions relative to a viewport.
// The port list makes its own strip below the action boxes and then restores the caller's
// viewport; it draws nothing without boxes, a valid centre or a nonzero quantity. The mouse line
// clears and uses whatever viewport is current.
void PrintDetail() {
  if (!ActionBox || !ValidSector(InSector)) return;
  // The clamp keeps i within the MaxTypes entries read below.
  const int types = CurrTypes < 0 ? 0 : (CurrTypes > MaxTypes ? MaxTypes : CurrTypes);
  const uint16_t* q = Sectora[InSector].Quantities;
  bool any = false;
  for (int i = 0; i < types; i++) any = any || q[i] != 0;
  if (!any) return;
  viewporttype view;
  getviewsettings(&view);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  const int h = textheight("T");
  setviewport(ActionBox->Left, ActionBox->Bottom + 1, MaxX, ActionBox->Bottom + 10 * h, 1);
  clearviewport();
  char text[16];
  settextjustify(CENTER_TEXT, CENTER_TEXT);
  setcolor(WHITE);
  snprintf(text, sizeof text, "%d", InSector);
  outtextxy(ActionBox->Width / 2, h, text);
  settextjustify(LEFT_TEXT, TOP_TEXT);
  for (int i = 0; i < types; i++) {
    // Rows are h + 2 apart: with h = 8 they start at 26, 36 and 46, below the sector number.
    moveto(textwidth("T"), h * (i + 3) + 2 * i + 2);
    const char letter[3] = {TypeLetter[i], ':', 0};
    setcolor(LIGHTGRAY);
    outtext(letter);
    snprintf(text, sizeof text, "%5u", unsigned(q[i]));
    setcolor(TypeColors[i]);
    // Left-justified outtext advances the current position, so the quantity lands right after its
    // letter.
    outtext(text);
  }
  setviewport(view.left, view.top, view.right, view.bottom, view.clip);
}

void ClearDetail() {
  if (!ActionBox) return;
  // Where PrintDetail puts it: under the column of all eight boxes, ten text lines high.
  constexpr int kBoxes = 8;
  viewporttype view;
  getviewsettings(&view);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  const int top = ActionBox->Top + kBoxes * ActionBox->Height;
  setviewport(ActionBox->Left, top, MaxX, top + 10 * textheight("T") - 1, 1);
  clearviewport();
  setviewport(view.left, view.top, view.right, view.bottom, view.clip);
}

void GetInfo() {
  clearviewport();
  const mInfo* m = mInformation();
  // A type outside 1 to 5 falls back to entry 0 of MouseType.
  const int type = m->Type >= 1 && m->Type <= 5 ? m->Type : 0;
  char text[120];
  snprintf(text, sizeof text, "Mouse Type: %s   Software Version: %d.%d   IRQ Number: %d",
           MouseType[type], m->MajorVers, m->MinorVers, m->Irq);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  settextjustify(LEFT_TEXT, TOP_TEXT);
  setcolor(WHITE);
  outtextxy(10, 10, text);
}
