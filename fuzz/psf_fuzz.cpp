// Fuzzes the PSF1 reader: any bytes are read or refused without touching memory outside them,
// and a font that reads has every glyph and table entry it claims.
#include <cstdint>
#include <cstdlib>

#include "platform/psf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PsfFont font;
  std::string error;
  if (!PsfParse(data, size, &font, &error)) {
    if (error.empty() || font.count != 0) abort();
    return 0;
  }
  if (font.bitmaps.size() != size_t(font.count) * font.height) abort();
  if (!font.unicode.empty() && font.unicode.size() != size_t(font.count)) abort();
  unsigned sum = 0;
  for (int g = 0; g < font.count; ++g) sum += PsfGlyph(font, g)[font.height - 1];
  if (PsfGlyph(font, font.count) != nullptr) abort();
  const int g = PsfFindUnicode(font, data[size - 1]);
  if (g < -1 || g >= font.count) abort();
  return int(sum & 0);
}
