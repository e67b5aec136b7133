// Opening the game's line: the full open at the BBS's baud rate when one is configured, the
// light open (keeping the line as it is) otherwise.
#include <string>

#include "comm/async.h"
#include "core/startup.h"
#include "db/settings.h"
#include "dbfiles/datafile.h"
#include "gui/terminal.h"
#include "platform/console.h"
#include "platform/line.h"
#include "platform/process.h"
#include "platform/waitinput.h"

std::string PracticeSaveFile(const std::string& data_file) {
  size_t slash = data_file.rfind('/');
  size_t dot = data_file.rfind('.');
  size_t base = slash == std::string::npos ? 0 : slash + 1;
  if (dot == std::string::npos || dot <= base) return data_file + ".game";
  return data_file.substr(0, dot) + ".game";
}

void InitModem() {
  // The practice game keeps its universe and ship beside the data file, so that the next run
  // finds the ship where the data file says this one ended.
  if (AsyncLineWhere == "practice" && FileNum >= 1 && FileNum <= MaxDataFiles) {
    char data_file[80];
    DataFilePath(FileNum - 1, data_file, sizeof data_file);
    LinePracticeExtraArgs() = {"--save", PracticeSaveFile(data_file)};
  }
  ClearScreen();
  gotoxy(1, 13);
  textattr(7);
  // Shown while the line opens, which takes a moment for a distant BBS.
  const std::string line = DescribeLineFailure(AsyncLineWhere, Port, "").line;
  ConsolePuts(("Opening " + line + " ...\r\n").c_str());
  ConsoleFlush();
  AsyncInitX(Irq);
  unsigned entries = CommLength / 2;
  int ok = Baud ? Async_Open(Port, Baud, 'N', 8, 1, entries, 0)
                : AsyncOpenX(Port, 2400, 'N', 8, 1, entries, 0);
  ClearScreen();
  if (ok) return;
  ConsoleKeepLastWords();  // the reason stays readable after the exit
  textattr(15);
  const LineOpenFailure f = DescribeLineFailure(AsyncLineWhere, Port, AsyncOpenError());
  Printff("Error opening %s\r\n\n", f.line.c_str());
  if (!f.reason.empty()) Printf((f.reason + "\r\n\n").c_str());
  // A signal or a hang-up while the line asked its questions: the orderly end, not a key.
  WaitAbandonExitNow();
  Printf((f.hint + "\r\n\n").c_str());
  Printf("Press any key to exit.");
  getch();
  ProcessExit(1);
}

LineOpenFailure DescribeLineFailure(const std::string& where, int port, const std::string& reason) {
  LineOpenFailure f;
  f.reason = reason;
  if (where.empty()) {
    f.line = "/dev/ttyS" + std::to_string(port);
    f.hint = "Check that " + f.line + " exists (ls -l " + f.line +
             ") and that you may use it: serial devices belong to\r\nthe group dialout (sudo "
             "adduser $USER dialout, then log in again). This is the\r\nconfiguration's port; "
             "zvhelp --line DEVICE names another (/dev/ttyUSB0, ...).";
  } else if (where == "practice") {
    f.line = "the practice game";
    f.hint = "The practice game, zvgame, belongs in the folder of zvhelp.";
  } else if (where.compare(0, 6, "ssh://") == 0) {
    f.line = where;
    f.hint =
        "Check the address and the port (22 unless the address names one), and\r\nwhether "
        "the BBS is up and takes SSH there.";
  } else if (where.find('/') != std::string::npos) {
    f.line = where;
    f.hint = "Check that " + where + " exists (ls -l " + where +
             ") and that you may use it: serial devices belong to\r\nthe group dialout (sudo "
             "adduser $USER dialout, then log in again).";
  } else if (where.find(':') != std::string::npos) {
    f.line = where;
    f.hint =
        "Check the address and the port, and whether the BBS is up and takes telnet "
        "there.";
  } else {
    f.line = where;
    f.hint = "--line (or ZVH_LINE) takes a device path, HOST:PORT or ssh://[USER@]HOST[:PORT].";
  }
  return f;
}
