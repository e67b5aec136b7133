// The widgets' drawing helpers and their composing buffer.
#include "gui/drawing.h"

#include "gui/mouse.h"
#include "platform/graphics.h"

// Draws the fills, outlines, bevels and text the widgets are made of. The boxes fill through
// SolidFill and take their raised or sunken look from BevelEdges. Box, Rectangle and BorderBox
// hide the pointer while they draw; writetext, box, SolidFill and the bevels do not, so their
// caller has to hide it if it may lie over the spot. A ScreenView object brackets a widget's
// drawing with known screen settings.
unsigned char* GetPutArea;
unsigned GetPutSize;

ScreenView::ScreenView() {
  // All three settings are read before the first one changes, since the destructor gives back what
  // was saved here. Colour, fill and current position are not among them.
  getviewsettings(&view_);
  gettextsettings(&text_);
  getlinesettings(&line_);
  setviewport(0, 0, getmaxx(), getmaxy(), 1);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  settextjustify(LEFT_TEXT, TOP_TEXT);
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
}

ScreenView::~ScreenView() {
  setviewport(view_.left, view_.top, view_.right, view_.bottom, view_.clip);
  settextstyle(text_.font, text_.direction, text_.charsize);
  settextjustify(text_.horiz, text_.vert);
  setlinestyle(line_.linestyle, line_.upattern, line_.thickness);
}

void writetext(int X, int Y, const char* Text, int Color) {
  setcolor(Color);
  outtextxy(X, Y + 4, Text);
}

void SolidFill(int Left, int Top, int Right, int Bottom, int Color) {
  setfillstyle(SOLID_FILL, Color);
  bar(Left, Top, Right, Bottom);
}

void box(int Left, int Top, int Right, int Bottom) {
  SolidFill(Left, Top, Right, Bottom, getcolor());
}

void Box(int Left, int Top, int Right, int Bottom, int Color) {
  mHide();
  SolidFill(Left, Top, Right, Bottom, Color);
  mShow();
}

void Rectangle(int Left, int Top, int Right, int Bottom, int Color) {
  mHide();
  setcolor(Color);
  line(Left, Top, Right, Top);
  line(Left, Top, Left, Bottom);
  line(Left, Bottom, Right, Bottom);
  line(Right, Top, Right, Bottom);
  mShow();
}

void BevelEdges(int Left, int Top, int Right, int Bottom, int light, int shade) {
  if (light >= 0) {
    setcolor(light);
    line(Left, Top, Right, Top);
    line(Left, Top, Left, Bottom);
  }
  if (shade >= 0) {
    setcolor(shade);
    line(Left + 1, Bottom, Right, Bottom);
    line(Right, Top, Right, Bottom);
  }
}

void BevelInner(int Left, int Top, int Right, int Bottom, int light, int shade) {
  BevelEdges(Left + 1, Top + 1, Right - 1, Bottom - 1, light, shade);
}

// A Sign of 0 or more puts white on the top and left, which looks raised; a negative one swaps the
// two colours, which looks sunken.
void BorderBox(int Left, int Top, int Right, int Bottom, int Color, int, int Sign) {
  mHide();
  SolidFill(Left, Top, Right, Bottom, Color);
  if (Sign >= 0)
    BevelEdges(Left, Top, Right, Bottom, WHITE, LIGHTGRAY);
  else
    BevelEdges(Left, Top, Right, Bottom, LIGHTGRAY, WHITE);
  mShow();
}

void BorderBox(int Left, int Top, int Right, int Bottom, int Color) {
  BorderBox(Left, Top, Right, Bottom, Color, Color, 1);
}
