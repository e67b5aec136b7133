// The GUI's fixed layout for the 640x480 screen: the widget tables built once, the frame of the
// whole screen, the gauges kept current, the digit pad and the hand-over of a click to every
// button under it. The left column is placed from the left edge, the right-hand columns from
// MaxX, everything from the top.
#include "gui/panels.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "db/settings.h"
#include "db/state.h"
#include "gui/button.h"
#include "gui/drawing.h"
#include "gui/gauge.h"
#include "gui/handlers.h"
#include "gui/mouse.h"
#include "gui/panel.h"
#include "gui/readout.h"
#include "gui/terminal.h"
#include "platform/graphics.h"

// Builds the screen's widgets and keeps what they show in step with the ship's state. InitGui has
// to run first, as it fills the tables the rest index. RefreshGui then paints the whole screen
// from the outer frame inwards and ends with the digits, readouts and gauges; RefreshReadouts and
// RefreshGauges can later run alone to bring the values up to date. ButtonFind passes a click to
// the handlers, with ButtonSide telling them where it fell. The digit pad's state is held twice,
// in Digits and in DigitsValue, and DigitsButton and DisplayDigitsValue set both together.
BUTTON* Buttons[MaxButtons];
PANEL* Panels[MaxPanels];
GAUGE* Gauges[MaxGauges];
READOUT* Readouts[MaxReadouts];
int16_t NumButtons, NumPanels;

// Each value is a row's position in ButtonLayout: six rows, then nine commands at 6 to 14, so Move
// is 15 and Info, the last, is 46. Positions 7, 8, 36 and 38 have rows but no name here. A row put
// in the middle shifts the later numbers, and also the ranges that CmdsButtonsOff (35 to 39) and
// RefreshGui walk.
int16_t EquipmentB = 0, DevicesB = 1, HoldsB = 2, SectorB = 3, DigitsB = 4, EnterB = 5, MapB = 6,
        PairsB = 9, TradeB = 10, GotoB = 11, ExploreB = 12, AttackB = 13, ClearB = 14, MoveB = 15,
        ScanB = 16, DeployB = 17, StepB = 18, ExpressB = 19, JumpB = 20, AvoidB = 21,
        MoveScanB = 22, MoveQuitB = 23, MinesB = 24, FightersB = 25, DisruptorsB = 26,
        EprobesB = 27, GenesisB = 28, DeployQuitB = 29, DynamicB = 30, EnhancedB = 31, MriB = 32,
        PlanetB = 33, ScanQuitB = 34, ZVComputerB = 35, ZVHScriptB = 37, ZVHMiscCmdsB = 39,
        BottomB = 39, ExtendB = 40, SectorsB = 41, LevelsB = 42, ResizeB = 43, NumbersB = 44,
        SpeedB = 45, InfoB = 46;
int16_t MiddleP = 3, BottomP = 4, DigitsP = 5, MoveP = 6;
// Positions 0 to 16 follow the rows of kReadouts; 17 is the number display, which InitGui builds
// from its panel. The first three also index Gauges, so a gauge and its readout share a number.
int16_t TimeR = 0, TurnsR = 1, EnergyR = 2, SectorR = 3, ShieldsR = 4, FightersR = 5,
        ExperienceR = 6, DispositionR = 7, CreditsR = 8, MinesR = 9, DisruptorR = 10, EprobesR = 11,
        ScannerClassR = 12, HyperR = 13, EmptyR = 14, FullR = 15, ProductR = 16, DigitsR = 17,
        EquipmentR, HoldsR, DevicesR, OtherR;

// The thousands come first, the units last.
int16_t Digits[4];
int16_t DigitsValue;
// What CursorIn returned for the button being handled. ButtonFind sets it anew for each button it
// asks, so it means something only inside a handler.
int16_t ButtonSide;

namespace {

constexpr int ReadoutHeight = 13, GaugePanelHeight = 29, GaugeHeight = 8, ButtonHeight = 15;
constexpr int DigitHeight = 12, DigitWidth = 12, TopDelta = 8, SideDelta = 8;
constexpr int BackColor = 128;

struct ButtonRow {
  int left, top, width, height;
  void (*function)(BUTTON*);
  unsigned char color, textColor;
  const char* text;
};

struct ReadoutRow {
  int right, top, chars, height, adjust;
  const char* text;
};

// In table index order; the index globals above name the rows.
std::vector<ButtonRow> ButtonLayout() {
  // Both depend on MaxX, so it has to be set before the layout is built. With MaxX 639, col is 521
  // and mapX is 319 - 200 + 3 = 122, which is also the left edge of the ring around the window
  // area (WinLeft - 6).
  const int col = MaxX - 118, mapTop = 312, mapX = MaxX / 2 - (78 + 2) * 5 / 2 + 2 + 1;
  std::vector<ButtonRow> rows = {
      {8, 198, 111, 15, EquipmentButton, 3, 1, "Equipment"},
      {8, 215, 63, 15, DevicesButton, 3, 1, "Devices"},
      {72, 215, 47, 15, HoldsButton, 3, 1, "Holds"},
      {82, 108, 32, 13, CurrSectorButton, 7, 7, ""},  // under the sector readout's value
      {MaxX - 60, TopDelta, 53, 123, DigitsButton, 2, 2, ""},
      {MaxX - 60, 135, 53, 24, EnterButton, 1, 1, ""},  // under the number display
  };
  const char* commands[] = {"Map",   "Port",   "Land",   "Pairs", "Trade",
                            "Go to", "Explor", "Attack", "Clear>"};
  void (*handlers[])(BUTTON*) = {MapButton,  PortButton,    LandButton,   PairsButton, TradeButton,
                                 GotoButton, ExploreButton, AttackButton, ClearButton};
  for (int i = 0; i < 9; ++i)
    rows.push_back({col, TopDelta + 17 * i, 55, ButtonHeight, handlers[i], 5, 14, commands[i]});
  // Move, Scan and Dply are followed by their three groups of sub-buttons. The groups lie over one
  // another at tops 185, 203 and 221, inside the MoveP panel, so only one group can be shown at a
  // time.
  const ButtonRow rest[] = {
      {col, 163, 37, 15, MoveButton, 4, 2, "Move"},
      {col + 74, 163, 37, 15, ScanButton, 4, 2, "Scan"},
      {col + 37, 163, 37, 15, DeployButton, 4, 2, "Dply"},
      {525, 185, 39, 15, StepButton, 2, 4, "Step"},
      {567, 185, 61, 15, ExpressButton, 2, 4, "Express"},
      {525, 203, 39, 15, JumpButton, 2, 4, "Jump"},
      {567, 203, 61, 15, AvoidButton, 2, 4, "Avoid"},
      {525, 221, 39, 15, MoveScanButton, 2, 4, "Scan"},
      {567, 221, 61, 15, MoveQuitButton, 2, 4, "Quit"},
      {525, 185, 47, 15, MinesButton, 2, 4, "Mines"},
      {575, 185, 53, 15, FightersButton, 2, 4, "Fghtrs"},
      {525, 203, 47, 15, DisruptorsButton, 2, 4, "Drpts"},
      {575, 203, 53, 15, EprobesButton, 2, 4, "Probes"},
      {525, 221, 63, 15, GenesisButton, 2, 4, "Genesis"},
      {591, 221, 37, 15, DeployQuitButton, 2, 4, "Quit"},
      {525, 185, 103, 15, DynamicButton, 2, 4, "Dynamic"},
      {525, 203, 71, 15, EnhancedButton, 2, 4, "Enhanced"},
      {599, 203, 29, 15, MRIButton, 2, 4, "MRI"},
      {525, 221, 53, 15, PlanetButton, 2, 4, "Planet"},
      {581, 221, 47, 15, ScanQuitButton, 2, 4, "Quit"},
      {col, 244, 111, 15, ZVComputerButton, 9, 5, "ZV Computer"},
      {col, 261, 111, 15, ZVMainCmdsButton, 9, 5, "ZV Main Cmds"},
      {col, 278, 111, 15, ZVHScriptsButton, 9, 5, "ZVH Scripts"},
      {col, 295, 111, 15, ZVHDatabaseButton, 9, 5, "ZVH Database"},
      {col, 312, 111, 15, ZVHMiscCmdsButton, 9, 5, "ZVH Misc Cmds"},
      {mapX, mapTop, 77, 15, ExtendButton, 6, 3, "Extend"},
      {mapX + 79, mapTop, 78, 15, SectorButton, 6, 3, "+Sector-"},
      {mapX + 159, mapTop, 78, 15, LevelButton, 6, 3, "+Levels-"},
      {mapX + 239, mapTop, 78, 15, ScaleButton, 6, 3, "+Resize-"},
      {mapX + 319, mapTop, 78, 15, NumbersButton, 6, 3, "Numbers"},
      {SideDelta, 312, 64, 15, SpeedButton, 9, 14, "+Speed-"},
      {74, 312, 45, 15, InfoButton, 9, 14, "Info"},
  };
  rows.insert(rows.end(), std::begin(rest), std::end(rest));
  return rows;
}

// Rows stand in index order. Those from "Mines" to "HyperDrv" and those from "Empty" on take the
// same space on the bottom panel; RefreshReadouts shows one set or the other.
const ReadoutRow kReadouts[] = {
    {114, 21, 3, ReadoutHeight, 0, "Time"},
    {114, 53, 3, ReadoutHeight, 0, "Turns"},
    {114, 85, 6, ReadoutHeight, 0, "Energy"},
    {114, 108, 4, ReadoutHeight, 0, "Sector"},
    {114, 122, 4, ReadoutHeight, 0, "Shields"},
    {114, 136, 5, ReadoutHeight, 0, "Fightrs"},
    {114, 150, 6, ReadoutHeight, 0, "Rank"},
    {114, 164, 6, ReadoutHeight, 0, "Disp"},
    {114, 178, 8, ReadoutHeight, 0, "Crds"},
    {114, 237, 3, ReadoutHeight, 0, "Mines"},
    {114, 251, 3, ReadoutHeight, 0, "Disruptrs"},
    {114, 265, 3, ReadoutHeight, 0, "E-probes"},
    {114, 279, 3, ReadoutHeight, 0, "Scanner"},
    {114, 293, 3, ReadoutHeight, 0, "HyperDrv"},
    {114, 239, 3, 14, 0, "Empty"},
    {114, 256, 3, 14, 0, "Full"},
    {109, 290, 11, 14, 0, ""},
};

std::vector<unsigned char> putArea;

// The pointer is hidden only while it lies over the left column, where gauges and readouts go.
bool HideOverLeftColumn() {
  // mPos has to come first, because it is what sets cursor and brings it up to date. A true result
  // means the caller owes an mShow.
  mPos();
  const bool over = cursor->x_pos < WinLeft && cursor->y_pos < WinBottom;
  if (over) mHide();
  return over;
}

void ShowNumber(int16_t index, long value) {
  char text[16];
  std::snprintf(text, sizeof text, "%ld", value);
  Readouts[index]->Show(text);
}

int Percent(long value, long max) {
  // A maximum of 0, as for an unknown ship class, gives 0 rather than a division by zero. The
  // quotient is cut, not rounded: 150 of 400 gives 37. A value above the maximum gives more than
  // 100, which the gauge limits.
  return max == 0 ? 0 : int16_t(value * 100 / max);
}

void DrawDigit(int c) {
  const READOUT& r = *Readouts[DigitsR];
  const int x = r.Left + DigitWidth * c + 3, y = r.Top + 1;
  // The old digit is blanked first, since outtextxy paints only the strokes of the new one. The
  // caller must have run DigitTextStyle.
  SolidFill(x, y, x + 7, y + 12, BLACK);
  char text[8];
  // The remainder keeps the text to one character when Digits[0] is 10 or more: 12345 is stored as
  // 12, 3, 4, 5 and drawn as 2345, while DigitsValue keeps the full number.
  std::snprintf(text, sizeof text, "%1d", Digits[c] % 10);
  setcolor(WHITE);
  outtextxy(x, y, text);
}

void DigitTextStyle() {
  // Unlike a ScreenView, this gives nothing back: font, justification and viewport stay set after
  // the caller is done.
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  settextjustify(LEFT_TEXT, TOP_TEXT);
  setviewport(0, 0, MaxX, MaxY, 1);
}

template <typename T, size_t N>
void Clear(T* (&table)[N]) {
  // The entries must become null as well, because the refresh functions take a null entry to mean
  // that the widgets are not built.
  for (auto& p : table) delete p, p = nullptr;
}

}  // namespace

void (*GuiSetProductIndex)() = nullptr;
int (*GuiLostCount)() = nullptr;
void (*GuiGraphicsMap)(int, int) = nullptr;

// MaxX must be set by now. Nothing is drawn here, and a widget pointer kept from before a second
// call is no longer valid.
void InitGui() {
  // Built anew on a second call; the old widgets go rather than leak.
  Clear(Buttons), Clear(Panels), Clear(Gauges), Clear(Readouts);
  int n = 0;
  for (const ButtonRow& b : ButtonLayout())
    Buttons[n++] =
        new BUTTON(b.left, b.top, b.width, b.height, b.function, b.color, b.textColor, b.text);
  NumButtons = int16_t(n);
  for (int i = 0; i < 3; ++i) {
    // The plates start at 8, 40 and 72, each 29 high with a gap of 3. A gauge 102 wide leaves 100
    // columns inside its frame, one for each percent.
    const int top = TopDelta + i * (GaugePanelHeight + 3);
    Panels[i] = new PANEL(SideDelta, top, 111, GaugePanelHeight, 1);
    Gauges[i] = new GAUGE(13, top + 4, 102, GaugeHeight, 28);
  }
  Panels[MiddleP] = new PANEL(SideDelta, 104, 111, 90, 1);
  Panels[BottomP] = new PANEL(SideDelta, 233, 111, 77, 1);
  Panels[DigitsP] = new PANEL(MaxX - 60, 135, 53, 24, 1);
  Panels[MoveP] = new PANEL(MaxX - 118, 181, 111, 59, 0);
  NumPanels = 7;
  n = 0;
  for (const ReadoutRow& r : kReadouts)
    Readouts[n++] = new READOUT(r.right, r.top, r.chars, r.height, r.text, r.adjust, 10, 12);
  const PANEL& pad = *Panels[DigitsP];
  Readouts[DigitsR] = new READOUT(pad.Right - 2, pad.Top + 5, 6, pad.Height - 8, "", -2, 10, 12);
  const READOUT& product = *Readouts[ProductR];
  // The product readout's image sets the size of the buffer. The address is taken after assign,
  // which may move the storage.
  GetPutSize = imagesize(product.Left, product.Top, product.Right, product.Bottom);
  putArea.assign(GetPutSize, 0);
  GetPutArea = putArea.data();
  const PANEL& move = *Panels[MoveP];
  // The pointer's resting place is the middle of the sub-command panel: with MaxX 639 it spans 521
  // to 631 by 181 to 239, which gives (576, 210).
  StoreX = (move.Left + move.Right) / 2;
  StoreY = (move.Top + move.Bottom) / 2;
}

void RefreshGui() {
  // Each box fills its whole inside and the next covers all but a one-pixel rim, so the five
  // together leave a sunken edge five pixels wide. The order from outside to inside matters.
  for (int i = 0; i <= 4; ++i) BorderBox(i, i, MaxX - i, MaxY - i, DARKGRAY, DARKGRAY, -1);
  setcolor(BLACK);
  line(1, 1, 4, 4);
  line(MaxX - 1, MaxY - 1, MaxX - 4, MaxY - 4);
  Box(5, 5, MaxX - 5, MaxY - 5, BackColor);

  // With MaxY 479 CrtTop is 336, so the plate starts at 329 and the black well runs from 335 to
  // 465, one line beyond the strip's 336 to 464 at either end.
  const int middle = CrtTop - 7;
  BorderBox(8, middle, MaxX - 8, MaxY - 8, LIGHTGRAY);
  BorderBox(9, middle + 1, MaxX - 9, MaxY - 9, LIGHTGRAY);
  BorderBox(13, middle + 5, MaxX - 13, MaxY - 13, DARKGRAY, DARKGRAY, -1);
  Box(14, middle + 6, MaxX - 14, MaxY - 14, BLACK);

  // The rings start six pixels out and the sixth lies one pixel outside the window area, so the
  // area itself is not drawn on.
  const int l = WinLeft - 6, t = WinTop - 6, r = WinRight + 6, b = WinBottom + 6;
  const int ring[] = {WHITE, WHITE, LIGHTGRAY, LIGHTGRAY, DARKGRAY, DARKGRAY};
  for (int i = 0; i < 6; ++i) Rectangle(l + i, t + i, r - i, b - i, ring[i]);

  // The sub-buttons at 18 to 34 are left out, as their groups would be drawn over one another.
  for (int i = 0; i < NumButtons; ++i)
    if (Buttons[i] && (i <= DeployB || i >= ZVComputerB)) Buttons[i]->ShowOff();
  // The panels come after the buttons on purpose: their plates cover the textless sector and Enter
  // buttons, which still receive clicks because ButtonFind does not look at what is drawn on top.
  for (int i = 0; i < NumPanels; ++i)
    if (Panels[i]) Panels[i]->Show();

  for (int i = 0; i <= 9; ++i) {
    const char digit[2] = {char('0' + i), 0};
    for (int j = 0; j <= 3; ++j)
      writetext(MaxX - 60 + DigitWidth * j + 5, TopDelta + DigitHeight * i, digit, LIGHTCYAN);
  }
  Readouts[DigitsR]->Show("");

  // A saved choice outside the three bottom-panel buttons would index past them.
  if (BottomPanelShowing <= EquipmentB || BottomPanelShowing > HoldsB) BottomPanelShowing = HoldsB;
  // This has to come before RefreshReadouts, which chooses the bottom panel's contents by the
  // button that is lit.
  Buttons[BottomPanelShowing]->ShowOn();

  DisplayDigitsValue(DigitsValue);
  RefreshReadouts();
  RefreshGauges();
}

void RefreshGauges() {
  // Done before the test for graphics mode, so the largest time seen is kept in text mode too.
  if (CurrTime > MaxTime) MaxTime = CurrTime;
  if (!GuiModeOn || !Gauges[TimeR]) return;
  const bool hidden = HideOverLeftColumn();

  Gauges[TimeR]->Show(Percent(CurrTime, MaxTime));
  ShowNumber(TimeR, CurrTime);

  // A class outside the table gives maxima of 0 and so empty gauges, instead of a read past the
  // arrays. TurnBase is a percentage: a table entry of 3 with a TurnBase of 250 gives 3 * 250 /
  // 100 = 7 turns.
  const bool known = ShipClass >= 0 && ShipClass < int(std::size(ShipTurns));
  MaxTurns = known ? int16_t(long(ShipTurns[ShipClass]) * TurnBase / 100) : 0;
  Gauges[TurnsR]->Show(Percent(CurrTurns, MaxTurns));
  ShowNumber(TurnsR, CurrTurns);

  Gauges[EnergyR]->Show(Percent(CurrEnergy, known ? ShipEnergy[ShipClass] : 0));
  ShowNumber(EnergyR, CurrEnergy);

  if (hidden) mShow();
}

namespace {

void ShowEquipment() {
  ShowNumber(MinesR, Mines);
  ShowNumber(DisruptorR, Disruptors);
  ShowNumber(EprobesR, Eprobes);
  ShowNumber(ScannerClassR, ScannerClass);
  Readouts[HyperR]->Show(TransWarpOn ? "Yes" : "No");
}

void ShowHolds() {
  if (GuiSetProductIndex) GuiSetProductIndex();
  char text[16];
  if (ProductIndex == -1) {
    std::snprintf(text, sizeof text, "Empty");
    // With nothing aboard, the whole hold counts as empty, so the readouts below show all of it as
    // empty and 0 as full. This changes the shared CurrEmpty, not just the display.
    CurrEmpty = CurrHolds;
  } else if (ProductIndex == 9) {
    std::snprintf(text, sizeof text, "Colonists");
  } else if (ProductIndex >= 0 && ProductIndex < MaxTypes) {
    std::snprintf(text, sizeof text, "%.11s", Product[ProductIndex].Name);
  } else {
    // A product the table does not know: the game's own word for it.
    std::snprintf(text, sizeof text, "%.9s", CurrProduct);
  }
  // A product aboard counts every hold as full.
  if (CurrEmpty == CurrHolds && ProductIndex != -1) CurrEmpty = 0;
  const size_t len = std::strlen(text);
  // Half the unused width is added behind the name: "Empty" leaves 6 of 11 places and gets 3
  // spaces. The result is at most 11 characters, which fits text.
  for (size_t pad = len < 11 ? (11 - len) / 2 : 0; pad > 0; --pad) std::strcat(text, " ");
  Readouts[ProductR]->Show(text);
  ShowNumber(EmptyR, CurrEmpty);
  ShowNumber(FullR, CurrHolds - CurrEmpty);
  DigitTextStyle();
  writetext(35, Readouts[FullR]->Bottom + 4, "Contents", LIGHTGREEN);
}

void ShowDevices() {
  int n = 0;
  for (int16_t d : Devices) n += d != 0;
  // Leaving here also keeps the divisions below from dividing by 0.
  if (n == 0) return;
  const PANEL& panel = *Panels[BottomP];
  int h, y;
  if (n < 7) {
    // Up to six names share the height less a margin, at most 16 pixels apart. With five on the
    // 77-pixel panel the step is 73 / 5 = 14. y starts one step too high because the loop adds h
    // before it draws.
    h = std::min((panel.Height - 4) / n, 16);
    y = panel.Top + 2 - h;
  } else {
    h = panel.Height / n;
    y = panel.Top - h;
  }
  DigitTextStyle();
  for (int i = 0; i < MaxDevices; ++i) {
    if (!Devices[i]) continue;
    y += h;
    writetext(13, y, DevicesNames[i], LIGHTGREEN);
  }
}

// Composed on the hidden page and copied whole, like the widgets.
void ShowLostData(int count) {
  const PANEL& move = *Panels[MoveP];
  DigitTextStyle();
  setactivepage(1);
  move.Show();
  writetext(move.Left + 20, move.Top + 8, "Lost Data", WHITE);
  char text[12];
  std::snprintf(text, sizeof text, "%d", count);
  writetext(move.Left + 52, move.Top + 28, text, LIGHTRED);
  // WinArea serves as the copy buffer, so whatever its first part held is overwritten. Only the
  // part with the text is copied, and the panel's edges on the visible page stay as they are.
  getimage(move.Left + 16, move.Top + 8, move.Left + 96, move.Top + 38, WinArea);
  setactivepage(0);
  putimage(move.Left + 16, move.Top + 8, WinArea, COPY_PUT);
}

}  // namespace

void RefreshReadouts() {
  if (!GuiModeOn || !Readouts[SectorR]) return;
  const bool hidden = HideOverLeftColumn();
  // An unknown current sector is replaced for good, not only for the display.
  if (CurrSector == 0) CurrSector = FinishSector;
  ShowNumber(SectorR, CurrSector);
  ShowNumber(ShieldsR, Shields);
  ShowNumber(FightersR, Fighters);
  ShowNumber(ExperienceR, Experience);
  ShowNumber(DispositionR, Disposition);
  ShowNumber(CreditsR, Credits);
  if (Buttons[EquipmentB]->Bon)
    ShowEquipment();
  else if (Buttons[HoldsB]->Bon)
    ShowHolds();
  else if (Buttons[DevicesB]->Bon)
    ShowDevices();
  if (hidden) mShow();

  const int lost = GuiLostCount ? GuiLostCount() : 0;
  // The notice is drawn on the panel the sub-buttons use, so it waits until none of their three
  // owners is lit.
  if (lost != 0 && DebugOn && WinArea && !Buttons[MoveB]->Bon && !Buttons[DeployB]->Bon &&
      !Buttons[ScanB]->Bon)
    ShowLostData(lost);
}

int ButtonFind(int x, int y) {
  // Every button is asked, also after a hit: overlapping sub-buttons each see the click and act
  // only while their owner is on.
  int hit = 0;
  for (int i = 0; i < NumButtons; ++i) {
    BUTTON* button = Buttons[i];
    if (!button) continue;
    ButtonSide = int16_t(button->CursorIn(x, y));
    if (ButtonSide == 0) continue;
    if (button->Function) button->Function(button);
    hit = 1;
  }
  return hit;
}

void DigitsButton(BUTTON*) {
  DigitTextStyle();
  const BUTTON& pad = *Buttons[DigitsB];
  // The loops count the cell borders left of and above the click. With the pad at (579, 8), a
  // click at (600, 50) passes the border at 592 but not 604, and those at 20, 32 and 44 but not
  // 56: column 1, row 3, which sets the hundreds to 3. The pad is slightly larger than its 4 by 10
  // cells, so a click on its rim falls through to the return below.
  int c = 0, r = 0;
  while (c <= 3 && pad.Left + DigitWidth * (c + 1) + 1 < MouseX) ++c;
  while (r <= 9 && pad.Top + DigitHeight * (r + 1) < MouseY) ++r;
  if (c > 3 || r > 9) return;
  SoundSelected();
  mHide();
  Digits[c] = int16_t(r);
  DigitsValue = int16_t(1000 * Digits[0] + 100 * Digits[1] + 10 * Digits[2] + Digits[3]);
  DrawDigit(c);
  mShow();
}

void DisplayDigitsValue(int Value) {
  mHide();
  // 1234 splits into 1, 2, 3 and 4. The digits and the value are stored even before the readout
  // exists, and RefreshGui draws them later.
  Digits[0] = int16_t(Value / 1000);
  Digits[1] = int16_t(Value % 1000 / 100);
  Digits[2] = int16_t(Value % 100 / 10);
  Digits[3] = int16_t(Value % 10);
  DigitsValue = int16_t(Value);
  if (Readouts[DigitsR]) {
    DigitTextStyle();
    for (int c = 0; c < 4; ++c) DrawDigit(c);
  }
  mShow();
}
