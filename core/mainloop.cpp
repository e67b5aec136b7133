// The main loop. Each pass polls the mouse, then the keyboard, then takes at most one received
// character for the trigger matcher. An idle pass sleeps in poll() until input arrives.
#include "core/mainloop.h"

#include "comm/async.h"
#include "comm/refusal.h"
#include "comm/scrollback.h"
#include "comm/stream.h"
#include "core/cmdline.h"
#include "core/cmdsswitch.h"
#include "core/exitcode.h"
#include "core/triggers.h"
#include "db/settings.h"
#include "gui/mouse.h"
#include "gui/panels.h"
#include "gui/terminal.h"
#include "map/map.h"
#include "menus/menus.h"
#include "nav/nav.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/waitinput.h"
#include "platform/window.h"

namespace {

bool AutomationRunning() {
  return AutoGotoOn || AutoExploreOn || AutoLaunchOn || HoloScanActiveOn;
}

void MouseBranch() {
  SpaceOn = 0;
  if (!GuiModeOn) {
    if (ComputerOn) {
      SendString("Q");
      LookFor("Command", "Selection");
      ComputerOn = 0;
    }
    GraphicsMode();
    InputSector = 0;
    mHideOn = 0;
    CommandLine();
    // Without a graphics display there are no buttons to click: the prompt reads a command as
    // the slash key would.
    if (!GuiModeOn) CheckKey();
    return;
  }
  if (AutomationRunning()) {
    SpaceOn = 1;
    return;
  }
  {
    RoutineScope handler;
    if (ButtonFind(MouseX, MouseY)) return;
  }
  int s = 0;
  if (MapOn) s = SectorFind(MouseX, MouseY);
  if (!s && ListOn) s = ListFind(MouseX, MouseY);
  if (s) {
    Sector = static_cast<int16_t>(s);
    SoundSelected();
    DisplayDigitsValue(s);
  } else if (CmdsFind(MouseX, MouseY)) {
    CmdsSwitch();
  }
}

void ExtendedKey(int scan) {
  TextMode();
  switch (scan) {
    case kScanF1:
      SaveScroll();
      break;
    case kScanF2:
      RestoreScroll();
      break;
    case kScanHome:
      ScrollHome();
      break;
    case kScanUp:
      ArrowUp();
      break;
    case kScanPgUp:
      PageUp();
      break;
    case kScanEnd:
      ScrollEnd();
      break;
    case kScanDown:
      ArrowDown();
      break;
    case kScanPgDn:
      PageDown();
      break;
    default:
      ScrollingOn = 0;
      Async_Send(Port, static_cast<char>(scan));
  }
}

void KeyboardBranch() {
  KbData = getch();
  SpaceOn = 0;
  if (KbData == 0) {
    ExtendedKey(getch());
    return;
  }
  ScrollingOn = 0;
  if (KbData == 27) {
    AutoGotoOn = AutoExploreOn = 0;
  } else if (KbData == ' ' && AutomationRunning()) {
    SpaceOn = 1;
  } else if (KbData == static_cast<unsigned char>(SlashChar) &&
             !(SlashChar == '/' && SendSlashOn)) {
    CheckKey();
  } else {
    Async_Send(Port, static_cast<char>(KbData));
  }
}

// The player closed the window: back to the text screen, as leaving the GUI by a key does.
// The session goes on; the next click opens the window again.
bool WindowGone() {
  if (!GuiModeOn || !WindowPlayerClosed()) return false;
  TextMode();
  gotoxy(CrtStart, CrtMax);
  return true;
}

}  // namespace

bool MainLoopPass() {
  bool busy = WindowGone();
  if (ButtonClick()) {
    MouseBranch();
    busy = true;
  }
  if (kbhit()) {
    KeyboardBranch();
    busy = true;
  }
  if (AsyncReceive(&ModemData)) {
    TriggerMatch(ModemData);
    busy = true;
  } else if (Code != 0) {
    busy = true;  // an escape sequence was taken
  }
  return busy;
}

void MainLoop() {
  int64_t last_flush = ClockMs();
  unsigned passes = 0;
  for (;;) {
    if (WaitAbandon() != Abandon::None) {
      WaitAbandonExitNow();
      AbandonExit(WaitAbandon());
    }
    if (!MainLoopPass()) {
      WaitInput(100);
      last_flush = ClockMs();
    } else if ((++passes & 255) == 0 && ClockMs() - last_flush >= 20) {
      // A long burst of text is still drawn every few milliseconds.
      ConsoleFlush();
      last_flush = ClockMs();
    }
  }
}
