// The map's drawing on the headless framebuffer: sectors and lines drawn one at a time on a
// cleared window area, so that every lit pixel is theirs, then whole maps for the clicks. Texts
// are compared pixel for pixel with the same text drawn on the hidden page.
#include <cstdio>
#include <set>
#include <string>
#include <utility>

#include "comm/ansi.h"
#include "gui/terminal.h"
#include "gui/zvhmisc.h"
#include "map_support.h"
#include "platform/graphics.h"

namespace {

using PixelSet = std::set<std::pair<int, int>>;

class DrawTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    ASSERT_EQ(GraphicsInit(), 1);
    WinModeOn = 1;
    MapWindowGeometry();
    Grid(11, 9);
  }
  // A layout of the universe around `centre` with nothing drawn yet.
  void Lay(int centre) {
    Layout(centre);
    InitMidCords();
    InitCords();
    InitSlopes();
    setactivepage(0);
    MapWindowGeometry();
    clearviewport();
  }
  int X(int s) { return MapLeft + ::Grid[PositionOf(s)].XCord; }
  int Y(int s) { return MapTop + ::Grid[PositionOf(s)].YCord; }
  static int At(int x, int y) { return GraphicsPixel(0, x, y); }
  static PixelSet Lit(int page, int color, int x0, int y0, int x1, int y1) {
    PixelSet out;
    for (int y = y0; y <= y1; y++)
      for (int x = x0; x <= x1; x++)
        if (GraphicsPixel(page, x, y) == color) out.insert({x, y});
    return out;
  }
  // The stroked text as the sector labels draw it, centred at (x, y) of the window, on page 1.
  static PixelSet Label(int x, int y, const char* text, int divisor = 100) {
    setactivepage(1);
    clearviewport();
    settextstyle(SMALL_FONT, HORIZ_DIR, USER_CHAR_SIZE);
    setusercharsize(CharFactor, divisor, CharFactor, divisor);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    setcolor(WHITE);
    outtextxy(x, y, text);
    PixelSet out = Lit(1, WHITE, 0, 0, 639, 479);
    clearviewport();
    setactivepage(0);
    return out;
  }
  static int LabelHeight() {
    settextstyle(SMALL_FONT, HORIZ_DIR, USER_CHAR_SIZE);
    setusercharsize(CharFactor, 100, CharFactor, 100);
    return textheight("T");
  }
};

TEST_F(DrawTest, AOneWayWarpEndsInAnArrowHeadAndATwoWayWarpInNone) {
  Universe(3);
  OneWay(1, 2);
  Link(1, 3);
  Lay(1);
  const int from = PositionOf(1);
  for (int target : {2, 3}) {
    clearviewport();
    DrawLine(from, PositionOf(target));
    // The arrow's strokes end at the target's box edge: look at their far ends and middles.
    const int a = X(target) - X(1), b = Y(target) - Y(1);
    int slope = 0;
    while (slope < 7 && !(Slopes[slope].XComp == std::abs(a) && Slopes[slope].YComp == std::abs(b)))
      slope++;
    ASSERT_LT(slope, 7);
    const SLOPE& s = Slopes[slope];
    const int sx = a < 0 ? -1 : 1, sy = b < 0 ? -1 : 1;
    const int ex = X(target) - sx * s.DeltaX, ey = Y(target) - sy * s.DeltaY;
    int lit = 0;
    for (auto [dx, dy] : {std::pair{s.XLeft, s.YLeft}, std::pair{s.XRight, s.YRight}}) {
      lit += At(ex + sx * dx, ey + sy * dy) == WHITE;
      lit += At(ex + sx * dx / 2, ey + sy * dy / 2) == WHITE;
    }
    EXPECT_EQ(lit, target == 2 ? 4 : 0) << "warp to " << target;
    EXPECT_EQ(At(ex, ey), WHITE);
  }
}

TEST_F(DrawTest, ALaneBetweenTwoLaneSectorsIsThickAndBlue) {
  Universe(3);
  Link(1, 2);
  Link(1, 3);
  Sectors[1].Switch |= LaneSw;
  Sectors[2].Switch |= LaneSw;
  Lay(1);
  for (int target : {2, 3}) {
    clearviewport();
    DrawLine(PositionOf(1), PositionOf(target));
    const int mx = (X(1) + X(target)) / 2, my = (Y(1) + Y(target)) / 2;
    const PixelSet blue = Lit(0, LIGHTBLUE, mx - 6, my, mx + 6, my);
    const PixelSet white = Lit(0, WHITE, mx - 6, my, mx + 6, my);
    if (target == 2) {
      EXPECT_GE(blue.size(), 3u);
      EXPECT_TRUE(white.empty());
    } else {
      EXPECT_TRUE(blue.empty());
      EXPECT_GE(white.size(), 1u);
      EXPECT_LE(white.size(), 2u);
    }
  }
}

TEST_F(DrawTest, ALineBendsRoundASectorInItsWay) {
  Universe(3);
  Link(2, 3);
  Lay(1);
  // Two cells two columns apart with the centre's cell between them.
  for (bool blocked : {true, false}) {
    clearviewport();
    ::Grid[49].Sector = static_cast<int16_t>(blocked ? 1 : 0);
    ::Grid[40].Sector = 2, ::Grid[59].Sector = 3;
    DrawLine(40, 59);
    const int cx = MapLeft + ::Grid[49].XCord, cy = MapTop + ::Grid[49].YCord;
    // The bend point lies above the middle cell's centre by half a row.
    EXPECT_EQ(At(cx, cy - YSpacing / 2) == WHITE, blocked);
    EXPECT_EQ(At(cx, cy) == WHITE, !blocked);
  }
}

TEST_F(DrawTest, ADeadEndHasASecondEllipseAndTheCentreAThickOne) {
  Universe(4);
  Link(1, 2);
  Link(1, 3);
  Link(3, 4);
  Lay(1);
  const int outline = GPortColor[SelectColor(2)];
  struct {
    int sector;
    bool dead_end, thick;
  } cases[] = {{2, true, false}, {3, false, false}, {1, false, true}};
  for (auto& c : cases) {
    clearviewport();
    DrawSector(PositionOf(c.sector));
    const int x = X(c.sector), y = Y(c.sector);
    EXPECT_EQ(At(x + XRadius - 3, y) == outline, c.dead_end) << c.sector;
    EXPECT_EQ(At(x + XRadius, y), outline) << c.sector;
    EXPECT_EQ(At(x + XRadius + 1, y) == outline, c.thick) << c.sector;
  }
}

// A busted sector is outlined in the busted colour whatever its port; numbers from 1000 on are
// drawn smaller in numbers-only mode, so that four digits fit the ellipse.
TEST_F(DrawTest, BustedOutlinesAndFourDigitNumbers) {
  Universe(1200);
  Link(1, 2);
  Link(1, 1000);
  strcpy(Sectors[2].PortType, "BBS");
  Sectors[2].Switch |= BustedSw;
  Lay(1);
  clearviewport();
  DrawSector(PositionOf(2));
  ASSERT_NE(GPortColor[1], GPortColor[SelectColor(2)]) << "the case tells them apart";
  EXPECT_EQ(At(X(2) + XRadius, Y(2)), GPortColor[1]);
  NumbersOn = 1;
  for (int s : {1, 1000}) {
    clearviewport();
    DrawSector(PositionOf(s));
    const std::string number = std::to_string(s);
    EXPECT_EQ(Lit(0, WHITE, X(s) - 30, Y(s) - 30, X(s) + 30, Y(s) + 30),
              Label(X(s) - MapLeft, Y(s) - MapTop - 2, number.c_str(), s < 1000 ? 65 : 75))
        << s;
  }
}

TEST_F(DrawTest, MarksStandAboveTheNumberAndTheNotationBelowThePort) {
  Universe(3);
  Link(1, 2);
  Link(1, 3);
  RunDay = 20;
  Sectors[2].Fighters = 50, Sectors[2].RobDay = 16;
  strcpy(Sectors[2].Notation, "abc");
  Sectors[3].Fighters = 50;
  Lay(1);
  const int h = LabelHeight();
  const int tw = textwidth("T");
  struct {
    int sector;
    int color;
    std::vector<std::pair<int, const char*>> texts;  // x offset, text, at the marks' height
    bool notation;
  } cases[] = {
      {2, LIGHTRED, {{-tw, "f"}}, true},
      {2, LIGHTGREEN, {{tw, "4"}}, true},
      {3, LIGHTRED, {{0, "ftr"}}, false},
      {1, LIGHTRED, {}, false},
  };
  for (auto& c : cases) {
    clearviewport();
    DrawSector(PositionOf(c.sector));
    const int x = X(c.sector), y = Y(c.sector), wx = x - MapLeft, wy = y - MapTop;
    PixelSet want;
    for (auto [dx, text] : c.texts) {
      PixelSet t = Label(wx + dx, wy - 2 - 3 * h / 2, text);
      want.insert(t.begin(), t.end());
    }
    EXPECT_EQ(Lit(0, c.color, x - 30, y - 40, x + 30, y - 6), want) << c.sector;
    const PixelSet note = Lit(0, LIGHTCYAN, x - 30, y - 40, x + 30, y + 40);
    if (c.notation)
      EXPECT_EQ(note, Label(wx, wy + 3 * h / 2 - 2, "abc")) << c.sector;
    else
      EXPECT_TRUE(note.empty()) << c.sector;
  }
  // The number above the port letters, and in numbers-only mode the number alone, larger.
  clearviewport();
  DrawSector(PositionOf(3));
  EXPECT_EQ(Lit(0, WHITE, X(3) - 30, Y(3) - 30, X(3) + 30, Y(3) + 30),
            Label(X(3) - MapLeft, Y(3) - MapTop - 2 - h / 2, "3"));
  NumbersOn = 1;
  clearviewport();
  DrawSector(PositionOf(3));
  EXPECT_EQ(Lit(0, WHITE, X(3) - 30, Y(3) - 30, X(3) + 30, Y(3) + 30),
            Label(X(3) - MapLeft, Y(3) - MapTop - 2, "3", 65));
}

TEST_F(DrawTest, EveryDrawnEllipseLeadsAClickBackToItsSector) {
  Universe(40);
  for (int s = 1; s < 40; s++) Link(s, s + 1);
  for (int s = 1; s + 7 <= 40; s += 3) Link(s, s + 7);
  NumLevels = 6;
  MapShow(1, 0);
  int placed = 0;
  for (int p = 0; p < NumPositions; p++) {
    const int s = ::Grid[p].Sector;
    const int x = MapLeft + ::Grid[p].XCord, y = MapTop + ::Grid[p].YCord;
    if (x < MapLeft || x > MapRight || y < MapTop || y > MapBottom) continue;
    if (s <= 0) {
      EXPECT_EQ(SectorFind(x, y), 0) << "empty cell " << p;
      continue;
    }
    placed++;
    for (auto [dx, dy] :
         {std::pair{0, 0}, {XRadius, 0}, {-XRadius, 0}, {0, YRadius}, {0, -YRadius}}) {
      const int cx = x + dx, cy = y + dy;
      if (cx < MapLeft || cx > MapRight || cy < MapTop || cy > MapBottom) continue;
      EXPECT_EQ(SectorFind(cx, cy), s) << "sector " << s << " at " << dx << "," << dy;
    }
  }
  EXPECT_GT(placed, 10);
  EXPECT_EQ(SectorFind(MapLeft - 1, MapTop + 100), 0);
}

// The cell a crowded sector was pushed out of is empty to the mouse.
TEST_F(DrawTest, AClickWhereASectorWasPushedOutFindsNothing) {
  Universe(11);
  for (int t = 2; t <= 7; t++) Link(1, t);
  for (int t = 8; t <= 11; t++) Link(2, t);
  NumLevels = 3;
  ExtendOn = 1;
  MapShow(1, 0);
  ASSERT_EQ(::Grid[40].Sector, -1);
  EXPECT_EQ(SectorFind(MapLeft + ::Grid[40].XCord, MapTop + ::Grid[40].YCord), 0);
  EXPECT_EQ(SectorFind(X(2), Y(2)), 2);
}

TEST_F(DrawTest, ThePortDetailListsTheCentresQuantitiesUnderTheBoxes) {
  Universe(3);
  Link(1, 2);
  CurrTypes = 3;
  Sectora[1].Quantities[0] = 1300, Sectora[1].Quantities[2] = 7;
  WinModeOn = 0;
  MapFullScreenGeometry();
  MapShow(1, 0);
  ASSERT_NE(ActionBox, nullptr);
  // The same texts drawn where the detail draws them, in the default font.
  const int left = ActionBox->Left, top = ActionBox->Bottom + 1;
  const PixelSet shown = Lit(0, TypeColors[0], left, top, 639, top + 80);
  setactivepage(1);
  setviewport(left, top, 639, top + 80, 1);
  clearviewport();
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  settextjustify(LEFT_TEXT, TOP_TEXT);
  setcolor(TypeColors[0]);
  outtextxy(8 + 16, 8 * 3 + 2, " 1300");
  const PixelSet want = Lit(1, TypeColors[0], left, top, 639, top + 80);
  setactivepage(0);
  EXPECT_EQ(shown, want);
  // Without quantities nothing is shown there.
  Sectora[1].Quantities[0] = Sectora[1].Quantities[2] = 0;
  MapShow(1, 0);
  EXPECT_TRUE(Lit(0, TypeColors[0], left, top, 639, top + 80).empty());
}

}  // namespace
