// Buttons, panels, gauges, readouts and the drawing helpers, pixel by pixel on page 0.
#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "gui/button.h"
#include "gui/zvhmisc.h"
#include "gui/gauge.h"
#include "gui/panel.h"
#include "gui/readout.h"
#include "platform/mousedev.h"
#include "widget_support.h"

namespace {

using Image = std::map<std::pair<int, int>, int>;

// The expected look of a bevelled rectangle, built from its description: the fill, then the
// outer top and left edges, the inner top and left lines, the outer bottom (from Left + 1) and
// right edges, the inner bottom (from Left + 2) and right lines, each in the order given; a
// colour of -1 leaves that pair undrawn.
Image Bevel(int l, int t, int r, int b, int fill, int outerLight, int innerLight, int outerShade,
            int innerShade) {
  Image img;
  for (int y = t; y <= b; ++y)
    for (int x = l; x <= r; ++x) img[{x, y}] = fill;
  auto hline = [&](int x0, int x1, int y, int c) {
    for (int x = x0; x <= x1 && c >= 0; ++x) img[{x, y}] = c;
  };
  auto vline = [&](int x, int y0, int y1, int c) {
    for (int y = y0; y <= y1 && c >= 0; ++y) img[{x, y}] = c;
  };
  hline(l, r, t, outerLight), vline(l, t, b, outerLight);
  hline(l + 1, r - 1, t + 1, innerLight), vline(l + 1, t + 1, b - 1, innerLight);
  hline(l + 1, r, b, outerShade), vline(r, t, b, outerShade);
  hline(l + 2, r - 1, b - 1, innerShade), vline(r - 1, t + 1, b - 1, innerShade);
  return img;
}

// Every pixel of the rectangle as expected and the frame of pixels around it untouched.
void ExpectImage(const Image& img, int l, int t, int r, int b, int around,
                 const std::string& what) {
  int wrong = 0;
  for (int y = t - 1; y <= b + 1; ++y) {
    for (int x = l - 1; x <= r + 1; ++x) {
      auto it = img.find({x, y});
      const int want = it == img.end() ? around : it->second;
      const int got = GraphicsPixel(0, x, y);
      if (got != want && ++wrong <= 5)
        ADD_FAILURE() << what << ": pixel (" << x << ", " << y << ") is " << got << ", want "
                      << want;
    }
  }
}

void Nothing(BUTTON*) {}

TEST_F(WidgetTest, BevelsOfEveryWidgetAndState) {
  const int l = 100, t = 50, w = 40, h = 20, r = l + w - 1, b = t + h - 1;
  struct Case {
    const char* what;
    std::function<void()> draw;
    int fill, outerLight, innerLight, outerShade, innerShade;
  } cases[] = {
      {"button off", [&] { BUTTON(l, t, w, h, Nothing, BLUE, 1, "").ShowOff(); }, BLUE, 15, 15, 8,
       8},
      {"button on", [&] { BUTTON(l, t, w, h, Nothing, BLUE, 1, "").ShowOn(); }, BLUE, 15, -1, 7,
       -1},
      {"raised panel", [&] { PANEL(l, t, w, h, 1).Show(); }, 7, 15, 15, -1, -1},
      {"sunken panel", [&] { PANEL(l, t, w, h, 0).Show(); }, 0, 7, 7, 15, 15},
      {"panel of type 2", [&] { PANEL(l, t, w, h, 2).Show(); }, 0, 7, 7, 15, 15},
      {"empty gauge", [&] { GAUGE(l, t, w, h, 28).Show(0); }, 0, 8, -1, 15, -1},
      {"readout", [&] { READOUT(r, t, 4, h, "", 5, 0, 0).Show(""); }, 0, 8, -1, 15, -1},
      {"raised BorderBox", [&] { BorderBox(l, t, r, b, CYAN); }, CYAN, 15, -1, 7, -1},
      {"raised BorderBox, sign 0", [&] { BorderBox(l, t, r, b, CYAN, 4, 0); }, CYAN, 15, -1, 7, -1},
      {"sunken BorderBox", [&] { BorderBox(l, t, r, b, DARKGRAY, 4, -1); }, DARKGRAY, 7, -1, 15,
       -1},
      {"Box", [&] { Box(l, t, r, b, GREEN); }, GREEN, -1, -1, -1, -1},
      {"Box in 128 is black", [&] { Box(l, t, r, b, 128); }, BLACK, -1, -1, -1, -1},
      {"Rectangle", [&] { Rectangle(l, t, r, b, YELLOW); }, LIGHTMAGENTA, YELLOW, -1, YELLOW, -1},
  };
  for (const auto& c : cases) {
    Paint();
    c.draw();
    Image img = Bevel(l, t, r, b, c.fill, c.outerLight, c.innerLight, c.outerShade, c.innerShade);
    if (std::string(c.what) == "Rectangle") img[{l, b}] = YELLOW;  // its bottom line is whole
    ExpectImage(img, l, t, r, b, LIGHTMAGENTA, c.what);
  }
  // The widgets (the first seven) draw in place whatever the caller left, and give it back: the
  // map leaves a viewport on the window area, centred text and thick lines.
  for (int i = 0; i < 7; ++i) {
    const auto& c = cases[i];
    Paint();
    setviewport(120, 60, 400, 300, 1);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    c.draw();
    viewporttype v;
    getviewsettings(&v);
    textsettingstype ts;
    gettextsettings(&ts);
    linesettingstype ls;
    getlinesettings(&ls);
    EXPECT_TRUE(v.left == 120 && v.top == 60 && v.right == 400 && v.bottom == 300 && v.clip &&
                ts.horiz == CENTER_TEXT && ts.vert == CENTER_TEXT && ls.thickness == THICK_WIDTH)
        << c.what;
    setviewport(0, 0, getmaxx(), getmaxy(), 1);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    ExpectImage(Bevel(l, t, r, b, c.fill, c.outerLight, c.innerLight, c.outerShade, c.innerShade),
                l, t, r, b, LIGHTMAGENTA, std::string(c.what) + " after the map's settings");
  }
  // A label and a value keep their places too.
  const PixelSet want = TextPixels(200 - 8 * 3, 150 + 3, "123");
  Paint();
  settextjustify(CENTER_TEXT, CENTER_TEXT);
  READOUT(200, 150, 5, 14, "", 5, 0, 0).Show("123");
  settextjustify(LEFT_TEXT, TOP_TEXT);
  EXPECT_EQ(PixelsOf(0, LIGHTRED, 150, 150, 200, 163), want);
  // The corners the order decides: the shade takes the top-right corner, the light keeps the
  // bottom-left one.
  Paint();
  BUTTON(l, t, w, h, Nothing, BLUE, 1, "").ShowOff();
  EXPECT_EQ(GraphicsPixel(0, r, t), DARKGRAY);
  EXPECT_EQ(GraphicsPixel(0, l, b), WHITE);
  EXPECT_EQ(GraphicsPixel(0, r - 1, t + 1), DARKGRAY);
  EXPECT_EQ(GraphicsPixel(0, l + 1, b - 1), WHITE);
}

TEST_F(WidgetTest, ButtonLabelsAreCentredInTheirStateColour) {
  struct Case {
    int left, width, textcolor;
    const char* text;
    int labelX, offColor;
  } cases[] = {
      {521, 55, 14, "Map", 521 + 16, YELLOW},  // (55 - 24 + 1) / 2
      {8, 111, 1, "Equipment", 8 + 20, LIGHTBLUE},
      {525, 39, 4, "Step", 525 + 4, LIGHTRED},
      {100, 40, 2, "Odd", 100 + 8, LIGHTGREEN},  // (40 - 24 + 1) / 2 truncates
  };
  const int top = 60;
  for (const auto& c : cases) {
    BUTTON button(c.left, top, c.width, 15, Nothing, MAGENTA, c.textcolor, c.text);
    EXPECT_EQ(button.TextColor, c.offColor) << c.text;
    const PixelSet want = TextPixels(c.labelX, top + 4, c.text);
    ASSERT_FALSE(want.empty());
    Paint();
    button.ShowOff();
    EXPECT_EQ(button.Bon, 0);
    EXPECT_EQ(PixelsOf(0, c.offColor, c.left + 2, top + 2, c.left + c.width - 3, top + 12), want)
        << c.text << " off";
    button.ShowOn();
    EXPECT_EQ(button.Bon, 1);
    EXPECT_EQ(PixelsOf(0, WHITE, c.left + 1, top + 1, c.left + c.width - 2, top + 13), want)
        << c.text << " on";
  }
}

TEST_F(WidgetTest, ButtonKeepsItsRectangleAndAShortenedLabel) {
  BUTTON button(10, 20, 20, 15, Nothing, 5, 14, "a label longer than nineteen");
  EXPECT_EQ(button.Right, 29);
  EXPECT_EQ(button.Bottom, 34);
  EXPECT_EQ(std::string(button.Text), "a label longer than");
  EXPECT_EQ(button.Function, &Nothing);
  // A label wider than its face is not drawn over the neighbours.
  Paint();
  button.ShowOff();
  EXPECT_TRUE(PixelsOf(0, YELLOW, 0, 0, getmaxx(), getmaxy()).empty());
  EXPECT_EQ(GraphicsPixel(0, 30, 25), LIGHTMAGENTA);
}

// Each drawing hides the pointer while it draws (the counter's low-water mark) and shows it
// again after.
TEST_F(WidgetTest, WidgetsDrawWithThePointerHidden) {
  MouseDevReset();
  MouseDevShow();
  static BUTTON button(10, 20, 40, 15, Nothing, 5, 14, "Go");
  const struct {
    const char* name;
    void (*draw)();
  } cases[] = {
      {"a button off", [] { button.ShowOff(); }},
      {"a button on", [] { button.ShowOn(); }},
      {"action boxes", [] { BOX(1, 2, 70, 26, 500, 0, LIGHTRED).Draw(1, YELLOW); }},
  };
  for (const auto& c : cases) {
    MouseDevLowestShown();
    c.draw();
    EXPECT_EQ(MouseDevLowestShown(), 0) << c.name << ": hidden while it drew";
    EXPECT_EQ(MouseDevShown(), 1) << c.name << ": shown again";
  }
}

TEST_F(WidgetTest, CursorInHalvesTheButtonEdgesIncluded) {
  BUTTON button(10, 40, 20, 15, Nothing, 5, 14, "+Speed-");  // x 10..29, y 40..54
  struct Case {
    int x, y, side;
  } cases[] = {
      {10, 40, 1}, {19, 47, 1}, {20, 47, 2}, {29, 54, 2}, {9, 47, 0},
      {30, 47, 0}, {15, 39, 0}, {15, 55, 0}, {29, 40, 2}, {10, 54, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(button.CursorIn(c.x, c.y), c.side) << c.x << ", " << c.y;
}

TEST_F(WidgetTest, GaugeFillsItsShareOfTheInside) {
  const int l = 20, t = 30, w = 50, h = 8, r = l + w - 1, b = t + h - 1;
  struct Case {
    int percent, lastX;  // lastX < l + 1: no bar
  } cases[] = {
      {0, l}, {1, l + 1}, {50, l + 24}, {99, l + 47}, {100, l + 48}, {150, l + 48}, {-20, l},
  };
  for (int flickerFree = 0; flickerFree <= 1; ++flickerFree) {
    FlickerFreeOn = int16_t(flickerFree);
    for (const auto& c : cases) {
      Paint();
      GAUGE(l, t, w, h, 28).Show(c.percent);
      Image img = Bevel(l, t, r, b, BLACK, 8, -1, 15, -1);
      for (int x = l + 1; x <= c.lastX; ++x)
        for (int y = t + 1; y <= b - 1; ++y) img[{x, y}] = LIGHTRED;
      ExpectImage(img, l, t, r, b, LIGHTMAGENTA,
                  "percent " + std::to_string(c.percent) + (flickerFree ? " composed" : " direct"));
    }
  }
}

TEST_F(WidgetTest, ComposedGaugeUsesTheHiddenPageAndLeavesPageZeroElsewhere) {
  GAUGE gauge(13, 44, 102, 8, 28);
  Paint();
  gauge.Show(100);
  EXPECT_EQ(GraphicsActivePage(), 0);
  // Composed at the top of page 1, at the gauge's own x.
  EXPECT_EQ(GraphicsPixel(1, 13, 1), DARKGRAY);
  EXPECT_EQ(GraphicsPixel(1, 114, 8), WHITE);
  EXPECT_EQ(GraphicsPixel(1, 113, 2), LIGHTRED);
  EXPECT_EQ(GraphicsPixel(0, 113, 45), LIGHTRED);
  EXPECT_EQ(GraphicsPixel(0, 114, 45), WHITE);
  EXPECT_EQ(PixelsOf(0, LIGHTMAGENTA, 0, 0, getmaxx(), getmaxy()).size(), 640u * 480 - 102 * 8);
}

TEST_F(WidgetTest, WidgetsTooLargeForTheBufferDrawDirectly) {
  GetPutSize = 100;  // a 102 x 8 gauge needs 820 bytes
  Paint();
  GAUGE(13, 44, 102, 8, 28).Show(50);
  EXPECT_EQ(GraphicsPixel(0, 14, 45), LIGHTRED);
  EXPECT_EQ(GraphicsPixel(1, 14, 2), BLACK) << "page 1 untouched";
  GetPutArea = nullptr;
  READOUT(114, 21, 3, 13, "Time", 0, 0, 0).Show("42");
  EXPECT_EQ(GraphicsPixel(0, 114, 33), WHITE);
}

TEST_F(WidgetTest, ReadoutSizeAndColours) {
  struct Case {
    int right, chars, adjust, width;
  } cases[] = {{114, 5, 0, 43}, {114, 3, 0, 27}, {629, 6, -2, 49}, {109, 11, 0, 91}};
  for (const auto& c : cases) {
    READOUT readout(c.right, 100, c.chars, 13, "Label", c.adjust, 3, 4);
    EXPECT_EQ(readout.Width, c.width);
    EXPECT_EQ(readout.Right, c.right);
    EXPECT_EQ(readout.Left, c.right - c.width + 1);
    EXPECT_EQ(readout.Bottom, 112);
    EXPECT_EQ(readout.TextColor, LIGHTGREEN);
    EXPECT_EQ(readout.ValueColor, LIGHTRED);
  }
  READOUT longLabel(114, 100, 3, 13, "Disruptors", 0, 0, 0);
  EXPECT_EQ(std::string(longLabel.Text), "Disruptor");
}

TEST_F(WidgetTest, ReadoutValueIsRightAlignedAndTheLabelFlushLeft) {
  struct Case {
    int right, top, chars, height;
    const char* label;
    const char* value;
  } cases[] = {
      {114, 21, 3, 13, "Time", "7"},      {114, 21, 3, 13, "Time", "100"},
      {114, 85, 6, 13, "Energy", "2500"}, {114, 239, 3, 14, "Empty", "50"},
      {109, 290, 11, 14, "", "  Empty"},  {629, 140, 6, 16, "", ""},
  };
  for (int flickerFree = 0; flickerFree <= 1; ++flickerFree) {
    FlickerFreeOn = int16_t(flickerFree);
    for (const auto& c : cases) {
      READOUT readout(c.right, c.top, c.chars, c.height, c.label, 0, 3, 4);
      const int l = readout.Left, b = readout.Bottom;
      const std::string what =
          std::string(c.label) + " " + c.value + (flickerFree ? " composed" : "");
      Paint();
      readout.Show(c.value);
      // The box: black inside its bevel, the value's pixels light red and nothing else.
      const PixelSet value =
          TextPixels(c.right - 8 * int(std::strlen(c.value)), c.top + 3, c.value);
      Image img = Bevel(l, c.top, c.right, b, BLACK, 8, -1, 15, -1);
      for (auto p : value) img[p] = LIGHTRED;
      ExpectImage(img, l, c.top, c.right, b, LIGHTMAGENTA, what);
      // The label at x 13, drawn over the paint without clearing it.
      // The band of rows around the readout holds only the box, the label and the paint.
      const int bandTop = c.top - 4, bandBottom = b + 4;
      const PixelSet label = TextPixels(13, c.top + 3, c.label);
      EXPECT_EQ(PixelsOf(0, LIGHTGREEN, 0, bandTop, getmaxx(), bandBottom), label) << what;
      const size_t painted = PixelsOf(0, LIGHTMAGENTA, 0, bandTop, getmaxx(), bandBottom).size();
      EXPECT_EQ(painted, 640u * (bandBottom - bandTop + 1) - label.size() -
                             unsigned(readout.Width * c.height))
          << what;
      EXPECT_EQ(GraphicsActivePage(), 0);
    }
  }
}

TEST_F(WidgetTest, WritetextDrawsFourPixelsLowerInItsColour) {
  Paint(BLACK);
  writetext(40, 10, "Ab", CYAN);
  EXPECT_EQ(getcolor(), CYAN);
  // box fills in the current colour.
  box(0, 0, 3, 3);
  EXPECT_EQ(PixelsOf(0, CYAN, 8, 8, getmaxx(), getmaxy()), TextPixels(40, 14, "Ab"));
  EXPECT_EQ(GraphicsPixel(0, 3, 3), CYAN);
}

}  // namespace
