// Reading a PNG through libpng.
#include "support/png_read.h"

#include <cstdio>

bool ReadPng(const std::string& path, Png* out) {
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  out->width = int(png_get_image_width(png, info));
  out->height = int(png_get_image_height(png, info));
  out->colorType = png_get_color_type(png, info);
  out->depth = png_get_bit_depth(png, info);
  png_colorp pal;
  int n = 0;
  if (png_get_PLTE(png, info, &pal, &n)) out->palette.assign(pal, pal + n);
  png_bytepp rows = png_get_rows(png, info);
  for (int y = 0; y < out->height; ++y)
    out->pixels.insert(out->pixels.end(), rows[y], rows[y] + out->width);
  png_destroy_read_struct(&png, &info, nullptr);
  fclose(f);
  return true;
}
