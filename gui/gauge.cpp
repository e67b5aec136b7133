// Gauges, composed on the hidden page and copied to the visible one in one step so that the
// frame never shows black between two status lines.
#include "gui/gauge.h"

#include "db/settings.h"
#include "gui/drawing.h"
#include "platform/graphics.h"

GAUGE::GAUGE(int left, int top, int width, int height, unsigned char color)
    : Width(width),
      Height(height),
      Left(left),
      Top(top),
      Right(left + width - 1),
      Bottom(top + height - 1),
      Color(color) {}

void GAUGE::Draw(int top, int bottom, int Percent) const {
  SolidFill(Left, top, Right, bottom, BLACK);
  BevelEdges(Left, top, Right, bottom, DARKGRAY, WHITE);
  if (Percent < 0) Percent = 0;
  if (Percent > 100) Percent = 100;
  if (Percent != 0)
    SolidFill(Left + 1, top + 1, Left + (Width - 3) * Percent / 100 + 1, bottom - 1, LIGHTRED);
}

void GAUGE::Show(int Percent) const {
  ScreenView screen;
  if (!FlickerFreeOn || !GetPutArea || imagesize(Left, 1, Right, Height) > GetPutSize) {
    Draw(Top, Bottom, Percent);
    return;
  }
  setactivepage(1);
  Draw(1, Height, Percent);
  getimage(Left, 1, Right, Height, GetPutArea);
  setactivepage(0);
  putimage(Left, Top, GetPutArea, COPY_PUT);
}
