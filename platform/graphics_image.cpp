// Images of the graphics library: getimage copies a rectangle of the active page into a
// buffer (width and height as little-endian 16-bit, then one byte per pixel, row by row) and
// putimage writes such a buffer back, so a copy between the pages is exact.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/graphics_internal.h"

namespace {
constexpr int kHeader = 4;

void Extent(int left, int top, int right, int bottom, int* w, int* h) {
  // Rectangles larger than the screen hold no more than the screen.
  *w = std::min(std::abs(right - left) + 1, kGraphicsWidth);
  *h = std::min(std::abs(bottom - top) + 1, kGraphicsHeight);
}
}  // namespace

unsigned imagesize(int left, int top, int right, int bottom) {
  int w, h;
  Extent(left, top, right, bottom, &w, &h);
  return unsigned(kHeader + w * h);
}

void getimage(int left, int top, int right, int bottom, void* bitmap) {
  const GraphicsState& g = Gfx();
  int w, h;
  Extent(left, top, right, bottom, &w, &h);
  uint8_t* out = static_cast<uint8_t*>(bitmap);
  out[0] = uint8_t(w), out[1] = uint8_t(w >> 8), out[2] = uint8_t(h), out[3] = uint8_t(h >> 8);
  uint8_t* px = out + kHeader;
  const int x0 = g.view.left + std::min(left, right), y0 = g.view.top + std::min(top, bottom);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int ax = x0 + x, ay = y0 + y;
      const bool inside = ax >= 0 && ax < kGraphicsWidth && ay >= 0 && ay <= g.maxy;
      *px++ = inside ? g.pages[g.active][ay][ax] : 0;
    }
  }
}

void putimage(int left, int top, const void* bitmap, int op) {
  const uint8_t* in = static_cast<const uint8_t*>(bitmap);
  const int w = in[0] | (in[1] << 8), h = in[2] | (in[3] << 8);
  const uint8_t* px = in + kHeader;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int src = px[y * w + x] & 15;
      int c = src;
      if (op != COPY_PUT) {
        const int dst = int(getpixel(left + x, top + y));
        switch (op) {
          case XOR_PUT:
            c = dst ^ src;
            break;
          case OR_PUT:
            c = dst | src;
            break;
          case AND_PUT:
            c = dst & src;
            break;
          case NOT_PUT:
            c = ~src & 15;
            break;
          default:
            c = src;
            break;
        }
      }
      GraphicsPlot(left + x, top + y, c);
    }
  }
}
