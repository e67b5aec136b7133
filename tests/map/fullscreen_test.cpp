// The full-screen map as the player works it: every key of its loop, the keys that leave, the
// port detail under the boxes emptied at each redraw, a route map clicked or stepped into a
// neighbourhood, the mouse's particulars, the pointer it starts with, and the window's close.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>

#include "gui/mouse.h"
#include "gui/terminal.h"
#include "gui/zvhmisc.h"
#include "map_support.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/mousedev.h"
#include "platform/speaker.h"
#include "platform/window.h"

namespace {

bool OpenOk(std::string*) {
  return true;
}

using PixelSet = std::set<std::pair<int, int>>;

PixelSet Lit(int page, int x0, int y0, int x1, int y1, int color = -1) {
  PixelSet out;
  for (int y = y0; y <= y1; y++)
    for (int x = x0; x <= x1; x++) {
      const int c = GraphicsPixel(page, x, y);
      if (color < 0 ? c != BLACK : c == color) out.insert({x, y});
    }
  return out;
}

class FullScreenTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    SpeakerUseTest(true);
    SpeakerClearLog();
    Universe(200);
    for (int s = 1; s < 200; s++) Link(s, s + 1);
    GraphicsWindowOpen = OpenOk;
  }
  void TearDown() override {
    ConsoleSetExhaustedHook(nullptr);
    MapTest::TearDown();
  }
  // The full-screen map of `sector` drawn, without its loop, so that a test can click into it.
  void Show(int sector, int depth = 0) {
    if (!GraphicsOn) {
      ASSERT_EQ(GraphicsInit(), 1);
    }
    WinModeOn = 0;
    setgraphmode(GraphMode);
    MapFullScreenGeometry();
    MapShow(sector, depth);
    ASSERT_NE(ActionBox, nullptr);
  }
  // A click at the centre of a placed sector's cell.
  static void ClickSector(int s) {
    const int p = PositionOf(s);
    ASSERT_NE(p, 0) << s << " is not placed";
    MouseX = static_cast<int16_t>(MapLeft + ::Grid[p].XCord);
    MouseY = static_cast<int16_t>(MapTop + ::Grid[p].YCord);
    MouseActivity();
  }
  // A click on an action box, in its left half (up) or its right half (down).
  static void ClickBox(int box, bool up) {
    MouseX =
        static_cast<int16_t>(up ? ActionBox->Left + 5 : ActionBox->Left + ActionBox->Width - 5);
    MouseY = static_cast<int16_t>(ActionBox->MidY(box));
    MouseActivity();
  }
  // The detail's panel: under the column of eight boxes, ten lines of the 8x8 font high.
  static PixelSet Panel() { return Lit(0, ActionBox->Left, 8 * 26, 639, 8 * 26 + 79); }
};

TEST_F(FullScreenTest, EachKeyChangesItsSetting) {
  const int16_t list[] = {100, 7, 42};
  const struct {
    const char* keys;
    bool with_list;
    int16_t* value;
    int want;
  } cases[] = {
      {"B", false, &BoxesOn, 0},      {"b", false, &BoxesOn, 0},     {"E", false, &ExtendOn, 1},
      {"e", false, &ExtendOn, 1},     {"M", false, &LanesOnlyOn, 1}, {"m", false, &LanesOnlyOn, 1},
      {"N", false, &NumbersOn, 1},    {"n", false, &NumbersOn, 1},   {"L", false, &NumLevels, 4},
      {"l", false, &NumLevels, 2},    {"S", false, &InSector, 101},  {"s", false, &InSector, 99},
      {"S", true, &InSector, 7},      {"SSS", true, &InSector, 42},  {"R", false, &CharFactor, 130},
      {"r", false, &CharFactor, 110}, {"Bb", false, &BoxesOn, 1},    {"x", false, &NumLevels, 3},
  };
  for (const auto& c : cases) {
    MapReset();
    ArrayIndex = 0;
    if (c.with_list) {
      for (int k = 0; k < 3; k++) GraphArray[k] = list[k];
      ArrayIndex = 3;
    }
    ConsolePushKeys(c.keys);
    ConsolePushKey(27);
    GraphicsMap(100, 0);
    EXPECT_EQ(*c.value, c.want) << c.keys << (c.with_list ? " with a list" : "");
    EXPECT_EQ(ConsoleKeysQueued(), 0u) << c.keys;
  }
}

// Enter, ESC, D and d leave at once: what was typed after them stays for the caller.
TEST_F(FullScreenTest, TheLeavingKeysLeaveAtOnce) {
  for (int key : {int{13}, int{27}, int{'D'}, int{'d'}}) {
    MapReset();
    ConsolePushKey(key);
    ConsolePushKey('L');
    ConsolePushKey(27);
    GraphicsMap(100, 0);
    EXPECT_EQ(NumLevels, 3) << key;
    EXPECT_EQ(ConsoleKeysQueued(), 2u) << key;
    while (ConsoleKeysQueued() > 0) getch();
  }
}

// The detail under the boxes belongs to the centre as it is now: every product's letter and
// quantity in its colour; nothing for a centre without quantities, nothing with the boxes off.
TEST_F(FullScreenTest, TheDetailPanelShowsTheCentreOfEachRedrawOnly) {
  CurrTypes = 3;
  Sectora[100].Quantities[0] = 1300, Sectora[100].Quantities[1] = 0;
  Sectora[100].Quantities[2] = 7;
  Show(100);
  const int left = ActionBox->Left, top = ActionBox->Bottom + 1;
  setactivepage(1);
  setviewport(left, top, 639, top + 80, 1);
  clearviewport();
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  settextjustify(CENTER_TEXT, CENTER_TEXT);
  setcolor(WHITE);
  outtextxy(ActionBox->Width / 2, 8, "100");
  settextjustify(LEFT_TEXT, TOP_TEXT);
  const char* amounts[] = {" 1300", "    0", "    7"};
  for (int i = 0; i < 3; i++) {
    moveto(8, 8 * (i + 3) + 2 * i + 2);
    const char letter[3] = {TypeLetter[i], ':', 0};
    setcolor(LIGHTGRAY);
    outtext(letter);
    setcolor(TypeColors[i]);
    outtext(amounts[i]);
  }
  setviewport(0, 0, 639, 479, 1);
  for (int color : {int{WHITE}, int{LIGHTGRAY}, TypeColors[0], TypeColors[1], TypeColors[2]})
    EXPECT_EQ(Lit(0, left, top, 639, top + 80, color), Lit(1, left, top, 639, top + 80, color))
        << "colour " << color;
  setactivepage(0);

  ClickSector(101);  // no port there
  EXPECT_EQ(InSector, 101);
  EXPECT_TRUE(Panel().empty()) << "the old centre's quantities are gone";
  ClickSector(100);
  EXPECT_FALSE(Panel().empty());
  ClickBox(0, true);  // Boxes Off
  ASSERT_EQ(BoxesOn, 0);
  EXPECT_TRUE(Panel().empty()) << "nothing beside Boxes Off";
}

// A route laid on the diagonal becomes a neighbourhood map when a sector on it is clicked or the
// "+Sector-" box steps along it.
TEST_F(FullScreenTest, ARouteClickedOrSteppedBecomesANeighbourhood) {
  const int16_t route[] = {50, 51, 52, 53};
  for (int k = 0; k < 4; k++) ListSector[k] = GraphArray[k] = route[k];
  ArrayIndex = 4;
  Show(0, 4);
  ASSERT_EQ(NumLevels, 2);
  ASSERT_NE(PositionOf(53), MidPosition);
  SpeakerClearLog();
  ClickSector(52);
  ASSERT_EQ(SpeakerLog().size(), 1u) << "the selection click";
  EXPECT_EQ(SpeakerLog()[0].frequency, 500u);
  EXPECT_EQ(InDepth, 0);
  EXPECT_EQ(PositionOf(52), MidPosition);
  EXPECT_NE(PositionOf(53), 0) << "its neighbourhood, one level deep";
  EXPECT_EQ(PositionOf(50), 0);

  Show(0, 4);
  ASSERT_NE(PositionOf(53), 0);
  ClickBox(4, true);
  EXPECT_EQ(InDepth, 0);
  EXPECT_EQ(InSector, 51) << "the route's next entry";
  EXPECT_EQ(PositionOf(51), MidPosition);
  EXPECT_NE(PositionOf(50), 0);
  EXPECT_EQ(PositionOf(53), 0) << "no longer the route";
  ClickBox(4, true);
  EXPECT_EQ(InSector, 52);
}

// The text a line of an action box shows, as the yellow pixels of its band, against the text
// drawn the same way on the hidden page. Line -1 is the heading, +1 the value, 0 a lone label.
testing::AssertionResult BoxShows(int box, int line, const char* text) {
  const int x = ActionBox->MidX(box), y = ActionBox->MidY(box) + 5 * line;
  const int x0 = ActionBox->Left + 1, x1 = ActionBox->Left + ActionBox->Width - 2;
  const PixelSet got = Lit(0, x0, y - 4, x1, y + 4, YELLOW);
  setactivepage(1);
  setviewport(0, 0, 639, 479, 1);
  clearviewport();
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  settextjustify(CENTER_TEXT, CENTER_TEXT);
  setcolor(YELLOW);
  outtextxy(x, y, text);
  const PixelSet want = Lit(1, x0, y - 4, x1, y + 4, YELLOW);
  setactivepage(0);
  if (got == want) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "box " << box << " line " << line << " is not " << text;
}

// Each box names its setting and shows its state, in both states; the column is one box, the
// boxes' own, with the boxes off.
TEST_F(FullScreenTest, TheBoxesShowTheirSettingsInBothStates) {
  Show(100);
  EXPECT_EQ(ActionBox->Left, 569);
  EXPECT_EQ(ActionBox->Bottom, 8 * 26 - 1) << "eight boxes 26 pixels high";
  const char* headings[] = {"Boxes",    "Extend",   "Numbers", "MSL Only",
                            "+Sector-", "+Levels-", "+Resize-"};
  for (int b = 0; b < 7; b++) EXPECT_TRUE(BoxShows(b, -1, headings[b]));
  EXPECT_TRUE(BoxShows(7, 0, "Done"));
  const struct {
    int16_t* flag;
    int box;
  } toggles[] = {{&ExtendOn, 1}, {&NumbersOn, 2}, {&LanesOnlyOn, 3}};
  for (const auto& t : toggles) {
    for (int16_t on : {int16_t{1}, int16_t{0}}) {
      ExtendOn = NumbersOn = LanesOnlyOn = 0;
      *t.flag = on;
      DrawMap();
      EXPECT_TRUE(BoxShows(0, 1, "On")) << t.box;
      for (const auto& other : toggles)
        EXPECT_TRUE(BoxShows(other.box, 1, other.box == t.box && on ? "On" : "Off")) << t.box;
    }
  }
  NumLevels = 7, CharFactor = 90;
  DrawMap();
  EXPECT_TRUE(BoxShows(4, 1, "100"));
  EXPECT_TRUE(BoxShows(5, 1, "6"));
  EXPECT_TRUE(BoxShows(6, 1, "70%"));
  // A click on a toggle's box changes that setting alone, with the selection click.
  for (const auto& t : toggles) {
    ExtendOn = NumbersOn = LanesOnlyOn = 0;
    SpeakerClearLog();
    ClickBox(t.box, false);
    EXPECT_EQ(ExtendOn + NumbersOn + LanesOnlyOn, 1) << t.box;
    EXPECT_EQ(*t.flag, 1) << t.box;
    EXPECT_EQ(SpeakerLog().size(), 1u) << t.box;
  }
  ClickBox(0, true);
  ASSERT_EQ(ActionBox->Number, 1);
  EXPECT_TRUE(BoxShows(0, -1, "Boxes"));
  EXPECT_TRUE(BoxShows(0, 1, "Off"));
  EXPECT_TRUE(Lit(0, ActionBox->Left, 26, 639, 8 * 26 - 1, YELLOW).empty()) << "one box only";
}

// "i" replaces the map by the mouse driver's particulars until the next redraw.
TEST_F(FullScreenTest, InfoShowsTheMousesParticulars) {
  MouseDevSetPresent(true);
  ConsolePushKey('i');
  ConsolePushKey(27);
  GraphicsMap(100, 0);
  const mInfo* m = mInformation();
  MouseDevSetPresent(false);
  ASSERT_STREQ(MouseType[m->Type], "PS/2");
  char text[120];
  snprintf(text, sizeof text, "Mouse Type: %s   Software Version: %d.%d   IRQ Number: %d",
           MouseType[m->Type], m->MajorVers, m->MinorVers, m->Irq);
  setactivepage(1);
  setviewport(0, 0, 639, 479, 1);
  clearviewport();
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  settextjustify(LEFT_TEXT, TOP_TEXT);
  setcolor(WHITE);
  outtextxy(10, 10, text);
  setactivepage(0);
  EXPECT_EQ(Lit(0, 0, 0, 639, 40), Lit(1, 0, 0, 639, 40));
  EXPECT_TRUE(Lit(0, 0, 41, 568, 479).empty()) << "the map is cleared for them";
}

// A click made before the map opened, with either button, is not taken for one in it.
TEST_F(FullScreenTest, AClickMadeBeforeTheMapIsNotTakenInIt) {
  for (int button : {0, 1}) {
    MapReset();
    MouseDevEvent(button, true, 600, 10);  // where the Boxes box will be
    MouseDevEvent(button, false, 600, 10);
    ConsolePushKey(27);
    GraphicsMap(100, 0);
    EXPECT_EQ(BoxesOn, 1) << "button " << button;
  }
}

// What the loop sees of the pointer while it runs, on the real window (SDL's dummy driver).
struct PointerSeen {
  int x = -1, y = -1, shown = 0;
  bool confined = false;
  SDL_Rect rect{};
} seen;
bool LookAtThePointer() {
  WindowPresent();  // the loop's next frame
  SDL_Window* w = nullptr;
  for (Uint32 id = 1; id < 64 && !w; id++) w = SDL_GetWindowFromID(id);
  MouseDevPos(&seen.x, &seen.y);
  seen.shown = MouseDevShown();
  const SDL_Rect* r = w ? SDL_GetWindowMouseRect(w) : nullptr;
  seen.confined = r != nullptr;
  if (r) seen.rect = *r;
  return true;  // ESC: leave
}

// The map starts with the pointer shown on "Done" and held inside the whole window (the screen,
// as the driver's range for it says); the hold goes with the window.
TEST_F(FullScreenTest, ThePointerStartsOnDoneAndStaysInTheWindow) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  GraphicsWindowOpen = [](std::string* why) { return WindowOpen(why); };
  GraphicsWindowClose = WindowClose;
  seen = PointerSeen{};
  ConsoleSetExhaustedHook(LookAtThePointer);
  GraphicsMap(100, 0);
  EXPECT_EQ(seen.x, 569 + 35) << "the middle of the boxes' column";
  EXPECT_EQ(seen.y, 7 * 26 + 13) << "the middle of Done";
  EXPECT_EQ(seen.shown, 1);
  ASSERT_TRUE(seen.confined);
  EXPECT_EQ(seen.rect.x, 0);
  EXPECT_EQ(seen.rect.y, 0);
  EXPECT_EQ(seen.rect.w, 640);
  EXPECT_EQ(seen.rect.h, 480);
  EXPECT_FALSE(MouseDevRangeOf(nullptr, nullptr, nullptr, nullptr)) << "freed with the window";
  GraphicsWindowClose = nullptr;
}

int hook_calls;
bool CloseTheWindowOnce() {
  if (++hook_calls == 1) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    for (Uint32 id = 1; id < 64 && !e.window.windowID; id++)
      if (SDL_GetWindowFromID(id)) e.window.windowID = id;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&e);
  }
  return hook_calls >= 100;  // ESC at last, so that a failure cannot hang
}

// Closing the window while the map shows leaves the map, back to the text screen.
TEST_F(FullScreenTest, TheWindowsCloseLeavesTheMap) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  GraphicsWindowOpen = [](std::string* why) { return WindowOpen(why); };
  GraphicsWindowClose = WindowClose;
  hook_calls = 0;
  ConsoleSetExhaustedHook(CloseTheWindowOnce);
  GraphicsMap(100, 0);
  EXPECT_LT(hook_calls, 100) << "left by the close, not by ESC";
  EXPECT_FALSE(WindowIsOpen());
  GraphicsWindowClose = nullptr;
  std::string why;
  if (WindowOpen(&why)) WindowClose();  // lowers the player's close flag for later tests
}

}  // namespace
