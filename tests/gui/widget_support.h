// What the widget tests share: the graphics library started in 640x480 with the GUI's text
// settings, a composing buffer, and pixel sets to compare drawings with.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "db/settings.h"
#include "gui/drawing.h"
#include "platform/graphics.h"

using PixelSet = std::set<std::pair<int, int>>;

// The pixels of `page` in colour `color` inside the inclusive rectangle.
inline PixelSet PixelsOf(int page, int color, int left, int top, int right, int bottom) {
  PixelSet out;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      if (GraphicsPixel(page, x, y) == color) out.insert({x, y});
  return out;
}

// The pixels the 8x8 font lights for `text` at (x, y), drawn on the cleared hidden page; only
// the neighbourhood of the text is looked at.
inline PixelSet TextPixels(int x, int y, const char* text) {
  const int page = GraphicsActivePage();
  const int l = x - 8, t = y - 8, r = x + 8 * int(std::strlen(text)) + 8, b = y + 16;
  setactivepage(1);
  setfillstyle(SOLID_FILL, BLACK);
  bar(l, t, r, b);
  setcolor(WHITE);
  outtextxy(x, y, text);
  PixelSet out = PixelsOf(1, WHITE, l, t, r, b);
  bar(l, t, r, b);
  setactivepage(page);
  return out;
}

class WidgetTest : public testing::Test {
 protected:
  void SetUp() override {
    GraphicsReset();
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    ASSERT_EQ(graphresult(), grOk);
    setviewport(0, 0, getmaxx(), getmaxy(), 1);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    FlickerFreeOn = 1;
    buffer.assign(2048, 0);
    GetPutArea = buffer.data();
    GetPutSize = unsigned(buffer.size());
  }
  void TearDown() override {
    GetPutArea = nullptr;
    GetPutSize = 0;
    GraphicsReset();
  }
  // Fills the visible page with a colour no widget uses, so that stray pixels show.
  void Paint(int color = LIGHTMAGENTA) {
    setactivepage(0);
    setfillstyle(SOLID_FILL, color);
    bar(0, 0, getmaxx(), getmaxy());
  }
  std::vector<unsigned char> buffer;
};
