// Drawing on the headless framebuffer, pixel by pixel: inclusive lines and rectangles, bars,
// clipping at the viewport's edges, thick lines, ellipses, and exact copies between pages.
#include <vector>

#include "platform/graphics_support.h"

namespace {
TEST_F(GraphicsTest, LinesIncludeBothEndsInEitherDirection) {
  struct Case {
    int x1, y1, x2, y2;
    // One pixel per step of the longer axis plus the starting one: (0,0) to (9,3) gives 9 + 1 =
    // 10.
    size_t count;
  } cases[] = {
      {10, 10, 20, 10, 11}, {20, 10, 10, 10, 11}, {5, 3, 5, 9, 7}, {0, 0, 5, 5, 6},
      {5, 5, 0, 0, 6},      {0, 0, 9, 3, 10},     {7, 7, 7, 7, 1}, {639, 0, 0, 479, 640},
  };
  for (const Case& c : cases) {
    // SetUp runs once per test, not once per case, so the library is restarted here to give the
    // next line a blank page.
    GraphicsReset();
    int d = DETECT, m = 0;
    initgraph(&d, &m, "");
    line(c.x1, c.y1, c.x2, c.y2);
    const Pixels p = Lit(0);
    EXPECT_EQ(p.size(), c.count) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    EXPECT_TRUE(p.count({c.x1, c.y1}) && p.count({c.x2, c.y2}));
    // One pixel per step of the longer axis, inside the line's box.
    EXPECT_EQ(Bounds(p), (Box{std::min(c.x1, c.x2), std::min(c.y1, c.y2), std::max(c.x1, c.x2),
                              std::max(c.y1, c.y2)}));
    EXPECT_EQ(GraphicsPixel(0, c.x1, c.y1), WHITE);
  }
}

TEST_F(GraphicsTest, DiagonalIsExactlyTheDiagonal) {
  line(2, 3, 8, 9);
  Pixels want;
  for (int i = 0; i <= 6; ++i) want.insert({2 + i, 3 + i});
  EXPECT_EQ(Lit(0), want);
}

TEST_F(GraphicsTest, ThickLinesAreThreePixelsAcross) {
  setcolor(RED);
  setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
  line(10, 10, 20, 10);
  // 11 pixels along by 3 across; the extra rows are 9 and 11, one on either side of the line.
  EXPECT_EQ(Lit(0).size(), 33u);
  EXPECT_EQ(Bounds(Lit(0)), (Box{10, 9, 20, 11}));
  GraphicsReset();
  int d = DETECT, m = 0;
  initgraph(&d, &m, "");
  setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
  line(50, 40, 50, 30);
  // For a vertical line the extra width goes sideways, to columns 49 and 51, while the length
  // stays 30 to 40.
  EXPECT_EQ(Bounds(Lit(0)), (Box{49, 30, 51, 40}));
  EXPECT_EQ(Lit(0).size(), 33u);
  setlinestyle(SOLID_LINE, 0, 2);  // no such width: refused, width kept
  EXPECT_EQ(graphresult(), grError);
}

TEST_F(GraphicsTest, DashedStyleSkipsItsPatternsZeros) {
  // The pattern is used from its top bit: 0xF0F0 lights x 0-3 and 8-11 and skips 4-7 and 12-15.
  setlinestyle(USERBIT_LINE, 0xF0F0, NORM_WIDTH);
  line(0, 0, 15, 0);
  for (int x = 0; x < 16; ++x) EXPECT_EQ(GraphicsPixel(0, x, 0) != 0, (x / 4) % 2 == 0) << x;
}

TEST_F(GraphicsTest, RectangleIsTheInclusiveOutline) {
  setcolor(CYAN);
  rectangle(10, 20, 30, 40);
  const Pixels p = Lit(0);
  // Top and bottom rows are 21 wide; the two sides add 19 each, as their corners are already
  // counted. That makes 80.
  EXPECT_EQ(p.size(), 2u * 21 + 2u * 19);
  EXPECT_EQ(Bounds(p), (Box{10, 20, 30, 40}));
  for (auto [x, y] : p) EXPECT_TRUE(x == 10 || x == 30 || y == 20 || y == 40);
  EXPECT_EQ(GraphicsPixel(0, 30, 40), CYAN);
}

TEST_F(GraphicsTest, BarsFillInclusivelyWithoutOutline) {
  setcolor(YELLOW);
  setfillstyle(SOLID_FILL, GREEN);
  bar(5, 5, 9, 7);
  EXPECT_EQ(Lit(0).size(), 15u);
  EXPECT_EQ(Bounds(Lit(0)), (Box{5, 5, 9, 7}));
  for (auto [x, y] : Lit(0)) EXPECT_EQ(GraphicsPixel(0, x, y), GREEN);
  // The empty fill is the background: it clears.
  setfillstyle(EMPTY_FILL, GREEN);
  // Of the 5x3 bar this covers only columns 6-9 and rows 6-7, so 8 of the 15 pixels go and 7 stay.
  bar(6, 6, 100, 100);
  EXPECT_EQ(Lit(0).size(), 15u - 4 * 2);
  // Without depth and top a 3-D bar is the same plain bar.
  setfillstyle(SOLID_FILL, BLUE);
  bar3d(200, 200, 210, 205, 0, 0);
  // The box still starts at (5,5) because what is left of the first bar is on the page.
  EXPECT_EQ(Bounds(Lit(0)), (Box{5, 5, 210, 205}));
  // The drawing colour is still yellow, so a blue top row proves that no outline was drawn.
  for (int x = 200; x <= 210; ++x) EXPECT_EQ(GraphicsPixel(0, x, 200), BLUE);
  // With depth it is outlined in the drawing colour and gets a side.
  bar3d(300, 300, 310, 305, 4, 1);
  EXPECT_EQ(GraphicsPixel(0, 300, 300), YELLOW);
  EXPECT_EQ(GraphicsPixel(0, 305, 302), BLUE);
  // The back corner lies the depth of 4 to the right and up from the front one: 310 + 4 and 300 -
  // 4.
  EXPECT_EQ(GraphicsPixel(0, 314, 296), YELLOW);
}

// A viewport at (100, 100)-(199, 149): what lands where, with clipping on and off.
TEST_F(GraphicsTest, ViewportOffsetsAndClips) {
  // Drawing coordinates are relative to the viewport, bounds absolute: x from -50 to 300 becomes
  // 50 to 400, cut to 100-199 when clipping is on. The box {1 << 30, 1 << 30, -1, -1} is what
  // Bounds returns for an empty page. With clipping off, the screen itself still limits the
  // drawing, as the 640x480 bar shows.
  struct Case {
    int clip;
    void (*draw)();
    Box bounds;
    size_t count;
  } cases[] = {
      {1, [] { line(-50, 10, 300, 10); }, {100, 110, 199, 110}, 100},
      {0, [] { line(-50, 10, 300, 10); }, {50, 110, 400, 110}, 351},
      {1, [] { line(-600, -600, 5000, 5000); }, {100, 100, 149, 149}, 50},
      {1, [] { putpixel(-1, 0, 3); }, {1 << 30, 1 << 30, -1, -1}, 0},
      {0, [] { putpixel(-1, 0, 3); }, {99, 100, 99, 100}, 1},
      {1, [] { bar(-10, -10, 10, 10); }, {100, 100, 110, 110}, 121},
      {1, [] { bar(90, 40, 500, 500); }, {190, 140, 199, 149}, 100},
      {0, [] { bar(-200, -200, 1000, 1000); }, {0, 0, 639, 479}, 640u * 480},
      {1, [] { rectangle(-1, -1, 100, 50); }, {1 << 30, 1 << 30, -1, -1}, 0},
      {1, [] { rectangle(0, 0, 99, 49); }, {100, 100, 199, 149}, 2 * 100 + 2 * 48},
      {1, [] { fillellipse(0, 0, 30, 30); }, {100, 100, 130, 130}, 0},
      {1, [] { outtextxy(96, 44, "\xDB\xDB"); }, {196, 144, 199, 149}, 24},
  };
  int n = 0;
  for (const Case& c : cases) {
    GraphicsReset();
    int d = DETECT, m = 0;
    initgraph(&d, &m, "");
    setviewport(100, 100, 199, 149, c.clip);
    c.draw();
    const Pixels p = Lit(0);
    EXPECT_EQ(Bounds(p), c.bounds) << "case " << n;
    // A count of 0 means the size is not compared. For the empty pages the bounds already settle
    // it; for the clipped ellipse only the box is checked.
    if (c.count) {
      EXPECT_EQ(p.size(), c.count) << "case " << n;
    }
    ++n;
  }
}

TEST_F(GraphicsTest, ViewportSettingsAndClear) {
  setfillstyle(SOLID_FILL, RED);
  // The whole page is filled first so that the cleared viewport shows up as a hole of 20 x 20
  // pixels.
  bar(0, 0, 639, 479);
  setviewport(10, 20, 29, 39, 1);
  viewporttype v;
  getviewsettings(&v);
  EXPECT_EQ((Box{v.left, v.top, v.right, v.bottom}), (Box{10, 20, 29, 39}));
  EXPECT_EQ(v.clip, 1);
  // Moves off the origin so that the return to (0,0) made by clearviewport can be seen.
  moveto(5, 5);
  clearviewport();
  EXPECT_EQ(getx(), 0);
  EXPECT_EQ(gety(), 0);
  EXPECT_EQ(Lit(0).size(), 640u * 480 - 20 * 20);
  EXPECT_EQ(GraphicsPixel(0, 9, 20), RED);
  EXPECT_EQ(GraphicsPixel(0, 10, 20), 0);
  // getpixel is relative to the viewport, GraphicsPixel is not: (0,0) here is (10,20) on the page,
  // and (-1,0) is (9,20), just outside the cleared part.
  EXPECT_EQ(getpixel(0, 0), 0u);
  EXPECT_EQ(getpixel(-1, 0), unsigned(RED));  // reading is not clipped
  // A viewport off the screen is refused and the old one stays.
  setviewport(0, 0, 640, 479, 1);
  EXPECT_EQ(graphresult(), grError);
  getviewsettings(&v);
  EXPECT_EQ(v.left, 10);
}

TEST_F(GraphicsTest, EllipsesAreSymmetricAndWithinTheirBox) {
  struct Case {
    int rx, ry, thickness;
  } cases[] = {{20, 22, 1}, {5, 3, 1},  {1, 1, 1},  {0, 4, 1}, {7, 0, 1},
               {20, 22, 3}, {60, 9, 3}, {2, 30, 1}, {0, 0, 1}};
  const int cx = 320, cy = 240;
  for (const Case& c : cases) {
    for (bool filled : {false, true}) {
      GraphicsReset();
      int d = DETECT, m = 0;
      initgraph(&d, &m, "");
      setlinestyle(SOLID_LINE, 0, c.thickness);
      setcolor(LIGHTRED);
      setfillstyle(SOLID_FILL, GREEN);
      if (filled) {
        fillellipse(cx, cy, c.rx, c.ry);
      } else {
        ellipse(cx, cy, 0, 360, c.rx, c.ry);
      }
      const Pixels p = Lit(0);
      const std::string what = std::to_string(c.rx) + "x" + std::to_string(c.ry) + " w" +
                               std::to_string(c.thickness) + (filled ? " filled" : "");
      // A thick outline reaches one pixel further out on each side than the radii say.
      const int t = c.thickness == 3 ? 1 : 0;
      EXPECT_EQ(Bounds(p), (Box{cx - c.rx - t, cy - c.ry - t, cx + c.rx + t, cy + c.ry + t}))
          << what;
      for (auto [x, y] : p) {
        // Mirror points about the centre: x = 300 pairs with 640 - 300 = 340. Comparing colours,
        // not just lit pixels, also covers the fill.
        const int mx = 2 * cx - x, my = 2 * cy - y;
        EXPECT_EQ(GraphicsPixel(0, mx, y), GraphicsPixel(0, x, y)) << what;
        EXPECT_EQ(GraphicsPixel(0, x, my), GraphicsPixel(0, x, y)) << what;
      }
      // The lowest point is left out because the mirror check above already ties it to the top
      // one.
      for (auto [x, y] : {std::pair{cx - c.rx, cy}, {cx + c.rx, cy}, {cx, cy - c.ry}}) {
        EXPECT_EQ(GraphicsPixel(0, x, y), LIGHTRED) << what;
      }
      if (filled && c.rx > 2 && c.ry > 2) {
        EXPECT_EQ(GraphicsPixel(0, cx, cy), GREEN) << what;
        // Each row is one run: no background between the outline's two sides.
        for (int y = cy - c.ry; y <= cy + c.ry; ++y) {
          int first = -1, last = -1, n = 0;
          for (int x = 0; x < 640; ++x) {
            if (GraphicsPixel(0, x, y)) n++, last = x, first = first < 0 ? x : first;
          }
          // The count equals the span only if the row has no gap. An empty row fails too: first
          // and last stay -1, which gives a span of 1 against a count of 0.
          EXPECT_EQ(n, last - first + 1) << what << " row " << y;
        }
      }
    }
  }
}

TEST_F(GraphicsTest, ArcsAndEmptyFill) {
  ellipse(100, 100, 0, 90, 30, 20);
  const Pixels p = Lit(0);
  // Angles start at the right and run counter-clockwise, with y growing downwards: 0 is (130,100)
  // and 90 is (100,80).
  EXPECT_EQ(Bounds(p), (Box{100, 80, 130, 100}));
  EXPECT_TRUE(p.count({130, 100}) && p.count({100, 80}));
  // The arc from 270 to 90 passes 0: the right half.
  GraphicsReset();
  int d = DETECT, m = 0;
  initgraph(&d, &m, "");
  ellipse(100, 100, 270, 90, 30, 20);
  EXPECT_EQ(Bounds(Lit(0)), (Box{100, 80, 130, 120}));
  // An empty fill clears the inside (stars behind a sector) and keeps the outline.
  setfillstyle(SOLID_FILL, BLUE);
  // A blue ground makes the clearing visible: the centre must turn to 0, while (271,250), one
  // pixel past the outline, stays blue.
  bar(200, 200, 300, 300);
  setfillstyle(EMPTY_FILL, BLUE);
  setcolor(YELLOW);
  fillellipse(250, 250, 20, 22);
  EXPECT_EQ(GraphicsPixel(0, 250, 250), 0);
  EXPECT_EQ(GraphicsPixel(0, 270, 250), YELLOW);
  EXPECT_EQ(GraphicsPixel(0, 271, 250), BLUE);
}

TEST_F(GraphicsTest, ImagesCopyExactlyBetweenPages) {
  // A 4-byte header plus one byte per pixel: 511 - 128 + 1 = 384 columns by 303 - 14 + 1 = 290
  // rows.
  EXPECT_EQ(imagesize(128, 14, 511, 303), 4u + 384 * 290);
  EXPECT_EQ(imagesize(5, 5, 5, 5), 5u);
  setactivepage(1);
  for (int y = 0; y < 40; ++y) {
    // Neighbouring pixels differ in colour, so a copy shifted by one column or row would not
    // match.
    for (int x = 0; x < 50; ++x) putpixel(100 + x, 20 + y, (x * 7 + y * 3) % 16);
  }
  std::vector<uint8_t> buf(imagesize(100, 20, 149, 59));
  getimage(100, 20, 149, 59, buf.data());
  setactivepage(0);
  // Drawing on page 1 must leave page 0 blank, or the comparison after the copy would prove
  // nothing.
  EXPECT_EQ(Lit(0).size(), 0u);
  putimage(300, 200, buf.data(), COPY_PUT);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 50; ++x) {
      ASSERT_EQ(GraphicsPixel(0, 300 + x, 200 + y), GraphicsPixel(1, 100 + x, 20 + y));
    }
  }
  EXPECT_EQ(Bounds(Lit(0)), (Box{300, 200, 349, 239}));
  // Within a viewport both ends are relative to it, and the copy clips at its edge.
  setviewport(320, 0, 639, 479, 1);
  putimage(-30, 300, buf.data(), COPY_PUT);
  // Placed at -30, the image starts at absolute x = 290, and its column 30 is the first one
  // inside. Column 29 would land here with colour (29 * 7 + 5 * 3) % 16 = 10, so a 0 shows the
  // clipping.
  EXPECT_EQ(GraphicsPixel(0, 319, 300 + 5), 0);
  EXPECT_EQ(GraphicsPixel(0, 320, 305), GraphicsPixel(1, 130, 25));
  // XOR twice restores.
  setviewport(0, 0, 639, 479, 1);
  std::vector<uint8_t> before(imagesize(300, 200, 349, 239));
  getimage(300, 200, 349, 239, before.data());
  putimage(300, 200, buf.data(), XOR_PUT);
  // The image is XORed onto its own copy, so equal values cancel. This pixel was 7, so the 0 shows
  // that the first XOR took effect before the second one undoes it.
  EXPECT_EQ(GraphicsPixel(0, 301, 200), 0);
  putimage(300, 200, buf.data(), XOR_PUT);
  std::vector<uint8_t> after(before.size());
  getimage(300, 200, 349, 239, after.data());
  EXPECT_EQ(before, after);
}
}  // namespace
