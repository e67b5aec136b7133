// Text of the graphics library: font 0 from the console's IBM 8x8 glyphs, font 2 from the
// Hershey "futura light" strokes, both read from their Debian packages by initgraph. The stroked
// font is scaled to a third of the Hershey units at 1:1, so that a capital covers 8 rows.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/cp437.h"
#include "platform/graphics_internal.h"

namespace {
const char* const kPackage[kFontFileCount] = {"console-data", "console-setup-linux", "console-data",
                                              "hershey-fonts-data"};
constexpr int kStrokedDiv = 3;  // Hershey units per pixel at 1:1
// The glyphs the IBM 8x8 set has where code page 865 puts others: cent, yen, right guillemets.
constexpr uint8_t kIbmOnly[] = {0x9B, 0x9D, 0xAF};

// Records the failure for graphresult and grapherrormsg, and returns false so that a loader can
// return the call itself. When stat cannot reach the file, the system's reason replaces the
// caller's.
bool FontFail(GraphicsFontFile which, const std::string& why) {
  GraphicsState& g = Gfx();
  struct stat st;
  const bool missing = stat(g.fontPath[which].c_str(), &st) != 0;
  g.errorDetail = g.fontPath[which] + ": " + (missing ? strerror(errno) : why) + "; " +
                  (missing ? "install" : "reinstall") + " the Debian package " + kPackage[which];
  GraphicsError(missing ? grFontNotFound : grInvalidFont);
  return false;
}

bool LoadPsf(GraphicsFontFile which, int height, PsfFont* font) {
  std::string why;
  if (!PsfLoad(Gfx().fontPath[which], font, &why)) return FontFail(which, why);
  // DrawBitmap reads 8 rows from each glyph and GraphicsLoadFonts copies 8 bytes per glyph, so an
  // 8x8 font of another height must not get through.
  if (font->height != height) {
    return FontFail(which, "glyphs " + std::to_string(font->height) + " rows high, not " +
                               std::to_string(height));
  }
  return true;
}

// Multiplier and divisor from font units (or font-0 dots) to pixels, across and down.
struct Scale {
  long long mx, dx, my, dy;
};

// Drawing and measuring both take their scale from here, so they stay in step. Font 0 uses whole
// multiples, with size 0 drawn as 1. For the stroked font size 4 is 1:1: 4 / 12 is a third of a
// pixel per unit.
Scale CurrentScale() {
  const GraphicsState& g = Gfx();
  if (g.font == DEFAULT_FONT) {
    const int n = std::max(1, g.charSize);
    return {n, 1, n, 1};
  }
  if (g.charSize == USER_CHAR_SIZE) {
    // The 1LL widens the product before it is formed, so large divisors do not overflow an int.
    return {g.multx, 1LL * g.divx * kStrokedDiv, g.multy, 1LL * g.divy * kStrokedDiv};
  }
  return {g.charSize, 4LL * kStrokedDiv, g.charSize, 4LL * kStrokedDiv};
}

// a / b rounded to nearest, halves up, for b > 0.
long long RoundDiv(long long a, long long b) {
  // Computes floor((2a + b) / 2b). C++ division truncates towards zero, so a negative n needs its
  // own branch: 5 / 2 gives 3 and -5 / 2 gives -2. Negative values arise from points above the
  // capitals' top or left of a glyph's edge.
  const long long n = 2 * a + b, d = 2 * b;
  return n >= 0 ? n / d : -((-n + d - 1) / d);
}

long long StrokedUnits(const char* text) {
  long long units = 0;
  // Bytes are read as unsigned so that codes from 0x80 up do not turn into negative indexes. A
  // character without a glyph adds no width, just as DrawStroked does not move its pen for it.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    if (const HersheyGlyph* gl = HersheyGlyphOf(Gfx().stroked, *p)) units += gl->right - gl->left;
  }
  return units;
}

void DrawBitmap(int bx, int by, const char* text) {
  const GraphicsState& g = Gfx();
  const int n = std::max(1, g.charSize);
  int x = bx;
  // The step to the next cell is in the loop header, so a character without a glyph still leaves a
  // blank cell, as textwidth counts it.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p, x += 8 * n) {
    const uint8_t* rows = PsfGlyph(g.font8x8, *p);
    if (!rows) continue;
    for (int r = 0; r < 8; ++r) {
      for (int b = 0; b < 8; ++b) {
        if (rows[r] & (0x80 >> b)) {
          // Each set dot becomes an n by n square with inclusive corners: at n = 2, dot 3 covers
          // columns x + 6 and x + 7.
          GraphicsFill(x + b * n, by + r * n, x + b * n + n - 1, by + r * n + n - 1, g.color);
        }
      }
    }
  }
}

void DrawStroked(int bx, int by, const char* text) {
  const GraphicsState& g = Gfx();
  const Scale s = CurrentScale();
  // Kept in font units and scaled only per point, so rounding errors do not add up along the text.
  long long pen = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    const HersheyGlyph* gl = HersheyGlyphOf(g.stroked, *p);
    if (!gl) continue;
    for (const auto& stroke : gl->strokes) {
      int lastX = 0, lastY = 0;
      for (size_t i = 0; i < stroke.size(); ++i) {
        const int x = bx + int(RoundDiv((pen + stroke[i].x - gl->left) * s.mx, s.dx));
        // Measured from the top of the capitals, so by is their first row and descenders fall
        // below the base line.
        const int y = by + int(RoundDiv((0LL + stroke[i].y - g.strokedTop) * s.my, s.dy));
        if (i == 0) {
          // A stroke of one point has no segment to draw, so it is plotted as a dot.
          if (stroke.size() == 1) GraphicsPlot(x, y, g.color);
        } else {
          GraphicsLine(lastX, lastY, x, y, g.color, 0xFFFF, NORM_WIDTH);
        }
        lastX = x, lastY = y;
      }
    }
    pen += gl->right - gl->left;
  }
}
}  // namespace

bool GraphicsLoadFonts() {
  GraphicsState& g = Gfx();
  // Everything is loaded into locals and moved into the state after the last check, so a failure
  // leaves the previous fonts and stroke metrics untouched.
  PsfFont font8x8, fill, font8x16;
  HersheyFont stroked;
  if (!LoadPsf(kFontFile8x8, 8, &font8x8) || !LoadPsf(kFontFile8x8Fill, 8, &fill) ||
      !LoadPsf(kFontFile8x16, 16, &font8x16)) {
    return false;
  }
  for (uint8_t code : kIbmOnly) {
    const int from = PsfFindUnicode(fill, Cp437ToUnicode(code));
    if (from < 0) return FontFail(kFontFile8x8Fill, "no glyph for the PC character set");
    // Overwrites the glyph in place at 8 bytes per code: 0x9B is 155, so its rows start at byte
    // 1240.
    memcpy(font8x8.bitmaps.data() + code * 8, PsfGlyph(fill, from), 8);
  }
  std::string why;
  if (!HersheyLoad(g.fontPath[kFontFileStroked], &stroked, &why)) {
    return FontFail(kFontFileStroked, why);
  }
  const HersheyGlyph* h = HersheyGlyphOf(stroked, 'H');
  // The characters 32 to 126 make 95 glyphs. The test for empty strokes also protects the
  // strokes[0][0] read below; a stroke from HersheyParse has at least one point.
  if (!h || h->strokes.empty() || stroked.glyphs.size() < 95) {
    return FontFail(kFontFileStroked, "not a font of the ASCII characters");
  }
  int top = h->strokes[0][0].y, base = top;
  for (const auto& stroke : h->strokes) {
    for (const HersheyPoint& pt : stroke) top = std::min(top, pt.y), base = std::max(base, pt.y);
  }
  if (base <= top) return FontFail(kFontFileStroked, "a flat capital H");
  g.strokedTop = top, g.strokedBase = base;
  g.font8x8 = std::move(font8x8);
  g.font8x16 = std::move(font8x16);
  g.stroked = std::move(stroked);
  return true;
}

void settextstyle(int font, int direction, int charsize) {
  GraphicsState& g = Gfx();
  if (font != DEFAULT_FONT && font != SMALL_FONT) return GraphicsError(grInvalidFontNum);
  // Only horizontal text is drawn; upright text would need rotated glyphs.
  if (direction != HORIZ_DIR || charsize < 0) GraphicsError(grError);
  g.font = font;
  // An oversized charsize is cut to 10 without an error. A negative one is reported and becomes 0,
  // and the font chosen still takes effect.
  g.charSize = std::clamp(charsize, 0, 10);
}

void setusercharsize(int multx, int divx, int multy, int divy) {
  // Zero or negative divisors must not be stored, as textwidth divides by them and RoundDiv needs
  // b > 0. The factors matter only while charSize is USER_CHAR_SIZE.
  if (multx <= 0 || divx <= 0 || multy <= 0 || divy <= 0) return GraphicsError(grError);
  GraphicsState& g = Gfx();
  g.multx = multx, g.divx = divx, g.multy = multy, g.divy = divy;
}

void gettextsettings(textsettingstype* texttypeinfo) {
  const GraphicsState& g = Gfx();
  *texttypeinfo = {g.font, g.direction, g.charSize, g.hjust, g.vjust};
}

void settextjustify(int horiz, int vert) {
  if (horiz < LEFT_TEXT || horiz > RIGHT_TEXT || vert < BOTTOM_TEXT || vert > TOP_TEXT) {
    return GraphicsError(grError);
  }
  Gfx().hjust = horiz;
  Gfx().vjust = vert;
}

int textwidth(const char* text) {
  const Scale s = CurrentScale();
  if (Gfx().font == DEFAULT_FONT) return int(8 * s.mx * (long long)strlen(text));
  return int(StrokedUnits(text) * s.mx / s.dx);
}

// The text itself does not matter. For an H 21 units high at size 4, 21 * 4 / 12 = 7, plus one
// makes 8 rows.
int textheight(const char*) {
  const Scale s = CurrentScale();
  if (Gfx().font == DEFAULT_FONT) return int(8 * s.my);
  // The rows a capital covers, its top and base line included.
  return int((Gfx().strokedBase - Gfx().strokedTop) * s.my / s.dy) + 1;
}

void outtextxy(int x, int y, const char* text) {
  const GraphicsState& g = Gfx();
  if (!g.initialised) return GraphicsError(grNoInitGraph);
  const int w = textwidth(text), h = textheight(text);
  // Right-justified text ends on x itself: with w = 8 and x = 100 it covers columns 93 to 100.
  const int bx = g.hjust == LEFT_TEXT ? x : g.hjust == CENTER_TEXT ? x - w / 2 : x - w + 1;
  const int by = g.vjust == TOP_TEXT ? y : g.vjust == CENTER_TEXT ? y - h / 2 : y - h + 1;
  if (g.font == DEFAULT_FONT) {
    DrawBitmap(bx, by, text);
  } else {
    DrawStroked(bx, by, text);
  }
}

void outtext(const char* text) {
  GraphicsState& g = Gfx();
  outtextxy(g.cpx, g.cpy, text);
  // Only left-justified text moves the position, so successive calls continue the same row; cpy
  // never changes here.
  if (g.hjust == LEFT_TEXT) g.cpx += textwidth(text);
}
