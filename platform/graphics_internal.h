// The graphics library's state, shared by its files. Invariants: every stored pixel is 0..15;
// the viewport lies inside the screen of the current mode; the fonts are loaded exactly when
// initialised is true.
#pragma once
#include <cstdint>
#include <string>

#include "platform/graphics.h"
#include "platform/hershey.h"
#include "platform/psf.h"

constexpr int kGraphicsWidth = 640;
constexpr int kGraphicsHeight = 480;

struct GraphicsState {
  uint8_t pages[2][kGraphicsHeight][kGraphicsWidth];
  bool initialised;
  bool graphMode;
  int mode;
  int maxy;
  int result;
  std::string errorDetail;  // the file and package behind the last font error
  int active;
  uint8_t palette[16];  // palette registers: DAC numbers
  uint8_t dac[256][3];
  int bkcolor;
  viewporttype view;
  int color;
  int lineStyle;
  unsigned linePattern;
  int thickness;
  int fillStyle;
  int fillColor;
  int cpx, cpy;
  int font, direction, charSize;
  int multx, divx, multy, divy;
  int hjust, vjust;
  PsfFont font8x8;
  PsfFont font8x16;
  HersheyFont stroked;
  int strokedTop, strokedBase;  // the capital H's top and base line, in font units
  std::string fontPath[kFontFileCount];
};

GraphicsState& Gfx();
// The defaults of a fresh mode (BGI's graphdefaults): palette, viewport, colours, styles, text.
void GraphicsDefaults();
void GraphicsError(int code);
// Plots one pixel at viewport coordinates, clipped.
void GraphicsPlot(int x, int y, int color);
// Fills [x1, x2] x [y1, y2] in viewport coordinates, clipped.
void GraphicsFill(int x1, int y1, int x2, int y2, int color);
// A line in the colour, style and thickness given (viewport coordinates).
void GraphicsLine(int x1, int y1, int x2, int y2, int color, unsigned pattern, int thickness);
bool GraphicsLoadFonts();
