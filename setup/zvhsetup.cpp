// The setup program's course: the configuration is read (or the first-run questions asked),
// edited, written once, and the main program takes the setup program's place; a configuration
// that cannot be written ends the program instead, after a key.
#include "setup/zvhsetup.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "db/settings.h"
#include "dbfiles/fatal.h"
#include "dbfiles/zvcomm1.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/process.h"
#include "platform/waitinput.h"
#include "setup/options.h"
#include "setup/questions.h"
#include "setup/setupio.h"

namespace Setup {

void BuildCFGdata() {
  GetOptions();
  FileNameText();
  GetFileName();
  std::string failure;
  if (!SaveCFGdata(&failure)) {
    // The helper would find no configuration and start this program again: stop here.
    AnsiPrint("1;37m");
    Print("\n\nPress any key to exit.");
    AnsiPrint("0m");
    ExitAfterKey(1, failure);
  }
}

void Configure() {
  SettingsReset(true);
  CFGTime = static_cast<int32_t>(ClockTime());
  if (!LoadCFGdata(1)) FirstTimeText();
  BuildCFGdata();
}

void StartMainProgram(int argc, char** argv) {
  clrscr();
  gotoxy(1, 23);
  ConsoleKeepLastWords();  // on screen while the helper starts
  Print("Loading main program.  Please wait.");
  std::string dir, ignored;
  const std::string self = ProcessSelfPath();
  SplitProgramPath(self.empty() ? argv[0] : self.c_str(), &dir, &ignored);
  const std::string name = argc > 1 ? argv[1] : "zvhelp";
  const std::string path = (dir == "/" ? "" : dir) + "/" + name;
  ProcessReplace(path, {path});
  char text[600];
  snprintf(text, sizeof text, "Execl error: %s\n%s  %s  %d\n", strerror(errno), path.c_str(),
           name.c_str(), argc);
  Print(text);
  ExitNow(1, text);
}

// A signal or a hang-up in the middle of the questions: nothing is saved that was not confirmed.
[[noreturn]] void Abandoned(Abandon) {
  ExitNow(1, "zvhsetup: ended before the configuration was saved.");
}

int Main(int argc, char** argv) {
  if (argc > 1 && strcmp(argv[1], "--help") == 0) {
    printf(
        "Usage: zvhsetup [PROGRAM]\n"
        "Edits the configuration file ZVHELP.CFG in the current directory, then starts\n"
        "PROGRAM (zvhelp by default) from the directory of zvhsetup.\n");
    return 0;
  }
  if (argc > 1 && strcmp(argv[1], "--version") == 0) {
    printf("zvhsetup 1.2\n");
    return 0;
  }
  std::string error;
  if (!ConsoleOpenTerminal(&error)) {
    fprintf(stderr, "zvhsetup: %s\n", error.c_str());
    return 1;
  }
  ConsoleSetOrderlyEnd(true);
  WaitSetAbandonExit(Abandoned);
  Configure();
  StartMainProgram(argc, argv);
}

}  // namespace Setup
