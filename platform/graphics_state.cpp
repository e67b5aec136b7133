// Start-up, modes, palette, pages, viewports and colours of the graphics library, with its
// error codes and texts; and the inspection calls that the window and the tests read.
#include <cstring>
#include <memory>

#include "platform/graphics_internal.h"

namespace {
// The EGA's palette registers at power-on, and the VGA DAC's first 64 entries that give them
// the EGA's colours: bits 0-2 add 2/3 of blue, green, red; bits 3-5 add 1/3.
constexpr uint8_t kDefaultPalette[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

// Entry i becomes fontPath[i] in ResetState, so the order must stay that of GraphicsFontFile;
// kPackage in graphics_text.cpp is indexed by the same enum.
const char* const kDefaultFontPath[kFontFileCount] = {
    "/usr/share/consolefonts/cp865-8x8.psf.gz",
    "/usr/share/consolefonts/Uni2-VGA8.psf.gz",
    "/usr/share/consolefonts/default8x16.psf.gz",
    "/usr/share/hershey-fonts/futural.jhf",
};

struct ModeInfo {
  int maxy;
};
// Indexed by mode number, after setgraphmode has checked the range. Each value is the last row,
// not the row count: 479 means 480 rows.
constexpr ModeInfo kModes[] = {{199}, {349}, {479}};

void Defaults(GraphicsState& g);
void ResetState(GraphicsState& g);

// Runs inside the initialiser of the static in Gfx(). ResetState and Defaults therefore take the
// state as a parameter: a call to Gfx() from either would re-enter that unfinished initialisation.
std::unique_ptr<GraphicsState> NewState() {
  auto s = std::make_unique<GraphicsState>();
  ResetState(*s);
  return s;
}
}  // namespace

const char EGAVGA_driver_far[] = "EGAVGA";
const char small_font_far[] = "LITT";

GraphicsState& Gfx() {
  static std::unique_ptr<GraphicsState> state = NewState();
  return *state;
}

// Only the latest code is kept, and a later successful call does not clear it; it stays until
// graphresult reads it or GraphicsReset runs.
void GraphicsError(int code) {
  Gfx().result = code;
}

void GraphicsDefaults() {
  Defaults(Gfx());
}

namespace {
void Defaults(GraphicsState& g) {
  memcpy(g.palette, kDefaultPalette, sizeof g.palette);
  // Builds each entry from its six bits. Entry 20 is binary 010100: bit 2 gives red 42 and bit 4
  // gives green 21, so (42, 21, 0), the brown that palette register 6 selects. The largest sum, 42
  // + 21 = 63, just fits the DAC's 6 bits.
  for (int d = 0; d < 64; ++d) {
    g.dac[d][0] = static_cast<uint8_t>(((d >> 2) & 1) * 42 + ((d >> 5) & 1) * 21);
    g.dac[d][1] = static_cast<uint8_t>(((d >> 1) & 1) * 42 + ((d >> 4) & 1) * 21);
    g.dac[d][2] = static_cast<uint8_t>((d & 1) * 42 + ((d >> 3) & 1) * 21);
  }
  memset(g.dac + 64, 0, sizeof g.dac - 64 * 3);
  g.bkcolor = 0;
  // Reads maxy, so a caller has to set the mode's maxy before calling Defaults.
  g.view = {0, 0, kGraphicsWidth - 1, g.maxy, 1};
  g.color = 15;
  g.lineStyle = SOLID_LINE;
  g.linePattern = 0xFFFF;
  g.thickness = NORM_WIDTH;
  g.fillStyle = SOLID_FILL;
  g.fillColor = 15;
  g.cpx = g.cpy = 0;
  g.font = DEFAULT_FONT;
  g.direction = HORIZ_DIR;
  g.charSize = 1;
  g.multx = g.divx = g.multy = g.divy = 1;
  g.hjust = LEFT_TEXT;
  g.vjust = TOP_TEXT;
}

// Goes further than closegraph: it also drops the loaded fonts and puts the default font paths
// back, so a path set with GraphicsSetFontFile has to be set again afterwards.
void ResetState(GraphicsState& g) {
  memset(g.pages, 0, sizeof g.pages);
  g.initialised = false;
  g.graphMode = false;
  g.mode = VGAHI;
  g.maxy = kModes[VGAHI].maxy;
  g.result = grOk;
  g.errorDetail.clear();
  g.active = 0;
  g.font8x8 = PsfFont{};
  g.font8x16 = PsfFont{};
  g.stroked = HersheyFont{};
  g.strokedTop = g.strokedBase = 0;
  for (int i = 0; i < kFontFileCount; ++i) g.fontPath[i] = kDefaultFontPath[i];
  Defaults(g);
}
}  // namespace

void GraphicsReset() {
  ResetState(Gfx());
}

// Compares addresses, not contents: only the EGAVGA_driver_far array itself is accepted. A refusal
// is just returned and does not reach graphresult.
int registerfarbgidriver(const void* driver) {
  return driver == EGAVGA_driver_far ? int(VGA) : int(grInvalidDriver);
}

int registerfarbgifont(const void* font) {
  return font == small_font_far ? int(SMALL_FONT) : int(grInvalidFontNum);
}

void initgraph(int* graphdriver, int* graphmode, const char*) {
  GraphicsState& g = Gfx();
  // DETECT keeps this mode and ignores the incoming *graphmode; only an explicit VGA request has
  // its mode checked and used.
  int mode = VGAHI;
  if (*graphdriver == VGA) {
    if (*graphmode < VGALO || *graphmode > VGAHI) {
      *graphdriver = grInvalidMode;
      GraphicsError(grInvalidMode);
      return;
    }
    mode = *graphmode;
  } else if (*graphdriver != DETECT) {
    *graphdriver = grInvalidDriver;
    GraphicsError(grInvalidDriver);
    return;
  }
  // Fonts are read only when the library is not initialised, so a repeated initgraph costs no file
  // access, while one after closegraph reads them again. A failed load has already stored its code
  // in g.result.
  if (!g.initialised && !GraphicsLoadFonts()) {
    *graphdriver = g.result;
    return;
  }
  // Has to be set before setgraphmode, which otherwise refuses with grNoInitGraph.
  g.initialised = true;
  *graphdriver = VGA;
  *graphmode = mode;
  setgraphmode(mode);
}

void closegraph() {
  Gfx().initialised = false;
  Gfx().graphMode = false;
}

// Reading clears the code, so a second call in a row returns grOk; a caller that needs the value
// twice must keep it.
int graphresult() {
  const int r = Gfx().result;
  Gfx().result = grOk;
  return r;
}

const char* grapherrormsg(int errorcode) {
  // Static so that the returned pointer outlives the call; the next font message overwrites it.
  // The detail comes from the latest font failure, whichever call the code was obtained from.
  static std::string text;
  switch (errorcode) {
    case grOk:
      return "No error";
    case grNoInitGraph:
      return "(BGI) graphics not installed (use initgraph)";
    case grNotDetected:
      return "Graphics hardware not detected";
    case grFileNotFound:
      return "Device driver file not found";
    case grInvalidDriver:
      return "Invalid device driver file";
    case grNoLoadMem:
      return "Not enough memory to load driver";
    case grInvalidMode:
      return "Invalid graphics mode for selected driver";
    case grIOerror:
      return "Graphics I/O error";
    case grInvalidFontNum:
      return "Invalid font number";
    case grFontNotFound:
      text = "Font file not found (" + Gfx().errorDetail + ")";
      return text.c_str();
    case grInvalidFont:
      text = "Invalid font file (" + Gfx().errorDetail + ")";
      return text.c_str();
    case grError:
      return "Graphics error";
    default:
      return "Graphics error (unknown code)";
  }
}

void setgraphmode(int mode) {
  GraphicsState& g = Gfx();
  if (!g.initialised) return GraphicsError(grNoInitGraph);
  if (mode < VGALO || mode > VGAHI) return GraphicsError(grInvalidMode);
  g.mode = mode;
  g.maxy = kModes[mode].maxy;
  g.graphMode = true;
  g.active = 0;
  // Clears both pages, even when the mode asked for is the current one.
  memset(g.pages, 0, sizeof g.pages);
  GraphicsDefaults();
}

int getgraphmode() {
  return Gfx().mode;
}
// Leaves initialised set, so setgraphmode can return to graphics without loading the fonts again.
void restorecrtmode() {
  Gfx().graphMode = false;
}
int getmaxx() {
  return kGraphicsWidth - 1;
}
int getmaxy() {
  return Gfx().maxy;
}
int getmaxcolor() {
  return 15;
}

void getpalette(palettetype* palette) {
  palette->size = 16;
  for (int i = 0; i < 16; ++i) palette->colors[i] = static_cast<signed char>(Gfx().palette[i]);
}

// Here colornum is a DAC entry, not a drawing colour: with the default palette, colour 6 is
// changed through entry 20. Components keep their low 6 bits, so 64 becomes 0.
void setrgbpalette(int colornum, int red, int green, int blue) {
  if (colornum < 0 || colornum > 255) return GraphicsError(grError);
  uint8_t* d = Gfx().dac[colornum];
  d[0] = static_cast<uint8_t>(red & 63);
  d[1] = static_cast<uint8_t>(green & 63);
  d[2] = static_cast<uint8_t>(blue & 63);
}

void setbkcolor(int color) {
  if (color < 0 || color > 15) return GraphicsError(grError);
  Gfx().bkcolor = color;
  // Pixels of value 0 are not rewritten; their register is pointed at another DAC entry.
  // Background 6 puts 20 into register 0, and GraphicsColorRgb(0) then gives brown.
  Gfx().palette[0] = kDefaultPalette[color];
}

int getbkcolor() {
  return Gfx().bkcolor;
}

void setactivepage(int page) {
  if (page < 0 || page > 1) return GraphicsError(grError);
  Gfx().active = page;
}

void setviewport(int left, int top, int right, int bottom, int clip) {
  GraphicsState& g = Gfx();
  // The corners are inclusive, so left == right is a viewport one pixel wide. A refused call
  // leaves the old viewport and position alone.
  if (left < 0 || top < 0 || right > getmaxx() || bottom > g.maxy || left > right || top > bottom) {
    return GraphicsError(grError);
  }
  g.view = {left, top, right, bottom, clip != 0};
  g.cpx = g.cpy = 0;
}

void getviewsettings(viewporttype* viewport) {
  *viewport = Gfx().view;
}

void clearviewport() {
  const viewporttype& v = Gfx().view;
  // The extent is counted from the viewport's own corner: columns 100 to 199 are passed as 0 to
  // 99.
  GraphicsFill(0, 0, v.right - v.left, v.bottom - v.top, 0);
  Gfx().cpx = Gfx().cpy = 0;
}

void setcolor(int color) {
  Gfx().color = color & 15;
}
int getcolor() {
  return Gfx().color;
}

void getlinesettings(linesettingstype* lineinfo) {
  const GraphicsState& g = Gfx();
  *lineinfo = {g.lineStyle, g.linePattern, g.thickness};
}

void setlinestyle(int linestyle, unsigned upattern, int thickness) {
  static constexpr unsigned kPatterns[] = {0xFFFF, 0xCCCC, 0xFC78, 0xF8F8};
  if (linestyle < SOLID_LINE || linestyle > USERBIT_LINE ||
      (thickness != NORM_WIDTH && thickness != THICK_WIDTH)) {
    return GraphicsError(grError);
  }
  GraphicsState& g = Gfx();
  g.lineStyle = linestyle;
  // The table has no entry for USERBIT_LINE, so that style must be picked out before the lookup.
  // For the other styles upattern is ignored.
  g.linePattern = linestyle == USERBIT_LINE ? (upattern & 0xFFFF) : kPatterns[linestyle];
  g.thickness = thickness;
}

void setfillstyle(int pattern, int color) {
  if (pattern != EMPTY_FILL && pattern != SOLID_FILL) return GraphicsError(grError);
  Gfx().fillStyle = pattern;
  Gfx().fillColor = color & 15;
}

void moveto(int x, int y) {
  Gfx().cpx = x;
  Gfx().cpy = y;
}
int getx() {
  return Gfx().cpx;
}
int gety() {
  return Gfx().cpy;
}

// Takes effect when initgraph next loads fonts; those already loaded stay in use until then.
void GraphicsSetFontFile(GraphicsFontFile which, const std::string& path) {
  Gfx().fontPath[which] = path;
}
const std::string& GraphicsFontPath(GraphicsFontFile which) {
  return Gfx().fontPath[which];
}
bool GraphicsInitialised() {
  return Gfx().initialised;
}
bool GraphicsInGraphMode() {
  return Gfx().graphMode;
}
int GraphicsActivePage() {
  return Gfx().active;
}

int GraphicsPixel(int page, int x, int y) {
  // Rows are limited by the current mode, so row 200 gives -1 in VGALO. Coordinates count from the
  // page's corner, not the viewport's.
  if (page < 0 || page > 1 || x < 0 || x >= kGraphicsWidth || y < 0 || y > Gfx().maxy) return -1;
  return Gfx().pages[page][y][x];
}

const uint8_t* GraphicsPageData(int page) {
  return &Gfx().pages[page & 1][0][0];
}

GraphicsRgb6 GraphicsColorRgb(int color) {
  // Two lookups: the colour selects a palette register, whose value selects the DAC entry. By
  // default 6 leads to 20 and then to (42, 21, 0).
  const uint8_t* d = Gfx().dac[Gfx().palette[color & 15]];
  return {d[0], d[1], d[2]};
}

const PsfFont* GraphicsConsoleFont() {
  return Gfx().initialised ? &Gfx().font8x16 : nullptr;
}
const PsfFont* GraphicsBitmapFont() {
  return Gfx().initialised ? &Gfx().font8x8 : nullptr;
}
