// The setup program's course: the configuration is read (or the first-run questions asked),
// edited, written once, and the main program takes the setup program's place.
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
#include "setup/options.h"
#include "setup/questions.h"
#include "setup/setupio.h"

namespace Setup {

void BuildCFGdata() {
  GetOptions();
  FileNameText();
  GetFileName();
  SaveCFGdata();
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
  Print("Loading main program.  Please wait.");
  const std::string name = argc > 1 ? argv[1] : "zvhelp";
  const std::string path = SiblingProgramPath(argv[0], name.c_str());
  ProcessReplace(path, {path});
  char text[600];
  snprintf(text, sizeof text, "Execl error: %s\n%s  %s  %d\n", strerror(errno), path.c_str(),
           name.c_str(), argc);
  Print(text);
  ExitNow(1, text);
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
  Configure();
  StartMainProgram(argc, argv);
}

}  // namespace Setup
