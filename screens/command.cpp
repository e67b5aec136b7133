// The command prompt "Command?". The first prompt of a session issues the game's fighters and
// info commands (as IssueCommands allows); later prompts start or finish a silent status
// refresh.
#include "comm/stream.h"
#include "db/settings.h"
#include "gui/mouse.h"
#include "gui/panels.h"
#include "gui/terminal.h"
#include "screens/hooks.h"
#include "screens/screens.h"

namespace {

void IssueFirstCommands() {
  if (IssueCommands == 0) {
    SendString("G");
    if (WaitFor("Your Fighters")) DeployedFcn();
  } else {
    Puts("\nZV G command needs issued.");
  }
  if (IssueCommands <= 2)
    SendString("I");
  else
    Puts("ZV I command needs issued.");
  PressKeyOn = 1;
  ICmdSent = 1;
  SilentIOn = 0;
}

}  // namespace

void CommandFcn() {
  if (!ICmdSent) {
    IssueFirstCommands();
  } else if (SilentIOn == 1) {
    if (SetInfoButtonHook)
      SetInfoButtonHook();
    else
      SilentInfoRefresh();
  } else if (SilentIOn == 2) {
    EchoOff = 0;
    SilentIOn = 0;
  }
  ScanFromSector = 0;
  if (GuiModeOn) {
    ButtonsOff();
    if (mHideOn) mShow();
    mHideOn = 0;
  }
}
