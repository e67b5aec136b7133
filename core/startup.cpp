// The start-up sequence, in the documented order.
#include "core/startup.h"

#include <cstdlib>
#include <cstring>

#include "auto/automation.h"
#include "comm/ansi.h"
#include "comm/async.h"
#include "comm/inputline.h"
#include "comm/scrollback.h"
#include "comm/stream.h"
#include "core/cmdsswitch.h"
#include "core/mainloop.h"
#include "db/settings.h"
#include "dbfiles/datafile.h"
#include "dbfiles/zvcomm1.h"
#include "gui/handlers.h"
#include "gui/links.h"
#include "gui/mouse.h"
#include "gui/panels.h"
#include "gui/terminal.h"
#include "menus/menus.h"
#include "map/map.h"
#include "nav/nav.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/process.h"
#include "platform/window.h"
#include "screens/hooks.h"
#include "screens/screens.h"

// Takes the helper from its arguments to the main loop: configuration, data file, scroll-back
// buffer, hooks, the game's line, then graphics and mouse. The order matters, since each stage
// uses what the earlier ones set up. TakeLastSession acts on the FinishSector in memory, so it
// follows the choice of data file; it moves the value to CurrSector and leaves 0 behind, so a
// second call with "N" would lose the sector.
void TakeLastSession(int NumArgs, char** ArgList) {
  if (NumArgs >= 3 && strcmp(ArgList[2], "N") == 0) {
    ICmdSent = 1;
    CurrSector = FinishSector;
    FinishSector = 0;
  }
}

int DataFileArgument(int NumArgs, char** ArgList) {
  if (NumArgs < 2) return 0;
  // GetBbsData keeps 16 bits of it: 65537 would otherwise name entry 1.
  const int n = DecimalValue(ArgList[1]);
  // Numbers count from 1 while the configuration's table counts from 0, so MaxDataFiles itself is
  // a valid entry.
  return n >= 1 && n <= MaxDataFiles ? n : 0;
}

namespace {
int CountOfLost() {
  return LostCount;
}
void ClearLost() {
  LostCount = 0;
}
// Port is read at each call, so the GUI's link follows a later change of port.
void SendToPort(char c) {
  Async_Send(Port, c);
}
}  // namespace

void InstallGuiHooks() {
  GraphicsWindowOpen = WindowOpen;
  GraphicsWindowClose = WindowClose;
  WindowSetBeforePresent(GraphicsConsoleDraw);
  GuiSetProductIndex = SetProductIndex;
  GuiLostCount = CountOfLost;
  GuiGraphicsMap = GraphicsMap;
  GuiSendString = SendString;
  GuiSendByte = SendToPort;
  GuiWaitFor = WaitFor;
  GuiLookFor = LookFor;
  GuiLookForMany = LookForMany;
  GuiSayRefusal = SayRefusal;
  GuiCmdsSwitch = CmdsSwitch;
  GuiSilentInfo = SilentInfoRefresh;
  GuiClearLost = ClearLost;
  SetInfoButtonHook = SetInfoButton;
  GraphicsMapHook = GraphicsMap;
  MapInstallButtons();
}

void ZvhMain(int NumArgs, char** ArgList) {
  textbackground(0);
  srand(static_cast<unsigned>(ClockTime()));
  memset(ConfigNotes, 0, 20 * 81);
  while (kbhit()) getch();

  // The configuration comes first because the data file number below selects from its list; when
  // none can be loaded, one is built.
  if (!LoadCFGdata(2)) BuildCFGdata(ArgList[0]);
  GetBbsData(DataFileArgument(NumArgs, ArgList), ArgList[0]);
  TakeLastSession(NumArgs, ArgList);
  if (!ScrollAllocate()) {
    Printf("\nInsufficient memory for scroll back buffer.  Press any key to exit.\n");
    getch();
    ProcessExit(1);
  }
  if (NumSectors > 1000) AdjacentWidth = 5;
  AutoInstallHooks();
  InstallGuiHooks();
  Time = static_cast<int32_t>(ClockTime());
  Command = '?';
  if (InstructionsOn) {
    DisplayMenu();
    AnsiPrint("1;33m");
    Printf("\n");
    Printf("\nPress any key to proceed.  /? will redisplay this menu.");
    getch();
  }
  ClearScreen();
  InitModem();
  // The "!" goes out only when no character has arrived yet; one that has is taken into ModemData.
  if (!AsyncReceive(&ModemData)) SendString("!");
  Async_Send(Port, 0x11);
  GraphicsInit();
  mouse = Mouseinit(0);
  mHide();
  mReleased(0);
  mReleased(1);
  TextMode();
  gotoxy(CrtStart, CrtMax);
  MainLoop();
}
