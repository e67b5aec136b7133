// Action boxes and the selection click. Every box operation hides the pointer and restores
// the caller's viewport, so a box can be drawn from inside any other drawing.
#include "gui/zvhmisc.h"

#include <algorithm>

#include "db/settings.h"
#include "gui/mouse.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/speaker.h"

// A grid paints itself when constructed, blanks its rectangle when destroyed, and in between
// converts cell numbers to pixel centres and pointer positions back to cell numbers. Positions are
// absolute screen pixels, so painting switches to a full-screen viewport first. Labels are left to
// the caller, who places them at the cell centres.
int16_t SoundOn = 1, BoxSoundFreq = 500, SelectedSound = 500, SoundDelay = 8;
int16_t ActionTextColor = YELLOW, ActionBoxColor = LIGHTRED;

namespace {
void Beep(int frequency) {
  sound(static_cast<unsigned>(frequency));
  delay(static_cast<unsigned>(SoundDelay));
  // The tone would sound on without this; the caller is held up for the length of the delay.
  nosound();
}
}  // namespace

BOX::BOX(int NumberBoxesAcross, int NumberBoxesDown, int BoxWidth, int BoxHeight, int StartLeft,
         int StartTop, int BoxColor) {
  mHide();
  viewporttype view;
  getviewsettings(&view);
  NumberAcross = int16_t(NumberBoxesAcross);
  NumberDown = int16_t(NumberBoxesDown);
  Number = int16_t(NumberAcross * NumberDown);
  Width = int16_t(BoxWidth);
  Height = int16_t(BoxHeight);
  Minimum = int16_t(std::min(BoxWidth, BoxHeight));
  Left = int16_t(StartLeft);
  Top = int16_t(StartTop);
  Right = int16_t(std::min(Left + NumberAcross * Width - 1, getmaxx()));
  Bottom = int16_t(std::min(Top + NumberDown * Height - 1, getmaxy()));
  Color = int16_t(BoxColor);
  setviewport(Left, Top, Right, Bottom, 1);
  clearviewport();
  if (getbkcolor() != 0) {
    setviewport(0, 0, getmaxx(), getmaxy(), 1);
    // The fill must differ from the background, so a dark grey background gets blue.
    setfillstyle(SOLID_FILL, getbkcolor() == DARKGRAY ? BLUE : DARKGRAY);
    bar3d(Left, Top, Right, Bottom, 0, 0);
  }
  setviewport(view.left, view.top, view.right, view.bottom, view.clip);
  mShow();
  for (int k = 0; k < Number; k++) Draw(k, BoxColor);
}

BOX::~BOX() {
  mHide();
  viewporttype view;
  getviewsettings(&view);
  setviewport(Left, Top, Right, Bottom, 1);
  clearviewport();
  setviewport(view.left, view.top, view.right, view.bottom, view.clip);
  mShow();
}

int BOX::MidX(int Box) const {
  return Left + Width * (Box % NumberAcross) + Width / 2;
}

int BOX::MidY(int Box) const {
  return Top + Height * (Box / NumberAcross) + Height / 2;
}

int BOX::CursorIn(int CursorX, int CursorY, int Acknowledge) const {
  if (CursorX < Left || CursorX > Left + Width * NumberAcross - 1 || CursorY < Top ||
      CursorY > Top + Height * NumberDown - 1)
    return -1;
  if (SoundOn && Acknowledge) Beep(BoxSoundFreq);
  // Integer division drops the offset within a cell: in one column of boxes 26 high, a click 60
  // pixels below Top gives 60 / 26 = 2, box 2.
  return (CursorX - Left) / Width + ((CursorY - Top) / Height) * NumberAcross;
}

void BOX::Draw(int Box, int DrawColor) const {
  mHide();
  viewporttype view;
  getviewsettings(&view);
  setviewport(0, 0, getmaxx(), getmaxy(), 1);
  const int x = Left + Width * (Box % NumberAcross), y = Top + Height * (Box / NumberAcross);
  const int x2 = std::min(x + Width - 1, getmaxx()), y2 = std::min(y + Height - 1, getmaxy());
  // The fill wipes whatever the cell held, so a label has to be written again after each call.
  // DrawColor affects the outline alone and is not stored in Color.
  setfillstyle(SOLID_FILL, BLUE);
  bar(x, y, x2, y2);
  setcolor(DrawColor);
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  rectangle(x, y, x2, y2);
  setviewport(view.left, view.top, view.right, view.bottom, view.clip);
  mShow();
}

void SoundSelected() {
  // This click obeys ClickOn, while the beep in CursorIn obeys SoundOn.
  if (ClickOn) Beep(SelectedSound);
}
