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
  ConsolePuts("You should not see this message remain on the screen. \r\n");
  ConsolePuts("\nIf you do, you must reboot your computer, restart ZVH, \r\n");
  ConsolePuts("change the option about entering the baud rate for each BBS to yes,\r\n");
  ConsolePuts("reenter the BBS filename, and then enter a baud rate for the BBS.\r\n");
  ConsolePuts("\nI would appreciate knowing what configuration of computer,\r\n");
  ConsolePuts("modem and communication software you are using. Please contact\r\n");
  ConsolePuts("me at one of the addresses in the README2.TXT file.\r\n");
  ConsoleFlush();
  AsyncInitX(Irq);
  unsigned entries = CommLength / 2;
  int ok = Baud ? Async_Open(Port, Baud, 'N', 8, 1, entries, 0)
                : AsyncOpenX(Port, 2400, 'N', 8, 1, entries, 0);
  ClearScreen();
  if (ok) return;
  ConsoleKeepLastWords();  // the reason stays readable after the exit
  textattr(15);
  Printff("Error opening COM%1d\r\n\n", Port + 1);
  if (!AsyncOpenError().empty()) Printff("%s\r\n\n", AsyncOpenError().c_str());
  // A signal or a hang-up while the line asked its questions: the orderly end, not a key.
  WaitAbandonExitNow();
  Printf("This may be caused by a lack of memory for the communication buffer.  \r\n");
  Printf("Try allocating less for this buffer or the scroll back buffer or  \r\n");
  Printf("look for other memory conflicts. See README file discussion.\r\n\n");
  Printf("Press any key to exit.");
  getch();
  ProcessExit(1);
}
