// Reading a PNG through libpng.
#include "support/png_read.h"

#include <cstdio>

// ReadPng loads a whole picture with libpng and copies out its header values, palette and pixels.
// SameIndices reads two pictures through it and compares size, then pixels, then palette, stopping
// at the first kind of difference. No transform is asked for, so an 8-bit palette picture yields
// its raw indices.
bool ReadPng(const std::string& path, Png* out) {
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back here with a nonzero value, so this branch cleans up
  // for every failure below it.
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
  // Without a palette chunk the call returns 0 and the palette stays empty.
  if (png_get_PLTE(png, info, &pal, &n)) out->palette.assign(pal, pal + n);
  // The rows belong to libpng's structures, so they are copied before those are destroyed.
  png_bytepp rows = png_get_rows(png, info);
  for (int y = 0; y < out->height; ++y)
    out->pixels.insert(out->pixels.end(), rows[y], rows[y] + out->width);
  png_destroy_read_struct(&png, &info, nullptr);
  fclose(f);
  return true;
}

testing::AssertionResult SameIndices(const std::string& golden, const std::string& shot) {
  Png want, got;
  if (!ReadPng(golden, &want)) return testing::AssertionFailure() << "no fixture " << golden;
  if (!ReadPng(shot, &got)) return testing::AssertionFailure() << "unreadable " << shot;
  if (want.width != got.width || want.height != got.height)
    return testing::AssertionFailure() << "size differs";
  // first is set only while differ is still 0. An index of 645 in a picture 640 wide is reported
  // as (5, 1).
  size_t differ = 0, first = 0;
  for (size_t i = 0; i < want.pixels.size(); ++i)
    if (want.pixels[i] != got.pixels[i] && differ++ == 0) first = i;
  if (differ)
    return testing::AssertionFailure() << differ << " pixels differ, the first at ("
                                       << first % got.width << ", " << first / got.width << ")";
  for (size_t i = 0; i < want.palette.size() && i < got.palette.size(); ++i)
    if (want.palette[i].red != got.palette[i].red ||
        want.palette[i].green != got.palette[i].green ||
        want.palette[i].blue != got.palette[i].blue)
      return testing::AssertionFailure() << "palette entry " << i << " differs";
  return testing::AssertionSuccess();
}
