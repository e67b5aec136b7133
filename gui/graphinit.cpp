// Opening the graphics system: the driver, the 640x480 page with the GUI's colours, the strip's
// line store and the window area. None of it needs a display: the window that shows the page
// is opened by GraphicsMode through GraphicsWindowOpen.
#include <cstdio>
#include <vector>

#include "gui/mouse.h"
#include "gui/panels.h"
#include "gui/terminal.h"
#include "platform/console.h"

int GraphMode;
palettetype pal;
int WinWidth = 384, WinHeight = 290;
unsigned WinSize;
void* WinArea;

namespace {
std::vector<uint8_t> win_area;
}

bool NoGraphicsWindow(std::string* why) {
  if (why) *why = "No graphics window: this build has no window backend.";
  return false;
}

bool (*GraphicsWindowOpen)(std::string* why) = NoGraphicsWindow;
void (*GraphicsWindowClose)() = nullptr;

void SetGuiPalette() {
  // Dark and light blue for the panels, three greys for the bevels.
  setrgbpalette(pal.colors[1], 0, 0, 14);
  setrgbpalette(pal.colors[9], 0, 0, 50);
  setrgbpalette(pal.colors[8], 24, 24, 24);
  setrgbpalette(pal.colors[7], 33, 33, 33);
  setrgbpalette(pal.colors[15], 56, 56, 56);
}

int Graphinit() {
  int driver = DETECT, mode = 0;
  initgraph(&driver, &mode, "");
  if (EGAModeOn) setgraphmode(VGAMED);
  int code = graphresult();
  if (code != grOk) {
    Printff("graphic error: %s\n", grapherrormsg(code));
    Printf("Press any key to continue.");
    getch();
    return 0;
  }
  return 1;
}

int GraphicsInit() {
  registerfarbgifont(small_font_far);
  registerfarbgidriver(EGAVGA_driver_far);
  GraphicsOn = static_cast<int16_t>(Graphinit());
  if (!GraphicsOn) {
    ErrorExit("Unable to initialize graphics system.");
    GuiActive = 0;
    return 0;
  }
  setgraphmode(VGAHI);
  GraphMode = getgraphmode();
  getpalette(&pal);
  MaxX = getmaxx();
  MaxY = getmaxy();
  setviewport(0, 0, MaxX, MaxY, 1);
  SetGuiPalette();

  CrtIncr = 16;
  CrtLines = 8;
  CrtLeft = 15;
  CrtRight = MaxX - 16;
  CrtBottom = MaxY - CrtIncr + 1;
  CrtTop = CrtBottom - CrtIncr * CrtLines;
  CrtClear();

  WinLeft = 128;
  WinRight = MaxX - 128;
  WinTop = 14;
  WinBottom = 303;
  WinWidth = WinRight - WinLeft + 1;
  WinHeight = WinBottom - WinTop + 1;
  WinSize = imagesize(WinLeft, WinTop, WinRight, WinBottom);
  win_area.assign(WinSize, 0);
  WinArea = win_area.data();
  setviewport(0, 0, MaxX, MaxY, 1);

  InitGui();
  mMove(StoreX, StoreY);
  return 1;
}
