// Buttons: bevelled faces, centred labels and the hit test.
#include "gui/button.h"

#include <cstdint>
#include <cstring>

#include "gui/drawing.h"
#include "gui/mouse.h"
#include "platform/graphics.h"

BUTTON::BUTTON(int left, int top, int width, int height, void (*function)(BUTTON*),
               unsigned char buttoncolor, unsigned char textcolor, const char* text)
    : Width(width),
      Height(height),
      Left(left),
      Top(top),
      Right(left + width - 1),
      Bottom(top + height - 1),
      ButtonColor(buttoncolor),
      TextColor(textcolor == YELLOW ? YELLOW : textcolor + 8),
      Function(function) {
  std::strncpy(Text, text ? text : "", sizeof Text - 1);
  Text[sizeof Text - 1] = 0;
}

void BUTTON::Label(int color) const {
  // Centred with the halving done on the 16-bit value as unsigned: a label wider than its
  // button lands far off the screen and is clipped away rather than overflowing the face.
  const auto room = uint16_t(Width - 8 * int(std::strlen(Text)) + 1);
  const int x = int16_t(Left + room / 2);
  writetext(x, Top, Text, color);
}

void BUTTON::ShowOff() {
  ScreenView screen;
  mHide();
  SolidFill(Left, Top, Right, Bottom, ButtonColor);
  BevelEdges(Left, Top, Right, Bottom, WHITE, DARKGRAY);
  BevelInner(Left, Top, Right, Bottom, WHITE, DARKGRAY);
  Label(TextColor);
  Bon = 0;
  mShow();
}

void BUTTON::ShowOn() {
  ScreenView screen;
  mHide();
  SolidFill(Left, Top, Right, Bottom, ButtonColor);
  BevelEdges(Left, Top, Right, Bottom, WHITE, LIGHTGRAY);
  Label(WHITE);
  Bon = 1;
  mShow();
}

int BUTTON::CursorIn(int CursorX, int CursorY) const {
  if (CursorX < Left || CursorX > Right || CursorY < Top || CursorY > Bottom) return 0;
  // The middle column belongs to the left half, so both halves of an even width are equal.
  return (Left + Right) / 2 >= CursorX ? 1 : 2;
}
