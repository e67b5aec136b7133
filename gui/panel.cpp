// Panels: the raised plate is lit on its top and left only; its bottom and right sides stay
// the face colour, so neighbouring plates read as one surface.
#include "gui/panel.h"

#include "gui/drawing.h"
#include "platform/graphics.h"

PANEL::PANEL(int left, int top, int width, int height, int type)
    : Width(width),
      Height(height),
      Left(left),
      Top(top),
      Right(left + width - 1),
      Bottom(top + height - 1),
      Type(type),
      Color(LIGHTGRAY) {}

void PANEL::Show() const {
  ScreenView screen;
  if (Type == 1) {
    SolidFill(Left, Top, Right, Bottom, Color);
    BevelEdges(Left, Top, Right, Bottom, WHITE, -1);
    BevelInner(Left, Top, Right, Bottom, WHITE, -1);
    setcolor(DARKGRAY);
  } else {
    SolidFill(Left, Top, Right, Bottom, BLACK);
    BevelEdges(Left, Top, Right, Bottom, LIGHTGRAY, WHITE);
    BevelInner(Left, Top, Right, Bottom, LIGHTGRAY, WHITE);
  }
}
