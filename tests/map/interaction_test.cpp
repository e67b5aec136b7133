// Steering the map: the window map's buttons and their limits, the full-screen map's action
// boxes, keys and clicks, the text screen given back cell for cell, the notice where no window
// can open, and the route of G on the map.
#include <string>
#include <vector>

#include "db/settings.h"
#include "gui/button.h"
#include "gui/mouse.h"
#include "gui/panels.h"
#include "gui/terminal.h"
#include "gui/zvhmisc.h"
#include "core/mainloop.h"
#include "map_support.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/mousedev.h"
#include "platform/speaker.h"
#include "screens/hooks.h"

namespace {

// Takes the place of GraphicsWindowOpen: it reports success and leaves the reason string alone, so
// the map can be drawn and its pixels read back with no real window.
bool OpenOk(std::string*) {
  return true;
}
// The tests look for the words "no display here" on the text screen, so a change to this message
// must be matched in those searches.
bool OpenNone(std::string* why) {
  *why = "No graphics window: no display here.";
  return false;
}

// The fixture gives each test a universe of 200 sectors linked in one chain and an empty sound
// log. Tests either call a click handler directly on the shared button, or queue keys first and
// then enter the map's own loop.
class InteractionTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    SpeakerUseTest(true);
    SpeakerClearLog();
    Universe(200);
    // Being a chain, sector s has only s - 1 and s + 1 as neighbours, which leaves a single route
    // between two sectors.
    for (int s = 1; s < 200; s++) Link(s, s + 1);
  }
  void TearDown() override {
    // The hook is a global that the route test sets; cleared here, it does not carry over into
    // later tests.
    GraphicsMapHook = nullptr;
    MapTest::TearDown();
  }
  // The GUI showing with the window map of `centre`.
  void Gui(int centre) {
    // The opener has to be in place before GraphicsMode is called, since GuiModeOn is expected to
    // be 1 straight after.
    GraphicsWindowOpen = OpenOk;
    GraphicsMode();
    ASSERT_EQ(GuiModeOn, 1);
    GraphicsMap(centre, 0);
  }
  // It has no click function because the tests call the handlers themselves; the handlers leave
  // its state in Bon.
  BUTTON button{0, 0, 40, 20, nullptr, 7, 0, "b"};
};

TEST_F(InteractionTest, TheWindowButtonsStepWithinTheirLimits) {
  Gui(100);
  struct Case {
    const char* what;
    void (*click)(BUTTON*);
    // Side 1 is the left half of a button and steps up, side 2 is the right half and steps down.
    // The last row passes 0, neither half, and it too steps up.
    int side;
    int16_t* value;
    int before, after;
  } cases[] = {
      {"sector up", SectorButtonClick, 1, &InSector, 100, 101},
      {"sector down", SectorButtonClick, 2, &InSector, 100, 99},
      {"sector down at 1", SectorButtonClick, 2, &InSector, 1, 1},
      {"sector up at the last", SectorButtonClick, 1, &InSector, 200, 200},
      {"levels down at 1", LevelButtonClick, 2, &NumLevels, 1, 1},
      {"levels up at 99", LevelButtonClick, 1, &NumLevels, 99, 99},
      {"levels up", LevelButtonClick, 0, &NumLevels, 3, 4},
  };
  for (auto& c : cases) {
    *c.value = static_cast<int16_t>(c.before);
    ButtonSide = static_cast<int16_t>(c.side);
    // Cleared for each row so that entry 0 is the sound of this click and not of an earlier one.
    SpeakerClearLog();
    c.click(&button);
    EXPECT_EQ(*c.value, c.after) << c.what;
    EXPECT_EQ(button.Bon, 0) << c.what;
    ASSERT_FALSE(SpeakerLog().empty()) << c.what;
    EXPECT_EQ(SpeakerLog()[0].frequency, 500u) << c.what;
    EXPECT_EQ(SpeakerLog()[0].ms, 8) << c.what;
  }
  EXPECT_EQ(MapOn, 1);
}

TEST_F(InteractionTest, StepsWalkThroughASearchResultAndStopAtItsEnds) {
  Gui(100);
  const int16_t result[] = {100, 7, 42, 13, 150};
  for (int k = 0; k < 5; k++) GraphArray[k] = result[k];
  // ArrayIndex is the number of entries in use. With a result present the steps follow its order,
  // not the sector numbers: up from 100 goes to 7, although 101 is the next sector.
  ArrayIndex = 5;
  std::vector<int> seen;
  ButtonSide = 1;
  // Four steps reach the last entry from the first, so the fifth and sixth clicks show that the
  // end holds and does not wrap round.
  for (int k = 0; k < 6; k++) SectorButtonClick(&button), seen.push_back(InSector);
  EXPECT_EQ(seen, (std::vector<int>{7, 42, 13, 150, 150, 150}));
  ButtonSide = 2;
  seen.clear();
  for (int k = 0; k < 6; k++) SectorButtonClick(&button), seen.push_back(InSector);
  EXPECT_EQ(seen, (std::vector<int>{13, 42, 7, 100, 100, 100}));
  EXPECT_EQ(PositionOf(100), MidPosition);
}

TEST_F(InteractionTest, ResizeGrowsEverythingAndStopsAtTheSmallestBox) {
  Gui(100);
  ButtonSide = 1;
  ScaleButtonClick(&button);
  EXPECT_EQ(CharFactor, 130);
  EXPECT_EQ(XRadius, 22);
  EXPECT_EQ(YRadius, 24);
  // The spacing keeps to three times the radius: 3 * 22 = 66 across and 3 * 24 = 72 down.
  EXPECT_EQ(XSpacing, 66);
  EXPECT_EQ(YSpacing, 72);
  // Only the x radius is made small, YRadius still being 24. That is enough for the step down to
  // be refused as a whole, with the text size and the spacing left as they were.
  XRadius = 2;
  ButtonSide = 2;
  ScaleButtonClick(&button);
  EXPECT_EQ(CharFactor, 130);
  EXPECT_EQ(XRadius, 2);
  EXPECT_EQ(XSpacing, 66);
}

TEST_F(InteractionTest, TogglesShowTheirNewStateAndTheMapButtonTakesTheDigits) {
  Gui(100);
  NumbersButtonClick(&button);
  EXPECT_EQ(NumbersOn, 1);
  EXPECT_EQ(button.Bon, 1);
  NumbersButtonClick(&button);
  EXPECT_EQ(NumbersOn, 0);
  EXPECT_EQ(button.Bon, 0);
  ExtendButtonClick(&button);
  EXPECT_EQ(ExtendOn, 1);
  EXPECT_EQ(button.Bon, 1);

  // Sector 20 is neither the first centre nor the typed one, so the fallback cannot be mistaken
  // for a map that stayed where it was.
  CurrSector = 20;
  DigitsValue = 150;
  MapButtonClick(&button);
  EXPECT_EQ(PositionOf(150), MidPosition);
  DigitsValue = 999;  // beyond the universe: the ship's sector
  MapButtonClick(&button);
  EXPECT_EQ(PositionOf(20), MidPosition);
  EXPECT_EQ(button.Bon, 0);
}

// A click on the window map puts the sector on the pad; once the window area is cleared the
// same spot picks nothing.
TEST_F(InteractionTest, AClearedWindowAreaHasNoMapToClick) {
  const struct {
    const char* name;
    void (*clear)();
  } clears[] = {{"ClearWin", ClearWin}, {"ClearScreen", ClearScreen}};
  for (const auto& c : clears) {
    Gui(100);
    const int p = PositionOf(101);
    ASSERT_NE(p, 0);
    const int x = MapLeft + ::Grid[p].XCord, y = MapTop + ::Grid[p].YCord;
    DisplayDigitsValue(0);
    MouseDevEvent(0, true, x, y);
    MouseDevEvent(0, false, x, y);
    MainLoopPass();
    EXPECT_EQ(DigitsValue, 101) << c.name;
    DisplayDigitsValue(0);
    c.clear();
    MouseDevEvent(0, true, x, y);
    MouseDevEvent(0, false, x, y);
    MainLoopPass();
    EXPECT_EQ(DigitsValue, 0) << c.name << ": nothing under the click";
    TextMode();
  }
}

TEST_F(InteractionTest, TheSelectionClickIsSilentWhenSwitchedOff) {
  ClickOn = 0;
  SoundSelected();
  EXPECT_TRUE(SpeakerLog().empty());
  ClickOn = 1;
  SoundSelected();
  ASSERT_EQ(SpeakerLog().size(), 1u);
  EXPECT_EQ(SpeakerLog()[0].frequency, 500u);
}

TEST_F(InteractionTest, ActionBoxesAnswerClicksUpToTheirUnclampedEdge) {
  ASSERT_EQ(GraphicsInit(), 1);
  // Eight boxes of 70 by 26 from (569, 0) cover x 569 to 638 and y 0 to 207. Row 30 gives 30 / 26
  // = box 1, and row 208 is just past box 7.
  BOX column(1, 8, 70, 26, 569, 0, LIGHTRED);
  struct {
    int x, y, box;
  } cases[] = {{569, 0, 0}, {638, 207, 7}, {638, 208, -1}, {568, 10, -1}, {600, 30, 1}};
  for (auto& c : cases) EXPECT_EQ(column.CursorIn(c.x, c.y, 0), c.box) << c.x << "," << c.y;
  // The last argument of CursorIn decides the sound: 0 only asks for the box, 1 also clicks when
  // one is hit.
  EXPECT_TRUE(SpeakerLog().empty());
  EXPECT_EQ(column.CursorIn(600, 30, 1), 1);
  ASSERT_EQ(SpeakerLog().size(), 1u);
  EXPECT_EQ(SpeakerLog()[0].frequency, 500u);
  EXPECT_EQ(SpeakerLog()[0].ms, 8);

  // The box would end at 600 + 100 - 1 = 699. Right is cut to the screen's 639, yet x 680 still
  // counts as a hit.
  BOX wide(1, 1, 100, 26, 600, 0, LIGHTRED);
  EXPECT_EQ(wide.Right, 639);
  EXPECT_EQ(wide.CursorIn(680, 5, 0), 0);
}

// The value line of an action box shows exactly `text`.
testing::AssertionResult Shows(int box, const char* text) {
  const int x = ActionBox->MidX(box), y = ActionBox->MidY(box) + 5;
  // Only yellow pixels are collected, and the two sets must be equal, so an extra pixel fails as
  // surely as a lacking one.
  std::set<std::pair<int, int>> want, got;
  for (int yy = y - 4; yy <= y + 4; yy++)
    for (int xx = ActionBox->Left + 1; xx < ActionBox->Left + 69; xx++)
      if (GraphicsPixel(0, xx, yy) == YELLOW) got.insert({xx, yy});
  setactivepage(1);
  // Text is placed relative to the viewport; with the whole screen as viewport, x and y mean the
  // same on both pages.
  setviewport(0, 0, 639, 479, 1);
  clearviewport();
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  settextjustify(CENTER_TEXT, CENTER_TEXT);
  setcolor(YELLOW);
  outtextxy(x, y, text);
  for (int yy = y - 4; yy <= y + 4; yy++)
    for (int xx = ActionBox->Left + 1; xx < ActionBox->Left + 69; xx++)
      if (GraphicsPixel(1, xx, yy) == YELLOW) want.insert({xx, yy});
  // Later drawing goes to the active page, so page 0 must be active again before the map is
  // redrawn.
  setactivepage(0);
  if (want == got) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "box " << box << " does not show " << text;
}

TEST_F(InteractionTest, TheFullScreenMapsKeysAndBoxesChangeItsSettings) {
  GraphicsWindowOpen = OpenOk;
  ConsolePushKeys("LLsR");
  ConsolePushKey('e');
  ConsolePushKey(27);
  GraphicsMap(100, 0);
  EXPECT_EQ(NumLevels, 5);
  EXPECT_EQ(InSector, 99);
  EXPECT_EQ(CharFactor, 130);
  EXPECT_EQ(ExtendOn, 1);
  EXPECT_EQ(ActionBox, nullptr);

  // The boxes' labels, then clicks on them through the loop's mouse.
  WinModeOn = 0;
  EXPECT_FALSE(GraphicsInGraphMode()) << "leaving the map gives the text mode back";
  setgraphmode(GraphMode);
  ASSERT_TRUE(GraphicsInGraphMode());
  MapFullScreenGeometry();
  CharFactor = 140;
  NumLevels = 1;
  MapShow(100, 0);
  ASSERT_NE(ActionBox, nullptr);
  EXPECT_TRUE(Shows(4, "100"));
  EXPECT_TRUE(Shows(5, "0"));
  EXPECT_TRUE(Shows(6, "120%"));
  BoxesBox();
  ASSERT_EQ(ActionBox->Number, 1);
  EXPECT_TRUE(Shows(0, "Off"));
  BoxesBox();

  struct {
    int x, y;
    int16_t* value;
    int want;
  } clicks[] = {
      {575, 4 * 26 + 5, &InSector, 101},  // left half of "+Sector-"
      {630, 4 * 26 + 5, &InSector, 100},  // right half
      {604, 5 * 26 + 5, &NumLevels, 2},   // the middle counts as the left half
      {630, 2 * 26 + 5, &NumbersOn, 1},
  };
  for (auto& c : clicks) {
    MouseX = static_cast<int16_t>(c.x), MouseY = static_cast<int16_t>(c.y);
    MouseActivity();
    EXPECT_EQ(*c.value, c.want) << c.x << "," << c.y;
  }
  // A click on a sector makes it the centre.
  const int p = PositionOf(101);
  ASSERT_NE(p, 0);
  MouseX = static_cast<int16_t>(::Grid[p].XCord), MouseY = static_cast<int16_t>(::Grid[p].YCord);
  MouseActivity();
  EXPECT_EQ(InSector, 101);
  EXPECT_EQ(PositionOf(101), MidPosition);
  MouseX = 600, MouseY = 7 * 26 + 5;
  ReturnOn = 0;
  MouseActivity();
  EXPECT_EQ(ReturnOn, 1);
}

TEST_F(InteractionTest, LeavingTheFullScreenMapGivesTheTextScreenBackCellForCell) {
  GraphicsWindowOpen = OpenOk;
  for (int r = 1; r <= 25; r++) {
    gotoxy(1, r);
    // The low four bits, the text colour, change from row to row. Rows 16 apart share a colour but
    // differ in their number, so a shifted row would be noticed.
    textattr(0x10 + r % 16);
    ConsolePuts(("row " + std::to_string(r) + " of the text screen").c_str());
  }
  // The cursor is moved away from where the last text ended, so its return is tested too.
  gotoxy(17, 9);
  std::vector<ConsoleCell> before(80 * 25);
  gettext(1, 1, 80, 25, before.data());
  ConsolePushKey('d');
  GraphicsMap(50, 0);
  std::vector<ConsoleCell> after(80 * 25);
  gettext(1, 1, 80, 25, after.data());
  for (size_t k = 0; k < before.size(); k++) {
    // ASSERT stops at the first wrong cell; EXPECT could report all 2000.
    ASSERT_EQ(after[k].ch, before[k].ch) << "cell " << k;
    ASSERT_EQ(after[k].attr, before[k].attr) << "cell " << k;
  }
  EXPECT_EQ(wherex(), 17);
  EXPECT_EQ(wherey(), 9);
  EXPECT_EQ(MapOn, 0);
}

TEST_F(InteractionTest, WithoutAWindowTheMapSaysWhyOnceAndLeavesTheScreen) {
  GraphicsWindowOpen = OpenNone;
  Keys("/50G");
  RunLoop();
  int told = 0;
  for (int r = 1; r <= 25; r++) told += Row(r).find("no display here") != std::string::npos;
  EXPECT_EQ(told, 1);
  EXPECT_EQ(GuiActive, 0);
  Keys("/50G");
  RunLoop();
  // The rows are counted afresh, so a second notice on another row would make this 2.
  told = 0;
  for (int r = 1; r <= 25; r++) told += Row(r).find("no display here") != std::string::npos;
  EXPECT_EQ(told, 1);
}

// Returns true on every 2000th call only; the false answers in between leave the search time to
// finish before the loop is given up.
bool GiveUpNowAndThen() {
  static unsigned polls;
  return ++polls % 2000 == 0;
}

TEST_F(InteractionTest, GWithADestinationDrawsTheRouteOnTheMap) {
  GraphicsWindowOpen = OpenOk;
  ConsoleSetExhaustedHook(GiveUpNowAndThen);  // the search polls the keyboard
  GraphicsMapHook = GraphicsMap;              // as the start-up links them
  Keys("/50,53G");
  RunLoop();
  // The route 50, 51, 52, 53 on the diagonal of the full screen's grid, its neighbours beside.
  EXPECT_EQ(NumLevels, 2);
  // The steps between the route's cells are 12, 11 and 12: from 81 to 93, 104 and 116.
  EXPECT_EQ(PositionOf(50), 93 - 11 - 1);
  EXPECT_EQ(PositionOf(51), 93);
  EXPECT_EQ(PositionOf(52), 104);
  EXPECT_EQ(PositionOf(53), 116);
  EXPECT_NE(PositionOf(49), 0);
  EXPECT_NE(PositionOf(54), 0);
  // The route's four sectors are counted in ArrayIndex, just as a search result is.
  EXPECT_EQ(ArrayIndex, 4);
  // The cells taken lie evenly about the grid's middle column, and a route's map is centred on
  // the whole screen's width, not on the map's rectangle beside the boxes.
  ASSERT_EQ(BoxesOn, 1);
  EXPECT_EQ(MidXCord, MaxX / 2);
}

}  // namespace
