// Start-up, palette and text of the graphics library: the modes and their bounds, the VGA's
// two-level palette, fonts read from their packages (and the error texts when they are not
// there), font 0's cells against the font file's bytes, stroked text sizes and justification.

#include <cstdio>
#include <string>
#include <vector>

#include "platform/font_file.h"
#include "platform/graphics_support.h"

namespace {
TEST_F(GraphicsTest, ModesAndTheirBounds) {
  EXPECT_EQ(getgraphmode(), VGAHI);
  EXPECT_EQ(getmaxx(), 639);
  EXPECT_EQ(getmaxy(), 479);
  EXPECT_EQ(getmaxcolor(), 15);
  EXPECT_TRUE(GraphicsInGraphMode());
  restorecrtmode();
  EXPECT_FALSE(GraphicsInGraphMode());
  setgraphmode(VGAMED);
  EXPECT_EQ(getmaxy(), 349);
  viewporttype v;
  getviewsettings(&v);
  EXPECT_EQ(v.bottom, 349);
  setgraphmode(7);
  EXPECT_EQ(graphresult(), grInvalidMode);
  EXPECT_EQ(graphresult(), grOk);  // read once, then cleared
  EXPECT_EQ(getgraphmode(), VGAMED);
  EXPECT_EQ(registerfarbgidriver(EGAVGA_driver_far), VGA);
  EXPECT_EQ(registerfarbgifont(small_font_far), SMALL_FONT);
  int driver = 4, mode = 0;
  initgraph(&driver, &mode, "");
  EXPECT_EQ(driver, grInvalidDriver);
  EXPECT_STREQ(grapherrormsg(graphresult()), "Invalid device driver file");
}

TEST_F(GraphicsTest, ModeChangeClearsBothPagesAndRestoresDefaults) {
  setactivepage(1);
  putpixel(3, 3, 5);
  setcolor(2);
  setviewport(10, 10, 20, 20, 0);
  setgraphmode(VGAHI);
  EXPECT_EQ(GraphicsPixel(1, 3, 3), 0);
  EXPECT_EQ(GraphicsActivePage(), 0);
  EXPECT_EQ(getcolor(), WHITE);
  viewporttype v;
  getviewsettings(&v);
  EXPECT_EQ((Box{v.left, v.top, v.right, v.bottom}), (Box{0, 0, 639, 479}));
}

TEST_F(GraphicsTest, PaletteIsTheEgaSetThroughTheDac) {
  palettetype pal;
  getpalette(&pal);
  EXPECT_EQ(pal.size, 16);
  const int regs[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(pal.colors[i], regs[i]);
  struct Case {
    int color, r, g, b;
  } cases[] = {{BLACK, 0, 0, 0},        {BLUE, 0, 0, 42},       {BROWN, 42, 21, 0},
               {LIGHTGRAY, 42, 42, 42}, {DARKGRAY, 21, 21, 21}, {LIGHTBLUE, 21, 21, 63},
               {YELLOW, 63, 63, 21},    {WHITE, 63, 63, 63}};
  for (const Case& c : cases) {
    const GraphicsRgb6 rgb = GraphicsColorRgb(c.color);
    EXPECT_EQ((std::vector<int>{rgb.r, rgb.g, rgb.b}), (std::vector<int>{c.r, c.g, c.b}))
        << c.color;
  }
  // The GUI's own greys and blues go to the DAC entries the palette names.
  setrgbpalette(pal.colors[DARKGRAY], 24, 24, 24);
  setrgbpalette(pal.colors[BLUE], 0, 0, 14);
  EXPECT_EQ(GraphicsColorRgb(DARKGRAY).r, 24);
  EXPECT_EQ(GraphicsColorRgb(BLUE).b, 14);
  EXPECT_EQ(GraphicsColorRgb(LIGHTBLUE).b, 63);
  setbkcolor(RED);
  EXPECT_EQ(getbkcolor(), RED);
  EXPECT_EQ(GraphicsColorRgb(BLACK).r, 42);
  setbkcolor(BLACK);
  EXPECT_EQ(GraphicsColorRgb(BLACK).r, 0);
}

TEST(GraphicsFonts, MissingOrDamagedFontNamesFileAndPackage) {
  const std::string damaged = testing::TempDir() + "damaged_font";
  FILE* f = fopen(damaged.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  fputs("not a font at all", f);
  fclose(f);
  struct Case {
    GraphicsFontFile which;
    const char* package;
  } cases[] = {{kFontFile8x8, "console-data"},
               {kFontFile8x8Fill, "console-setup-linux"},
               {kFontFile8x16, "console-data"},
               {kFontFileStroked, "hershey-fonts-data"}};
  for (const Case& c : cases) {
    for (bool missing : {true, false}) {
      GraphicsReset();
      const std::string path = missing ? "/nonexistent/font.file" : damaged;
      GraphicsSetFontFile(c.which, path);
      int driver = DETECT, mode = 0;
      initgraph(&driver, &mode, "");
      const int code = graphresult();
      EXPECT_EQ(code, missing ? grFontNotFound : grInvalidFont) << c.package;
      EXPECT_EQ(driver, code);
      EXPECT_FALSE(GraphicsInitialised());
      const std::string text = grapherrormsg(code);
      EXPECT_NE(text.find(path), std::string::npos) << text;
      EXPECT_NE(text.find(std::string("Debian package ") + c.package), std::string::npos) << text;
    }
  }
  // A font without the glyphs for the IBM set's three characters is damaged too.
  GraphicsReset();
  GraphicsSetFontFile(kFontFile8x8Fill, "/usr/share/consolefonts/cp865-8x8.psf.gz");
  int driver = DETECT, mode = 0;
  initgraph(&driver, &mode, "");
  EXPECT_EQ(graphresult(), grInvalidFont);
  GraphicsReset();
  remove(damaged.c_str());
}

// Font 0 draws each glyph's rows as the 8x8 file has them, 8 pixels per character.
TEST_F(GraphicsTest, BitmapFontCellsAreTheFileGlyphs) {
  const std::vector<uint8_t> raw = Gunzip(GraphicsFontPath(kFontFile8x8));
  ASSERT_EQ(raw.size(), 4u + 256 * 8);
  setcolor(LIGHTGREEN);
  outtextxy(16, 24, "zA");
  for (int r = 0; r < 8; ++r) {
    for (int b = 0; b < 8; ++b) {
      const bool on = raw[4 + 'A' * 8 + r] & (0x80 >> b);
      EXPECT_EQ(GraphicsPixel(0, 24 + b, 24 + r), on ? LIGHTGREEN : 0) << r << "," << b;
    }
  }
  EXPECT_EQ(textwidth("Hello"), 40);
  EXPECT_EQ(textheight("T"), 8);
  // The three places where code page 865 differs from the IBM set hold the IBM glyphs.
  const PsfFont* font = GraphicsBitmapFont();
  ASSERT_NE(font, nullptr);
  for (int c : {0x9B, 0x9D, 0xAF}) {
    EXPECT_NE(0, memcmp(PsfGlyph(*font, c), &raw[4 + c * 8], 8)) << c;
  }
  EXPECT_EQ(0, memcmp(PsfGlyph(*font, 0x9C), &raw[4 + 0x9C * 8], 8));
  // Size 2 doubles every dot.
  GraphicsReset();
  int d = DETECT, m = 0;
  initgraph(&d, &m, "");
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
  EXPECT_EQ(textwidth("Hello"), 80);
  EXPECT_EQ(textheight("T"), 16);
  outtextxy(0, 0, "A");
  for (int r = 0; r < 16; ++r) {
    for (int x = 0; x < 16; ++x) {
      const bool on = raw[4 + 'A' * 8 + r / 2] & (0x80 >> (x / 2));
      EXPECT_EQ(GraphicsPixel(0, x, r) != 0, on);
    }
  }
}

TEST_F(GraphicsTest, ConsoleFontIsLoadedWithTheLibrary) {
  const PsfFont* font = GraphicsConsoleFont();
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->height, 16);
  EXPECT_GE(font->count, 256);
  const std::vector<uint8_t> raw = Gunzip(GraphicsFontPath(kFontFile8x16));
  EXPECT_EQ(0, memcmp(PsfGlyph(*font, 0xC9), &raw[4 + 0xC9 * 16], 16));
}

// 'T' is 16 font units wide and a capital 21 high; three units make a pixel at 1:1, and the
// height counts the capital's rows, top and base line included.
TEST_F(GraphicsTest, StrokedTextSizesFollowTheUserSize) {
  settextstyle(SMALL_FONT, HORIZ_DIR, USER_CHAR_SIZE);
  struct Case {
    int mx, dx, my, dy;
    const char* text;
    int width, height;
  } cases[] = {
      {1, 1, 1, 1, "T", 5, 8},  {1, 1, 1, 1, "TT", 10, 8},   {120, 100, 120, 100, "T", 6, 9},
      {2, 1, 1, 1, "T", 10, 8}, {1, 1, 3, 1, "T", 5, 22},    {120, 65, 120, 65, "T", 9, 13},
      {1, 1, 1, 1, "", 0, 8},   {3, 1, 3, 1, "TTT", 48, 22},
  };
  for (const Case& c : cases) {
    setusercharsize(c.mx, c.dx, c.my, c.dy);
    EXPECT_EQ(textwidth(c.text), c.width) << c.mx << "/" << c.dx << " " << c.text;
    EXPECT_EQ(textheight(c.text), c.height) << c.my << "/" << c.dy;
  }
  setusercharsize(1, 0, 1, 1);
  EXPECT_EQ(graphresult(), grError);
  EXPECT_EQ(textwidth("TTT"), 48);  // the refused size left the old one
  // Drawn at one unit a pixel, the T's bar spans x -7..7 of its 16 units and it stands
  // exactly in the box's rows.
  setusercharsize(3, 1, 3, 1);
  outtextxy(100, 100, "T");
  EXPECT_EQ(Bounds(Lit(0)), (Box{101, 100, 115, 121}));
  settextjustify(CENTER_TEXT, CENTER_TEXT);
  outtextxy(300, 200, "T");
  EXPECT_TRUE(Lit(0).count({300, 200}));  // the stem passes the centre
  EXPECT_TRUE(Lit(0).count({300 - 7, 200 - 11}) && Lit(0).count({300, 200 + 10}));
}

// A solid glyph (0xDB) shows the text box: where each justification puts it.
TEST_F(GraphicsTest, JustificationPlacesTheTextBox) {
  struct Case {
    int h, v;
    Box box;
  } cases[] = {
      {LEFT_TEXT, TOP_TEXT, {200, 100, 215, 107}},
      {CENTER_TEXT, CENTER_TEXT, {192, 96, 207, 103}},
      {RIGHT_TEXT, BOTTOM_TEXT, {185, 93, 200, 100}},
      {LEFT_TEXT, BOTTOM_TEXT, {200, 93, 215, 100}},
      {CENTER_TEXT, TOP_TEXT, {192, 100, 207, 107}},
  };
  for (const Case& c : cases) {
    setgraphmode(VGAHI);
    settextjustify(c.h, c.v);
    outtextxy(200, 100, "\xDB\xDB");
    EXPECT_EQ(Bounds(Lit(0)), c.box) << c.h << "," << c.v;
    EXPECT_EQ(Lit(0).size(), 128u);
  }
  settextjustify(3, 0);
  EXPECT_EQ(graphresult(), grError);
}

TEST_F(GraphicsTest, OuttextAdvancesOnlyWhenLeftJustified) {
  moveto(10, 20);
  outtext("ab");
  outtext("c");
  EXPECT_EQ(getx(), 34);
  EXPECT_EQ(gety(), 20);
  EXPECT_NE(GraphicsPixel(0, 26 + 3, 20 + 4), -1);
  settextjustify(CENTER_TEXT, TOP_TEXT);
  outtext("abc");
  EXPECT_EQ(getx(), 34);
  settextstyle(SMALL_FONT, HORIZ_DIR, 0);
  settextjustify(LEFT_TEXT, TOP_TEXT);
  setusercharsize(1, 1, 1, 1);
  moveto(0, 0);
  outtext("TT");
  EXPECT_EQ(getx(), textwidth("TT"));
  settextstyle(7, HORIZ_DIR, 1);
  EXPECT_EQ(graphresult(), grInvalidFontNum);
}
}  // namespace
