// JHF parsing. A record is a 5-column glyph number, a 3-column count of coordinate pairs (the
// edges pair included) and the pairs, each two characters offset from 'R'; " R" lifts the pen.
// Long records wrap onto further lines at any column, so line ends inside a record are skipped.
#include "platform/hershey.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
constexpr size_t kMaxFileBytes = 1 << 20;
constexpr size_t kMaxGlyphs = 4096;

// Empties the font so that a caller never sees the glyphs parsed before the error; error may be
// null.
bool Fail(HersheyFont* font, std::string* error, int line, const std::string& why) {
  *font = HersheyFont{};
  if (error) *error = "line " + std::to_string(line) + ": " + why;
  return false;
}

// Reads a right-aligned decimal field of `width` columns; -1 if it is not one.
int Field(const char* p, int width) {
  // Blanks may only precede the digits: "  12" gives 12, while "1 2 ", "12  " and an all-blank
  // field give -1. The caller must make sure that width characters are there.
  int v = 0;
  bool digits = false;
  for (int i = 0; i < width; ++i) {
    if (p[i] >= '0' && p[i] <= '9') {
      v = v * 10 + (p[i] - '0');
      digits = true;
    } else if (p[i] != ' ' || digits) {
      return -1;
    }
  }
  return digits ? v : -1;
}
}  // namespace

bool HersheyParse(const char* text, size_t size, HersheyFont* font, std::string* error) {
  font->glyphs.clear();
  size_t at = 0;
  int line = 1;
  while (at < size) {
    if (text[at] == '\n' || text[at] == '\r') {
      // Only '\n' counts, so a CR LF pair advances the line number once.
      if (text[at] == '\n') ++line;
      ++at;
      continue;
    }
    // Kept because a wrapped record moves line on: a truncated record is reported where it began,
    // a bad character where it stands.
    const int recordLine = line;
    if (size - at < 8) return Fail(font, error, recordLine, "record header truncated");
    if (Field(text + at, 5) < 0) return Fail(font, error, recordLine, "bad glyph number");
    const int pairs = Field(text + at + 5, 3);
    if (pairs < 1) return Fail(font, error, recordLine, "bad coordinate count");
    at += 8;
    if (font->glyphs.size() >= kMaxGlyphs) return Fail(font, error, recordLine, "too many glyphs");

    HersheyGlyph glyph;
    bool penUp = true;
    for (int i = 0; i < pairs; ++i) {
      char c[2];
      for (char& ch : c) {
        // Skipped before each character rather than each pair, since a wrap may split a pair.
        while (at < size && (text[at] == '\n' || text[at] == '\r')) {
          if (text[at] == '\n') ++line;
          ++at;
        }
        if (at >= size) return Fail(font, error, recordLine, "coordinates truncated");
        ch = text[at++];
        if (ch < ' ' || ch > '~') return Fail(font, error, line, "bad coordinate character");
      }
      if (i == 0) {
        // The first pair holds the edges: "MW" gives -5 and 5, an advance of 10.
        glyph.left = c[0] - 'R';
        glyph.right = c[1] - 'R';
      } else if (c[0] == ' ' && c[1] == 'R') {
        penUp = true;
      } else {
        // A stroke is opened only when a point arrives, so repeated or trailing pen lifts leave no
        // empty strokes, which GraphicsLoadFonts relies on.
        if (penUp) glyph.strokes.emplace_back();
        penUp = false;
        glyph.strokes.back().push_back({c[0] - 'R', c[1] - 'R'});
      }
    }
    while (at < size && (text[at] == ' ' || text[at] == '\t')) ++at;
    // Catches a count that is too small, whose leftover pairs would otherwise be read as the next
    // record's header.
    if (at < size && text[at] != '\n' && text[at] != '\r') {
      return Fail(font, error, line, "text after the coordinates");
    }
    font->glyphs.push_back(std::move(glyph));
  }
  if (font->glyphs.empty()) return Fail(font, error, line, "no glyphs");
  return true;
}

bool HersheyLoad(const std::string& path, HersheyFont* font, std::string* error) {
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) {
    *font = HersheyFont{};
    if (error) *error = strerror(errno);
    return false;
  }
  std::string text;
  char chunk[16384];
  size_t n;
  while ((n = fread(chunk, 1, sizeof chunk, f)) > 0) {
    // Tested before appending, so the text in memory never exceeds the limit.
    if (text.size() + n > kMaxFileBytes) {
      fclose(f);
      *font = HersheyFont{};
      if (error) *error = "larger than a font file can be";
      return false;
    }
    text.append(chunk, n);
  }
  // A zero from fread means end of file or an error; ferror tells them apart and must be asked
  // before fclose ends the stream.
  const bool readError = ferror(f);
  fclose(f);
  if (readError) {
    *font = HersheyFont{};
    if (error) *error = "read error";
    return false;
  }
  return HersheyParse(text.data(), text.size(), font, error);
}

const HersheyGlyph* HersheyGlyphOf(const HersheyFont& font, int c) {
  // 'H' is 72, so it is glyph 40. The pointer returned refers into font.glyphs and lasts only
  // while that vector is unchanged.
  const int index = c - 32;
  if (index < 0 || static_cast<size_t>(index) >= font.glyphs.size()) return nullptr;
  return &font.glyphs[index];
}
