// The widgets' drawing helpers: text, solid boxes, outlines and one-pixel bevels, and the
// off-screen buffer the gauges and readouts compose their image in. All take inclusive corners
// in screen coordinates and draw with the caller's viewport, line style and font; they leave
// the drawing colour and fill set to what they drew last.
#pragma once

#include "platform/graphics.h"

// Composing buffer for one widget image; InitGui allocates it. A widget whose image does not
// fit (or while there is none) draws straight onto the visible page.
extern unsigned char* GetPutArea;
extern unsigned GetPutSize;

// A widget draws in screen coordinates with left- and top-justified 8x8 text and solid thin
// lines, whatever its caller left (the map: a viewport on the window area, centred text; a strip
// clear: a viewport on the strip). This sets those for its scope and gives the caller's back.
class ScreenView {
 public:
  ScreenView();
  ~ScreenView();
  ScreenView(const ScreenView&) = delete;
  ScreenView& operator=(const ScreenView&) = delete;

 private:
  viewporttype view_;
  textsettingstype text_;
  linesettingstype line_;
};

void writetext(int X, int Y, const char* Text, int Color);  // drawn 4 pixels lower
void box(int Left, int Top, int Right, int Bottom);         // in the current colour
void Box(int Left, int Top, int Right, int Bottom, int Color);
void Rectangle(int Left, int Top, int Right, int Bottom, int Color);
void BorderBox(int Left, int Top, int Right, int Bottom, int Color, int BorderColor, int Sign);
void BorderBox(int Left, int Top, int Right, int Bottom, int Color);

// The bevel lines. The outer pair: the top and left edges in `light`, then the bottom edge (from
// Left + 1) and the right edge in `shade`, so the top-right corner takes the shade and the
// bottom-left the light. The inner pair is the same one pixel inside. A colour < 0 skips a side.
void BevelEdges(int Left, int Top, int Right, int Bottom, int light, int shade);
void BevelInner(int Left, int Top, int Right, int Bottom, int light, int shade);
void SolidFill(int Left, int Top, int Right, int Bottom, int Color);
