// Readouts. The value box is composed on the hidden page and copied in one step; the label is
// drawn straight over what lies under it, since it never changes.
#include "gui/readout.h"

#include <cstring>

#include "db/settings.h"
#include "gui/drawing.h"
#include "platform/graphics.h"

READOUT::READOUT(int right, int top, int width, int height, const char* text, int adjust,
                 unsigned char, unsigned char)
    : Width(8 * width + adjust + 3),
      Height(height),
      Left(right - Width + 1),
      Top(top),
      Right(right),
      Bottom(top + height - 1),
      TextColor(LIGHTGREEN),
      ValueColor(LIGHTRED) {
  std::strncpy(Text, text ? text : "", sizeof Text - 1);
  Text[sizeof Text - 1] = 0;
}

void READOUT::Frame(int top, int bottom, const char* Value) const {
  SolidFill(Left, top, Right, bottom, BLACK);
  BevelEdges(Left, top, Right, bottom, DARKGRAY, WHITE);
  setcolor(ValueColor);
  outtextxy(Right - 8 * int(std::strlen(Value)), top + 3, Value);
}

void READOUT::Show(const char* Value) const {
  ScreenView screen;
  if (!Value) Value = "";
  const bool direct =
      !FlickerFreeOn || !GetPutArea || imagesize(Left, 1, Right, Height) > GetPutSize;
  if (direct) {
    Frame(Top, Bottom, Value);
  } else {
    setactivepage(1);
    Frame(1, Height, Value);
    getimage(Left, 1, Right, Height, GetPutArea);
    setactivepage(0);
  }
  setcolor(TextColor);
  outtextxy(13, Top + 3, Text);
  if (!direct) putimage(Left, Top, GetPutArea, COPY_PUT);
}
