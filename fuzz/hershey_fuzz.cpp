// Fuzzes the Hershey JHF reader: any text is read or refused with a reason, and every point of
// a font that reads lies within the range one coordinate character can give.
#include <cstdint>
#include <cstdlib>

#include "platform/hershey.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  HersheyFont font;
  std::string error;
  if (!HersheyParse(reinterpret_cast<const char*>(data), size, &font, &error)) {
    if (error.empty() || !font.glyphs.empty()) abort();
    return 0;
  }
  for (size_t i = 0; i < font.glyphs.size(); ++i) {
    const HersheyGlyph* g = HersheyGlyphOf(font, int(i) + 32);
    if (g != &font.glyphs[i]) abort();
    for (const auto& stroke : g->strokes) {
      if (stroke.empty()) abort();
      for (const HersheyPoint& p : stroke) {
        if (p.x < ' ' - 'R' || p.x > '~' - 'R' || p.y < ' ' - 'R' || p.y > '~' - 'R') abort();
      }
    }
  }
  return 0;
}
