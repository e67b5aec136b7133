// The start of a run without a player. The console is the grid alone: every question finds no
// key and reads ESC, and the program's own messages stay off the terminal unless they are last
// words (a failed save, a fatal file problem), which reach standard error.
#include <cstdio>
#include <cstring>
#include <ctime>

#include "comm/stream.h"
#include "core/batch.h"
#include "core/triggers.h"
#include "db/settings.h"
#include "db/state.h"
#include "dbfiles/datafile.h"
#include "dbfiles/zvcomm1.h"
#include "gui/mouse.h"
#include "gui/terminal.h"
#include "platform/clock.h"
#include "platform/console.h"

std::string BatchEntries() {
  std::string out;
  for (int k = 0; k < MaxDataFiles; k++) {
    if (!DataFileUsed(k)) continue;
    char line[40];
    snprintf(line, sizeof line, "  %2d  %.12s\n", k + 1, FileNames[k]);
    out += line;
  }
  return out.empty() ? "  (none)\n" : out;
}

bool BatchStart(int number, std::string* error) {
  ConsoleOpenTest();
  // Nothing waits for a person: pauses and time-outs pass at once, dates stay today's.
  ClockUseVirtual(true, time(nullptr));
  StateReset();
  SettingsReset(false);
  TerminalReset();
  MouseReset();
  TriggersReset();
  StreamReset();
  if (!LoadCFGdata(2)) {
    *error = "no configuration file (ZVHELP.CFG or EXAMPLE.CFG) here: run zvhsetup first";
    return false;
  }
  if (number < 1 || number > MaxDataFiles || !DataFileUsed(number - 1)) {
    *error = (number ? "entry " + std::to_string(number) + " is not in the configuration's list"
                     : std::string("give the number of a data file")) +
             "; the configuration lists:\n" + BatchEntries();
    return false;
  }
  return true;
}
