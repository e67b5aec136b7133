// The orderly end. The line is closed lightly so that a modem keeps the call; a telnet or
// practice link cannot outlive the process, and the player is told so.
#include "core/exitcode.h"

#include "comm/ansi.h"
#include "comm/async.h"
#include "comm/capture.h"
#include "comm/scrollback.h"
#include "db/settings.h"
#include "dbfiles/datafile.h"
#include "dbfiles/zvcomm1.h"
#include "gui/terminal.h"
#include "platform/process.h"

void ExitBody() {
  Line* line = AsyncLine(Port);
  bool keeps_call = line && line->KeepsCallOnExit();
  AsyncCloseX(Port);
  CaptureClose();
  SaveData();
  SaveCFGdata();
  if (line && !keeps_call) Puts("\nThe connection to the game closes with the helper.");
  ScrollFree();
  FreeMemory();
}

void ExitCode() {
  Sessions++;
  ExitBody();
  AnsiPrint("0m");
  ProcessExit(0);
}
