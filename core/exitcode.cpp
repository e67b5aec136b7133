// The orderly end. The line is closed lightly so that a modem keeps the call; a telnet or
// practice link cannot outlive the process, and the player is told so. What is written from here
// on stays readable on the normal screen after the program ends; a failed save makes the exit
// code say so.
#include "core/exitcode.h"

#include "comm/ansi.h"
#include "comm/async.h"
#include "comm/capture.h"
#include "comm/scrollback.h"
#include "db/settings.h"
#include "db/state.h"
#include "dbfiles/datafile.h"
#include "dbfiles/zvcomm1.h"
#include "gui/terminal.h"
#include "platform/console.h"
#include "platform/line.h"
#include "platform/process.h"

namespace {

// The practice game's complaints (a save it could not write) end up here, not lost with its
// standard error: each line of them among the last messages.
void SayWhatThePracticeGameSaid() {
  std::string& said = LinePracticeSaid();
  size_t from = 0;
  while (from < said.size()) {
    size_t end = said.find('\n', from);
    if (end == std::string::npos) end = said.size();
    std::string line;
    for (size_t i = from; i < end; i++)
      if (static_cast<unsigned char>(said[i]) >= ' ' && said[i] != 127) line += said[i];
    if (!line.empty()) Puts(line.c_str());
    from = end + 1;
  }
  said.clear();
}

}  // namespace

bool ExitBody() {
  ConsoleKeepLastWords();
  Line* line = AsyncLine(Port);
  bool keeps_call = line && line->KeepsCallOnExit();
  AsyncCloseX(Port);
  SayWhatThePracticeGameSaid();
  CaptureClose();
  // Before a data file is chosen (an end at the data-file menu) the session has nothing to save.
  bool saved = PathName[0] == 0 || SaveData() != 0;
  saved = SaveCFGdata() != 0 && saved;
  if (line && !keeps_call) Puts("\nThe connection to the game closes with the helper.");
  ScrollFree();
  FreeMemory();
  return saved;
}

void ExitCode() {
  Sessions++;
  bool saved = ExitBody();
  AnsiPrint("0m");
  ProcessExit(saved ? 0 : kExitSaveFailed);
}

void AbandonExit(Abandon why) {
  ConsoleKeepLastWords();
  if (why == Abandon::LineGone) Puts("\nThe game's line has closed.");
  if (why == Abandon::Signal) Puts("\nThe helper was told to end.");
  // A stop request still pending from the interrupted routine must not skip the save.
  SpaceOn = 0;
  ExitCode();
}
