// Hershey vector fonts in the JHF text form (hershey-fonts-data): per glyph its left and right
// edges and its strokes, in font units with y growing downwards. For the ASCII fonts the n-th
// glyph of the file draws character 32 + n.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

struct HersheyPoint {
  int x, y;
};

struct HersheyGlyph {
  int left = 0, right = 0;                         // the advance is right - left
  std::vector<std::vector<HersheyPoint>> strokes;  // each a polyline drawn with the pen down
};

struct HersheyFont {
  std::vector<HersheyGlyph> glyphs;
};

// Fills *font from the text of a JHF file; on failure says why (with the line) in *error.
bool HersheyParse(const char* text, size_t size, HersheyFont* font, std::string* error);
// Reads a JHF file (at most 1 MiB).
bool HersheyLoad(const std::string& path, HersheyFont* font, std::string* error);
// The glyph for character c of an ASCII font, or nullptr when the font has none.
const HersheyGlyph* HersheyGlyphOf(const HersheyFont& font, int c);
