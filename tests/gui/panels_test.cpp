// The GUI's layout tables, the click hand-over, the digit pad and the gauges kept current.
#include <algorithm>
#include <string>
#include <vector>

#include "db/state.h"
#include "gui/button.h"
#include "gui/gauge.h"
#include "gui/mouse.h"
#include "gui/panel.h"
#include "gui/panels.h"
#include "gui/readout.h"
#include "gui/terminal.h"
#include "widget_support.h"

namespace {

// Checks the GUI's geometry against fixed tables, then drives clicks and refreshes and reads the
// result back from the framebuffer pixels. Each test starts from the same screen bounds and a
// fresh InitGui, so the tables can hold absolute coordinates. Click tests go through ButtonFind,
// which calls the Function of the buttons hit; drawing tests call Paint first, so that untouched
// pixels can be told from drawn ones. The widgets and status values are globals, and a test must
// set the ones it depends on before it refreshes or clicks.
class PanelsTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    MaxX = getmaxx(), MaxY = getmaxy();
    // The expected tables hold for these bounds only: the right-hand button column starts at 521,
    // ten past WinRight, and the lowest buttons end at 326, ten above CrtTop. Changing a bound
    // means working the tables out again.
    CrtTop = 336, WinLeft = 128, WinRight = 511, WinTop = 14, WinBottom = 303;
    InitGui();
  }
  void TearDown() override {
    // Some tests switch graphics mode on by hand; the flag is cleared before the base class tears
    // down, so it does not carry over into the next test.
    GuiModeOn = 0;
    WidgetTest::TearDown();
  }
};

// Holds sizes, whereas the widgets hold inclusive edges: {8, 198, 111, 15} covers x 8 to 118 and y
// 198 to 212.
struct Rect {
  int left, top, width, height;
};

// Every button by index: the rectangle and the label as the layout gives them.
const struct {
  // Rectangles may coincide: Step, Mines and Dynamic all start at 525, 185, because three sets of
  // sub-buttons occupy one panel. The row order must stay the button index order.
  Rect r;
  const char* text;
} kButtons[] = {
    {{8, 198, 111, 15}, "Equipment"},
    {{8, 215, 63, 15}, "Devices"},
    {{72, 215, 47, 15}, "Holds"},
    {{82, 108, 32, 13}, ""},
    {{579, 8, 53, 123}, ""},
    {{579, 135, 53, 24}, ""},
    {{521, 8, 55, 15}, "Map"},
    {{521, 25, 55, 15}, "Port"},
    {{521, 42, 55, 15}, "Land"},
    {{521, 59, 55, 15}, "Pairs"},
    {{521, 76, 55, 15}, "Trade"},
    {{521, 93, 55, 15}, "Go to"},
    {{521, 110, 55, 15}, "Explor"},
    {{521, 127, 55, 15}, "Attack"},
    {{521, 144, 55, 15}, "Clear>"},
    {{521, 163, 37, 15}, "Move"},
    {{595, 163, 37, 15}, "Scan"},
    {{558, 163, 37, 15}, "Dply"},
    {{525, 185, 39, 15}, "Step"},
    {{567, 185, 61, 15}, "Express"},
    {{525, 203, 39, 15}, "Jump"},
    {{567, 203, 61, 15}, "Avoid"},
    {{525, 221, 39, 15}, "Scan"},
    {{567, 221, 61, 15}, "Quit"},
    {{525, 185, 47, 15}, "Mines"},
    {{575, 185, 53, 15}, "Fghtrs"},
    {{525, 203, 47, 15}, "Drpts"},
    {{575, 203, 53, 15}, "Probes"},
    {{525, 221, 63, 15}, "Genesis"},
    {{591, 221, 37, 15}, "Quit"},
    {{525, 185, 103, 15}, "Dynamic"},
    {{525, 203, 71, 15}, "Enhanced"},
    {{599, 203, 29, 15}, "MRI"},
    {{525, 221, 53, 15}, "Planet"},
    {{581, 221, 47, 15}, "Quit"},
    {{521, 244, 111, 15}, "ZV Computer"},
    {{521, 261, 111, 15}, "ZV Main Cmds"},
    {{521, 278, 111, 15}, "ZVH Scripts"},
    {{521, 295, 111, 15}, "ZVH Database"},
    {{521, 312, 111, 15}, "ZVH Misc Cmds"},
    {{122, 312, 77, 15}, "Extend"},
    {{201, 312, 78, 15}, "+Sector-"},
    {{281, 312, 78, 15}, "+Levels-"},
    {{361, 312, 78, 15}, "+Resize-"},
    {{441, 312, 78, 15}, "Numbers"},
    {{8, 312, 64, 15}, "+Speed-"},
    {{74, 312, 45, 15}, "Info"},
};

TEST_F(PanelsTest, ButtonsStandWhereTheLayoutPutsThem) {
  // Stops the test on a mismatch, because the loop below uses NumButtons to index a table of 47
  // rows.
  ASSERT_EQ(NumButtons, 47);
  for (int i = 0; i < NumButtons; ++i) {
    const BUTTON& b = *Buttons[i];
    const Rect& r = kButtons[i].r;
    EXPECT_EQ(b.Left, r.left) << i;
    EXPECT_EQ(b.Top, r.top) << i;
    EXPECT_EQ(b.Right, r.left + r.width - 1) << i;
    EXPECT_EQ(b.Bottom, r.top + r.height - 1) << i;
    EXPECT_EQ(std::string(b.Text), kButtons[i].text) << i;
    EXPECT_NE(b.Function, nullptr) << i;
  }
  // The slot after the last button must be null, so the array needs room for one entry more than
  // the buttons in use.
  EXPECT_EQ(Buttons[47], nullptr);
  // Index order is not screen order here: the table lists Move, Scan, Dply, while from left to
  // right they stand as Move, Dply, Scan.
  EXPECT_EQ(std::string(Buttons[MoveB]->Text), "Move");
  EXPECT_EQ(std::string(Buttons[DeployB]->Text), "Dply");
  EXPECT_EQ(std::string(Buttons[ScanB]->Text), "Scan");
  EXPECT_EQ(Buttons[BottomB]->Bottom, 326);
  // Colours: yellow labels stay yellow, the others take their bright variant.
  EXPECT_EQ(Buttons[MapB]->TextColor, YELLOW);
  EXPECT_EQ(Buttons[EquipmentB]->TextColor, LIGHTBLUE);
  EXPECT_EQ(Buttons[ZVComputerB]->ButtonColor, LIGHTBLUE);
  EXPECT_EQ(Buttons[ZVComputerB]->TextColor, LIGHTMAGENTA);
  EXPECT_EQ(Buttons[ExtendB]->TextColor, LIGHTCYAN);
}

TEST_F(PanelsTest, PanelsGaugesAndReadouts) {
  ASSERT_EQ(NumPanels, 7);
  const struct {
    Rect r;
    int type;
  } panels[] = {{{8, 8, 111, 29}, 1},    {{8, 40, 111, 29}, 1},  {{8, 72, 111, 29}, 1},
                {{8, 104, 111, 90}, 1},  {{8, 233, 111, 77}, 1}, {{579, 135, 53, 24}, 1},
                {{521, 181, 111, 59}, 0}};
  for (int i = 0; i < 7; ++i) {
    const PANEL& p = *Panels[i];
    EXPECT_EQ(p.Left, panels[i].r.left) << i;
    EXPECT_EQ(p.Top, panels[i].r.top) << i;
    EXPECT_EQ(p.Width, panels[i].r.width) << i;
    EXPECT_EQ(p.Height, panels[i].r.height) << i;
    // Only type 1 is told apart from the rest; the 0 in the last row stands for any other value.
    EXPECT_EQ(p.Type == 1, panels[i].type == 1) << i;
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Gauges[i]->Left, 13);
    // The gauges keep the 32 pixel pitch of the first three panels (tops 8, 40, 72), each four
    // pixels below its panel's top: 12, 44, 76.
    EXPECT_EQ(Gauges[i]->Top, 12 + 32 * i);
    EXPECT_EQ(Gauges[i]->Right, 114);
    EXPECT_EQ(Gauges[i]->Bottom, 19 + 32 * i);
  }
  const struct {
    // The order is left, right, top, bottom, unlike Rect, and all four edges are inclusive.
    int left, right, top, bottom;
    const char* text;
  } readouts[] = {
      {88, 114, 21, 33, "Time"},        {88, 114, 53, 65, "Turns"},
      {64, 114, 85, 97, "Energy"},      {80, 114, 108, 120, "Sector"},
      {80, 114, 122, 134, "Shields"},   {72, 114, 136, 148, "Fightrs"},
      {64, 114, 150, 162, "Rank"},      {64, 114, 164, 176, "Disp"},
      {48, 114, 178, 190, "Crds"},      {88, 114, 237, 249, "Mines"},
      {88, 114, 251, 263, "Disruptrs"}, {88, 114, 265, 277, "E-probes"},
      {88, 114, 279, 291, "Scanner"},   {88, 114, 293, 305, "HyperDrv"},
      {88, 114, 239, 252, "Empty"},     {88, 114, 256, 269, "Full"},
      {19, 109, 290, 303, ""},          {581, 629, 140, 155, ""},
  };
  for (int i = 0; i < 18; ++i) {
    const READOUT& r = *Readouts[i];
    EXPECT_EQ(r.Left, readouts[i].left) << i;
    EXPECT_EQ(r.Right, readouts[i].right) << i;
    EXPECT_EQ(r.Top, readouts[i].top) << i;
    EXPECT_EQ(r.Bottom, readouts[i].bottom) << i;
    EXPECT_EQ(std::string(r.Text), readouts[i].text) << i;
  }
  EXPECT_EQ(Readouts[18], nullptr);
  // The buffer size matches the box of readout 16 in the table above, x 19 to 109 and y 290 to
  // 303.
  EXPECT_EQ(GetPutSize, imagesize(19, 290, 109, 303));
  // The middle of the last panel, with halves rounded down: 521 + 111 / 2 = 576 and 181 + 59 / 2 =
  // 210.
  EXPECT_EQ(StoreX, 576);
  EXPECT_EQ(StoreY, 210);
}

// Filled by Record as a side effect of ButtonFind, so it must be cleared before each click that is
// checked.
std::vector<std::pair<int, int>> calls;  // button index, the side it saw
void Record(BUTTON* b) {
  // The pointer's position in Buttons gives the index; a pointer not found there would give
  // MaxButtons. ButtonSide is read during the call, while it still belongs to this button.
  calls.push_back({int(std::find(Buttons, Buttons + MaxButtons, b) - Buttons), ButtonSide});
}

TEST_F(PanelsTest, ButtonFindRunsEveryButtonUnderTheClickEdgesIncluded) {
  // Recording replaces the real handlers, so clicking every pixel runs none of the commands.
  for (int i = 0; i < NumButtons; ++i) Buttons[i]->Function = Record;
  // Counts every wrong pixel but reports only the first five, so one shifted edge does not flood
  // the output.
  int wrong = 0;
  for (int y = 0; y <= MaxY; ++y) {
    for (int x = 0; x <= MaxX; ++x) {
      std::vector<std::pair<int, int>> want;
      // Walking the table upwards also fixes the order expected of the calls: buttons that overlap
      // must run by rising index.
      for (int i = 0; i < 47; ++i) {
        const Rect& r = kButtons[i].r;
        // A hit left of or on the middle is side 1. For Speed, left 8 and width 64, the middle is
        // (16 + 63) / 2 = 39, so x 39 gives side 1 and x 40 side 2.
        if (x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height)
          want.push_back({i, x <= (2 * r.left + r.width - 1) / 2 ? 1 : 2});
      }
      calls.clear();
      const int hit = ButtonFind(x, y);
      if ((calls != want || hit != !want.empty()) && ++wrong <= 5)
        ADD_FAILURE() << "click at (" << x << ", " << y << ") ran " << calls.size()
                      << " buttons, want " << want.size();
    }
  }
  EXPECT_EQ(wrong, 0);
  // The three sets of sub-buttons share the panel: one click reaches one of each.
  calls.clear();
  EXPECT_EQ(ButtonFind(530, 190), 1);
  EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{StepB, 1}, {MinesB, 1}, {DynamicB, 1}}));
  calls.clear();
  ButtonFind(8 + 40, 320);
  EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{SpeedB, 2}}));
}

// The four digits of the number display as drawn, read back against the font.
std::string ShownDigits() {
  std::string out;
  const READOUT& r = *Readouts[DigitsR];
  // The digit cells are 12 pixels apart, each glyph starting 3 pixels in and 1 down. A cell reads
  // '?' when its white pixels match no digit.
  for (int c = 0; c < 4; ++c) {
    const int x = r.Left + 12 * c + 3, y = r.Top + 1;
    const PixelSet lit = PixelsOf(0, WHITE, x, y, x + 7, y + 12);
    char shown = '?';
    for (char d = '0'; d <= '9'; ++d) {
      const char text[2] = {d, 0};
      if (lit == TextPixels(x, y, text)) shown = d;
    }
    // Light magenta is what Paint leaves behind. Any of it in the cell means the cell was not
    // redrawn, which overrides a digit matched above.
    if (!PixelsOf(0, LIGHTMAGENTA, x, y, x + 7, y + 12).empty()) shown = '!';  // box not black
    out += shown;
  }
  return out;
}

TEST_F(PanelsTest, DisplayDigitsValueSetsAndShowsFourDigits) {
  const struct {
    int value;
    const char* shown;
  } cases[] = {{7, "0007"}, {2345, "2345"}, {0, "0000"}, {9999, "9999"}, {1080, "1080"}};
  for (const auto& c : cases) {
    // Painting before each value proves that all four cells are drawn again, leading zeros
    // included.
    Paint();
    DisplayDigitsValue(c.value);
    EXPECT_EQ(DigitsValue, c.value);
    EXPECT_EQ(ShownDigits(), c.shown) << c.value;
  }
}

TEST_F(PanelsTest, DigitPadCellsSetOneDigit) {
  const int l = 579, t = 8;  // DigitsB's corner
  const struct {
    int x, y;
    // The column picks the decimal place and the row the digit: third column, row 7 gives 70 and
    // first column, row 1 gives 1000.
    int value;  // after the click, from 0000; -1: nothing changes
  } cases[] = {
      {l + 24 + 5, t + 7 * 12 + 5, 70},  // third column, row 7
      {l, t, 0},
      {l + 13, t + 12 + 1, 1000},  // the first column reaches one pixel into the second cell
      {l + 14, t + 12 + 1, 100},
      {l + 49, t + 12 * 9 + 1, 9},
      {l + 49, t + 120, 9},
      {l + 50, t + 60, -1},  // the last three pixel columns
      {l + 52, t + 60, -1},
      {l + 30, t + 121, -1},  // the last two pixel rows
      {l + 30, t + 122, -1},
  };
  for (const auto& c : cases) {
    // The reset comes before Paint, so the zeros it draws are covered and only the click's own
    // drawing remains.
    DisplayDigitsValue(0);
    // The click is given both in the mouse globals and as arguments, so the lookup and the pad's
    // handler see the same point.
    MouseX = int16_t(c.x), MouseY = int16_t(c.y);
    Paint();
    ButtonFind(c.x, c.y);
    EXPECT_EQ(DigitsValue, c.value < 0 ? 0 : c.value) << c.x << ", " << c.y;
    if (c.value < 0) {
      EXPECT_EQ(ShownDigits(), "!!!!") << "nothing drawn";
    } else {
      char want[8];
      std::snprintf(want, sizeof want, "%04d", c.value);
      // Only the digit clicked is redrawn; the others still show the paint.
      std::string shown = ShownDigits();
      for (int i = 0; i < 4; ++i) {
        if (shown[i] != '!') {
          EXPECT_EQ(shown[i], want[i]) << c.x << ", " << c.y;
        }
      }
      // Exactly three cells must be untouched; the loop above skips those and would also pass if
      // nothing had been drawn. A click that sets 0 over 0 still redraws its cell.
      EXPECT_EQ(std::count(shown.begin(), shown.end(), '!'), 3) << c.x << ", " << c.y;
    }
  }
}

int GaugeEnd(int index) {  // the last light red column of a gauge's bar, 13 if none
  // The scan starts at the gauge's left edge and looks one column ahead, so an empty bar returns
  // 13 and a full one stops at 113, before the frame at 114.
  int x = 13;
  while (GraphicsPixel(0, x + 1, Gauges[index]->Top + 2) == LIGHTRED) ++x;
  return x;
}

TEST_F(PanelsTest, RefreshGaugesFollowsTheShipsStatus) {
  GuiModeOn = 1;
  MaxTime = CurrTime = 0;
  ShipClass = 1, TurnBase = 100;  // 300 turns, 5000 energy
  CurrTurns = 150, CurrEnergy = 2500;
  RefreshGauges();
  EXPECT_EQ(GaugeEnd(TimeR), 13) << "no time seen yet: empty";
  EXPECT_EQ(MaxTurns, 300);
  EXPECT_EQ(GaugeEnd(TurnsR), 13 + 99 * 50 / 100 + 1);
  EXPECT_EQ(GaugeEnd(EnergyR), 63);
  CurrTime = 80;
  CurrTurns = 900, CurrEnergy = 5000;  // turns beyond the class's maximum
  RefreshGauges();
  EXPECT_EQ(MaxTime, 80);
  EXPECT_EQ(GaugeEnd(TimeR), 113);
  EXPECT_EQ(GaugeEnd(TurnsR), 113);
  EXPECT_EQ(GraphicsPixel(0, 114, Gauges[TurnsR]->Top + 2), WHITE) << "the frame stays";
  EXPECT_EQ(GaugeEnd(EnergyR), 113);
  // The readouts show the numbers.
  const READOUT& energy = *Readouts[EnergyR];
  EXPECT_EQ(PixelsOf(0, LIGHTRED, energy.Left, energy.Top, energy.Right, energy.Bottom),
            TextPixels(114 - 32, energy.Top + 3, "5000"));
  // A lower time keeps the scale; the readout shows the time as it is.
  CurrTime = 40;
  RefreshGauges();
  EXPECT_EQ(GaugeEnd(TimeR), 13 + 99 * 50 / 100 + 1);
  const READOUT& time = *Readouts[TimeR];
  EXPECT_EQ(PixelsOf(0, LIGHTRED, time.Left, time.Top, time.Right, time.Bottom),
            TextPixels(114 - 16, time.Top + 3, "40"));
  // The turns a day are the class's share by TurnBase, in percent.
  TurnBase = 150, CurrTurns = 225;
  RefreshGauges();
  EXPECT_EQ(MaxTurns, 450);
  EXPECT_EQ(GaugeEnd(TurnsR), 13 + 99 * 50 / 100 + 1);
  TurnBase = 100;
  // In text mode only the scale moves.
  GuiModeOn = 0;
  CurrTime = 120;
  Paint();
  RefreshGauges();
  EXPECT_EQ(MaxTime, 120);
  EXPECT_EQ(GraphicsPixel(0, 20, 15), LIGHTMAGENTA) << "nothing drawn in text mode";
}

// The bottom panel's choice as the data file kept it: devices and holds come back, the equipment
// (0) and anything outside the three give way to the holds.
TEST_F(PanelsTest, TheBottomPanelsChoiceComesBackWithTheGui) {
  GuiModeOn = 1;
  const struct {
    int16_t kept, shown;
  } cases[] = {{0, 2}, {1, 1}, {2, 2}, {7, 2}, {-3, 2}};
  for (const auto& c : cases) {
    for (int16_t b = EquipmentB; b <= HoldsB; ++b) Buttons[b]->ShowOff();
    BottomPanelShowing = c.kept;
    RefreshGui();
    EXPECT_EQ(BottomPanelShowing, c.shown) << c.kept;
    for (int16_t b = EquipmentB; b <= HoldsB; ++b)
      EXPECT_EQ(Buttons[b]->Bon, b == c.shown ? 1 : 0) << c.kept << " button " << b;
  }
}

TEST_F(PanelsTest, WholeScreenFrame) {
  GuiModeOn = 1;
  ShipClass = 1, TurnBase = 100, CurrTurns = 200, CurrEnergy = 1000, CurrTime = MaxTime = 60;
  BottomPanelShowing = 0;
  // Set directly and not through DisplayDigitsValue, so the digits can only appear if RefreshGui
  // draws them.
  DigitsValue = 1234;
  RefreshGui();
  EXPECT_EQ(BottomPanelShowing, HoldsB) << "the equipment choice gives way to the holds";
  EXPECT_EQ(Buttons[HoldsB]->Bon, 1);
  EXPECT_EQ(ShownDigits(), "1234");
  // Corners cut in black, the sunken rings, the black inside.
  EXPECT_EQ(GraphicsPixel(0, 0, 0), LIGHTGRAY);
  EXPECT_EQ(GraphicsPixel(0, 2, 2), BLACK);
  EXPECT_EQ(GraphicsPixel(0, MaxX, MaxY), WHITE);
  EXPECT_EQ(GraphicsPixel(0, 300, 2), LIGHTGRAY);
  EXPECT_EQ(GraphicsPixel(0, 300, 6), BLACK);
  // The window area's frame: two white, two grey, two dark grey rings, the area left alone.
  const int ring[] = {WHITE, WHITE, LIGHTGRAY, LIGHTGRAY, DARKGRAY, DARKGRAY};
  // Counts inwards from the outermost ring: x 122 to 127 on the left side, y 309 up to 304 at the
  // bottom.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(GraphicsPixel(0, WinLeft - 6 + i, 100), ring[i]) << i;
    EXPECT_EQ(GraphicsPixel(0, 300, WinBottom + 6 - i), ring[i]) << i;
  }
  // The terminal strip: raised grey, then sunken, then black.
  EXPECT_EQ(GraphicsPixel(0, 8, CrtTop - 7), WHITE);
  EXPECT_EQ(GraphicsPixel(0, 11, 400), LIGHTGRAY);
  EXPECT_EQ(GraphicsPixel(0, 13, 400), LIGHTGRAY);
  EXPECT_EQ(GraphicsPixel(0, MaxX - 13, 400), WHITE);
  // The sub-buttons stay undrawn in the sunken panel.
  EXPECT_EQ(GraphicsPixel(0, 530, 190), BLACK);
  // The digit pad's labels in light cyan: row 3 shows "3" in each column.
  EXPECT_EQ(PixelsOf(0, LIGHTCYAN, 579 + 2 * 12, 8 + 3 * 12, 579 + 3 * 12 - 1, 8 + 4 * 12 - 1),
            TextPixels(MaxX - 60 + 24 + 5, 8 + 36 + 4, "3"));
  std::string error;
  // Saves the frame for viewing; the test fails if /tmp cannot be written.
  ASSERT_TRUE(GraphicsSavePng(0, "/tmp/zvh_panels.png", &error)) << error;
}

}  // namespace
