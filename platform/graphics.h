// The graphics library the GUI draws with, under the BGI's names and with its results: a
// 640x480 framebuffer of 16 colour indices in memory (two pages), viewports, lines, bars,
// ellipses, the 8x8 bitmap font and a small stroked font, images copied between pages.
// Nothing here needs a display; the window (later) shows page 0 through the palette.
//
// Coordinates are relative to the current viewport; with clipping on nothing lands outside it,
// with clipping off nothing lands outside the screen. Rectangles are inclusive of both corners.
// The palette is two-level as on a VGA: colour index -> palette register (a DAC number, what
// getpalette reports) -> 6-bit red, green and blue in the DAC (what setrgbpalette sets).
#pragma once
#include <cstdint>
#include <string>

#include "platform/psf.h"

// Drivers, modes and results.
enum { DETECT = 0, EGA = 3, VGA = 9 };
enum { VGALO = 0, VGAMED = 1, VGAHI = 2 };
enum {
  grOk = 0,
  grNoInitGraph = -1,
  grNotDetected = -2,
  grFileNotFound = -3,
  grInvalidDriver = -4,
  grNoLoadMem = -5,
  grFontNotFound = -8,
  grInvalidMode = -10,
  grError = -11,
  grIOerror = -12,
  grInvalidFont = -13,
  grInvalidFontNum = -14,
};
enum {
  BLACK,
  BLUE,
  GREEN,
  CYAN,
  RED,
  MAGENTA,
  BROWN,
  LIGHTGRAY,
  DARKGRAY,
  LIGHTBLUE,
  LIGHTGREEN,
  LIGHTCYAN,
  LIGHTRED,
  LIGHTMAGENTA,
  YELLOW,
  WHITE,
};
enum { SOLID_LINE = 0, DOTTED_LINE = 1, CENTER_LINE = 2, DASHED_LINE = 3, USERBIT_LINE = 4 };
enum { NORM_WIDTH = 1, THICK_WIDTH = 3 };
enum { EMPTY_FILL = 0, SOLID_FILL = 1 };
enum { DEFAULT_FONT = 0, SMALL_FONT = 2 };
enum { HORIZ_DIR = 0, VERT_DIR = 1 };
enum { USER_CHAR_SIZE = 0 };
enum { LEFT_TEXT = 0, CENTER_TEXT = 1, RIGHT_TEXT = 2 };
enum { BOTTOM_TEXT = 0, TOP_TEXT = 2 };  // CENTER_TEXT serves both directions
enum { COPY_PUT = 0, XOR_PUT = 1, OR_PUT = 2, AND_PUT = 3, NOT_PUT = 4 };

struct palettetype {
  unsigned char size;
  signed char colors[16];
};
struct viewporttype {
  int left, top, right, bottom;
  int clip;
};

// Start-up and modes. The driver and the stroked font are built in; registering them only
// returns their numbers. initgraph reads the fonts (see GraphicsSetFontFile); a missing or
// damaged file leaves graphresult non-zero and grapherrormsg naming the file and its package.
extern const char EGAVGA_driver_far[];
extern const char small_font_far[];
int registerfarbgidriver(const void* driver);
int registerfarbgifont(const void* font);
void initgraph(int* graphdriver, int* graphmode, const char* pathtodriver);
void closegraph();
int graphresult();  // the last error, then grOk again
const char* grapherrormsg(int errorcode);
void setgraphmode(int mode);  // clears both pages and restores every default
int getgraphmode();
void restorecrtmode();
int getmaxx();
int getmaxy();  // 479 in VGAHI, 349 in VGAMED, 199 in VGALO
int getmaxcolor();

// Palette and pages.
void getpalette(palettetype* palette);
void setrgbpalette(int colornum, int red, int green, int blue);  // colornum: a DAC number
void setbkcolor(int color);  // palette register 0 takes the default register of `color`
int getbkcolor();
void setactivepage(int page);  // 0 (shown) or 1 (hidden)

// Viewports.
void setviewport(int left, int top, int right, int bottom, int clip);
void getviewsettings(viewporttype* viewport);
void clearviewport();  // fills with the background (index 0); current position to (0, 0)

// Drawing.
void setcolor(int color);
int getcolor();
void setlinestyle(int linestyle, unsigned upattern, int thickness);
struct linesettingstype {
  int linestyle;
  unsigned upattern;
  int thickness;
};
void getlinesettings(linesettingstype* lineinfo);
void setfillstyle(int pattern, int color);  // EMPTY_FILL fills with the background
void moveto(int x, int y);
int getx();
int gety();
void line(int x1, int y1, int x2, int y2);
void rectangle(int left, int top, int right, int bottom);
void bar(int left, int top, int right, int bottom);  // filled, no outline
// With depth 0 and no top a plain bar; otherwise also the outlined front, side and top.
void bar3d(int left, int top, int right, int bottom, int depth, int topflag);
// Angles in degrees, counter-clockwise from 3 o'clock; 0 to 360 is the whole ellipse.
void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius);
void fillellipse(int x, int y, int xradius, int yradius);  // filled, outlined in the colour
void putpixel(int x, int y, int color);
unsigned getpixel(int x, int y);  // from the active page; 0 outside the screen

// Text. Font 0 is the 8x8 bitmap font (size n draws n x n pixels per dot, size 0 as 1); font 2
// the stroked font, size 0 scaled by setusercharsize. Text is drawn in the colour, one pixel wide.
// The text box (textwidth x textheight) is placed by the justification: its left column at x,
// centred on x, or its right column at x; its top row at y, centred on y, or its bottom row at y.
// Stroked descenders reach below the box.
void settextstyle(int font, int direction, int charsize);
void setusercharsize(int multx, int divx, int multy, int divy);
void settextjustify(int horiz, int vert);
struct textsettingstype {
  int font, direction, charsize, horiz, vert;
};
void gettextsettings(textsettingstype* texttypeinfo);
void outtext(const char* text);  // advances the position by textwidth when left-justified
void outtextxy(int x, int y, const char* text);
int textwidth(const char* text);
int textheight(const char* text);

// Images: a 4-byte header (width, height as little-endian 16-bit) and the pixels row by row.
unsigned imagesize(int left, int top, int right, int bottom);
void getimage(int left, int top, int right, int bottom, void* bitmap);
void putimage(int left, int top, const void* bitmap, int op);

// Outside the BGI: for the window, the tests and the screenshots.
enum GraphicsFontFile {
  kFontFile8x8,      // font 0: the IBM 8x8 set
  kFontFile8x8Fill,  // where font 0 takes the three glyphs the IBM set has and code page 865 lacks
  kFontFile8x16,     // the console font of the graphics terminal
  kFontFileStroked,  // font 2
  kFontFileCount,
};
void GraphicsReset();  // every start value, both pages cleared, fonts forgotten, paths restored
void GraphicsSetFontFile(GraphicsFontFile which, const std::string& path);
const std::string& GraphicsFontPath(GraphicsFontFile which);
bool GraphicsInitialised();  // initgraph succeeded
bool GraphicsInGraphMode();  // false after restorecrtmode until setgraphmode
int GraphicsActivePage();
int GraphicsPixel(int page, int x, int y);  // absolute screen coordinates; -1 outside
const uint8_t* GraphicsPageData(int page);  // 640 bytes a row, getmaxy() + 1 rows used
struct GraphicsRgb6 {
  uint8_t r, g, b;  // 0..63
};
GraphicsRgb6 GraphicsColorRgb(int color);  // what index `color` shows as now
const PsfFont* GraphicsConsoleFont();      // the 8x16 font after initgraph, else nullptr
const PsfFont* GraphicsBitmapFont();       // font 0's glyphs after initgraph, else nullptr
// Writes the page as an 8-bit palette PNG of the 16 colours (replacing `path` only when whole).
bool GraphicsSavePng(int page, const std::string& path, std::string* error);
