// Screenshots: a page written as an 8-bit palette PNG whose 16 entries are the colours the
// indices show now, so the file holds the exact indices (for golden images) and looks right.
// Written to a temporary file beside the target and renamed over it when complete.
#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/graphics_internal.h"

namespace {
uint8_t To8Bit(uint8_t v6) {
  return uint8_t((v6 << 2) | (v6 >> 4));
}

bool Write(FILE* f, int page, std::string* error) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return *error = "out of memory", false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    *error = "PNG encoding failed";
    return false;
  }
  png_init_io(png, f);
  const int rows = getmaxy() + 1;
  png_set_IHDR(png, info, kGraphicsWidth, rows, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    const GraphicsRgb6 c = GraphicsColorRgb(i);
    palette[i] = {To8Bit(c.r), To8Bit(c.g), To8Bit(c.b)};
  }
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  const uint8_t* data = GraphicsPageData(page);
  for (int y = 0; y < rows; ++y) {
    png_write_row(png, const_cast<png_bytep>(data + y * kGraphicsWidth));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}
}  // namespace

bool GraphicsSavePng(int page, const std::string& path, std::string* error) {
  std::string ignored;
  if (!error) error = &ignored;
  if (page < 0 || page > 1) return *error = "no such page", false;
  const std::string tmp = path + ".tmp";
  FILE* f = fopen(tmp.c_str(), "wb");
  if (!f) return *error = tmp + ": " + strerror(errno), false;
  bool ok = Write(f, page, error);
  if (fflush(f) != 0 || ferror(f)) ok = ok ? (*error = tmp + ": " + strerror(errno), false) : false;
  if (fclose(f) != 0 && ok) ok = (*error = tmp + ": " + strerror(errno), false);
  if (ok && rename(tmp.c_str(), path.c_str()) != 0) {
    ok = (*error = path + ": " + strerror(errno), false);
  }
  if (!ok) remove(tmp.c_str());
  return ok;
}
