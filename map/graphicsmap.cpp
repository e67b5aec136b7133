// Showing the map: in the GUI's window area (drawn, then back to the caller), or over the whole
// screen from text mode, where the map runs its own loop of keys and clicks until the player
// leaves and the text screen then comes back cell for cell as it was.
//
// The full-screen map opens the graphics window itself. Where no window can open the player is
// told why once and the text screen stays as it was.
#include <cstdlib>
#include <string>

#include "db/state.h"
#include "gui/mouse.h"
#include "gui/panels.h"
#include "gui/terminal.h"
#include "gui/zvhmisc.h"
#include "gui/textout.h"
#include "map/map.h"
#include "nav/nav.h"
#include "platform/console.h"
#include "platform/memory.h"
#include "platform/waitinput.h"
#include "platform/window.h"

namespace {

constexpr int kCrtCells = 80 * 25;
constexpr int kEnter = 13, kEsc = 27;

void MapViewport() {
  setviewport(MapLeft, MapTop, MapRight, MapBottom, 1);
}

// The graphics screen for the full-screen map: false, with the text screen untouched, where
// there is none.
bool EnterGraphics() {
  if (!GuiActive) return false;
  if (!GraphicsOn && !GraphicsInit()) return false;
  std::string why;
  if (!GraphicsWindowOpen(&why)) {
    if (wherex() > 1) StdoutPutc('\n');
    StdoutWrite(why.data(), why.size());
    StdoutPutc('\n');
    GuiActive = 0;  // the GUI cannot open either: said once for both
    return false;
  }
  // The window shows the map alone: the text cells are not drawn over it.
  WindowSetBeforePresent(nullptr);
  ConsoleHostNotice(kInWindowNotice);
  setgraphmode(GraphMode);
  return true;
}

void LeaveGraphics() {
  restorecrtmode();
  if (GraphicsWindowClose) GraphicsWindowClose();
  WindowSetBeforePresent(GraphicsConsoleDraw);
  GraphicsConsoleForget();
  ConsoleHostNotice(nullptr);
}

bool Key() {
  if (!kbhit()) return false;
  const int k = getch();
  switch (k) {
    case kEnter:
    case kEsc:
    case 'D':
    case 'd':
      ReturnOn = 1;
      break;
    case 'B':
    case 'b':
      BoxesBox();
      break;
    case 'E':
    case 'e':
      ExtendBox();
      break;
    case 'M':
    case 'm':
      LanesBox();
      break;
    case 'N':
    case 'n':
      NumberBox();
      break;
    case 'L':
      NumLevels++, LevelBox();
      break;
    case 'l':
      NumLevels--, LevelBox();
      break;
    case 'S':
      InSector++, InIndex++, SectorBox();
      break;
    case 's':
      InSector--, InIndex--, SectorBox();
      break;
    case 'R':
      Sign = 1, ScaleBox();
      break;
    case 'r':
      Sign = -1, ScaleBox();
      break;
    case 'i':
      GetInfo();
      break;
    case 0:
      if (kbhit()) getch();
      break;  // an extended key: its scan code goes too
    default:
      break;
  }
  return true;
}

}  // namespace

void MapWindowGeometry() {
  NumCols = 11, NumRows = 9;
  MapLeft = static_cast<int16_t>(WinLeft), MapTop = static_cast<int16_t>(WinTop);
  MapWidth = static_cast<int16_t>(WinWidth), MapHeight = static_cast<int16_t>(WinHeight);
  MapRight = static_cast<int16_t>(WinRight), MapBottom = static_cast<int16_t>(WinBottom);
  ReturnOn = 1;
  setviewport(WinLeft, WinTop, WinRight, WinBottom, 1);
}

void MapFullScreenGeometry() {
  NumCols = 17, NumRows = 11;
  MapLeft = MapTop = 0;
  MapWidth = static_cast<int16_t>(MaxX - BoxWidth);
  MapHeight = static_cast<int16_t>(MaxY + 1);
  MapRight = static_cast<int16_t>(MapLeft + MapWidth - 1);
  MapBottom = static_cast<int16_t>(MaxY);
  ReturnOn = 0;
  setviewport(0, 0, MaxX, MaxY, 1);
}

int SectorFind(int x, int y) {
  if (x < MapLeft || x > MapRight || y < MapTop || y > MapBottom) return 0;
  for (int p = 0; p < NumPositions; p++) {
    if (std::abs(x - MapLeft - Grid[p].XCord) < XSpacing / 2 &&
        std::abs(y - MapTop - Grid[p].YCord) < YSpacing / 2 && Grid[p].Sector > 0) {
      if (!WinModeOn) SoundSelected();
      return Grid[p].Sector;
    }
  }
  return 0;
}

void Relayout() {
  BuildMap();
  InitMidCords();
  InitCords();
  InitSlopes();
  DrawMap();
}

void MouseActivity() {
  const int box = ActionBox ? ActionBox->CursorIn(MouseX, MouseY, 0) : -1;
  if (box < 0) {
    const int s = SectorFind(MouseX, MouseY);
    if (s == 0) return;
    InSector = static_cast<int16_t>(s);
    InDepth = 0;
    MapViewport();
    Relayout();
    return;
  }
  SoundSelected();
  const int step = MouseX <= ActionBox->Left + ActionBox->Width / 2 ? 1 : -1;
  switch (box) {
    case 0:
      BoxesBox();
      break;
    case 1:
      ExtendBox();
      break;
    case 2:
      NumberBox();
      break;
    case 3:
      LanesBox();
      break;
    case 4:
      InSector = int16_t(InSector + step), InIndex = int16_t(InIndex + step), SectorBox();
      break;
    case 5:
      NumLevels = int16_t(NumLevels + step), LevelBox();
      break;
    case 6:
      Sign = int16_t(step), ScaleBox();
      break;
    case 7:
      ReturnOn = 1;
      break;
    default:
      break;
  }
}

void Process() {
  while (!ReturnOn) {
    bool busy = false;
    if (ButtonClick()) {
      MouseActivity();
      busy = true;
    }
    if (!ReturnOn && Key()) busy = true;
    if (WindowPlayerClosed()) ReturnOn = 1;
    if (!busy && !ReturnOn) WaitInput(50);
  }
  delete ActionBox;
  ActionBox = nullptr;
}

void MapShow(int Sector, int Depth) {
  MinCore = MemoryAvailable();
  NumPositions = static_cast<int16_t>(NumCols * NumRows);
  InSector = static_cast<int16_t>(Sector);
  InIndex = 0;
  InDepth = static_cast<int16_t>(Depth);
  if (Depth > 0 && NumLevels > 2) NumLevels = 2;
  delete ActionBox;
  ActionBox = nullptr;
  setbkcolor(0);
  EGAModeOn = MaxY < 479;
  MidCol = static_cast<int16_t>(NumCols / 2);
  MidRow = static_cast<int16_t>(NumRows / 2);
  Relayout();
}

void GraphicsMap(int Sector, int Depth) {
  BoxWidth = 70;
  ConsoleCell* CrtBuffer = nullptr;
  int CrtX = 0, CrtY = 0;
  if (!WinModeOn) {
    CrtX = wherex(), CrtY = wherey();
    if (MemoryAvailable() > 16000) {
      CrtBuffer = static_cast<ConsoleCell*>(malloc(sizeof(ConsoleCell) * kCrtCells));
      if (CrtBuffer) gettext(1, 1, 80, 25, CrtBuffer);
    }
    if (!EnterGraphics()) {
      free(CrtBuffer);
      return;
    }
    MapFullScreenGeometry();
  } else {
    MapWindowGeometry();
  }
  MapShow(Sector, Depth);
  if (WinModeOn) return;

  if (ActionBox) mMove(ActionBox->MidX(NumActionBoxes - 1), ActionBox->MidY(NumActionBoxes - 1));
  mView(0, 0, MaxX, MaxY);
  mReleased(0);
  mReleased(1);
  mShow();
  Process();
  mHide();
  LeaveGraphics();
  MapOn = 0;  // the map is gone with the graphics screen
  if (CrtBuffer) {
    puttext(1, 1, 80, 25, CrtBuffer);
    free(CrtBuffer);
  } else {
    clrscr();
  }
  gotoxy(CrtX, CrtY);
}
