// The setup program's course: the configuration is read (or the first-run questions asked),
// edited, written once, and the main program takes the setup program's place; a configuration
// that cannot be written ends the program instead, after a key.
#include "setup/zvhsetup.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "db/settings.h"
#include "dbfiles/cfgformat.h"
#include "dbfiles/fatal.h"
#include "dbfiles/zvcomm1.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/diskfile.h"
#include "platform/process.h"
#include "platform/termtype.h"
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

namespace {

// A name the damaged configuration can be kept under without replacing anything; "" when all
// are taken.
std::string FreeKeptName() {
  std::string name = "ZVHELP.BAD";
  for (char k = '1'; FileExists(name); k++) {
    if (k > '9') return "";
    name = std::string("ZVHELP.BA") + k;
  }
  return name;
}

// The helper ends at a damaged configuration, and this program is the one to mend it: a fresh
// start is offered, the damaged file kept under another name. True when it was taken; false
// when the file is not damaged (or no name is free, and the reader reports the damage as
// before). 'n' ends the program with nothing changed.
bool FreshStartOverDamage() {
  std::string bytes, reason;
  if (FileReadAll(CfgFileName, CfgMaxBytes, &bytes, &reason) != FileReadResult::Ok) return false;
  CfgImage image;
  CfgError err;
  if (CfgParse(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &image, &err) ||
      err.fault != CfgFault::Damaged)
    return false;
  const std::string kept = FreeKeptName();
  if (kept.empty()) return false;
  clrscr();
  AnsiAlways("1;31m");
  Printfs("\nConfiguration file %s is damaged: %s.\n", CfgFileName, err.what.c_str());
  AnsiAlways("1;37m");
  Printfs("Start a new configuration, keeping the damaged file as %s? (y/n, Enter=yes) ",
          kept.c_str());
  AnsiAlways("0m");
  if (!YesNo(1)) Quit();
  if (!FileSaveAtomic(kept, bytes, &reason)) {
    Printfs("\nUnable to save %s: %s\n", kept.c_str(), reason.c_str());
    Quit();
  }
  return true;
}

}  // namespace

void Configure() {
  SettingsReset(true);
  CFGTime = static_cast<int32_t>(ClockTime());
  if (FreshStartOverDamage() || !LoadCFGdata(1)) FirstTimeText();
  BuildCFGdata();
}

void StartMainProgram(int argc, char** argv) {
  clrscr();
  gotoxy(1, 23);
  ConsoleKeepLastWords();  // on screen while the helper starts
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

// A signal or a hang-up in the middle of the questions: nothing is saved that was not confirmed,
// and the player is told why the program went.
[[noreturn]] void Abandoned(Abandon why) {
  ExitNow(1, std::string("zvhsetup: ended by ") + AbandonCause(why) +
                 " before the configuration was saved.");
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
  if (argc > 1 && argv[1][0] == '-') {
    fprintf(stderr, "zvhsetup: unknown option %s (see zvhsetup --help)\n", argv[1]);
    return 2;
  }
  for (int k = 2; k < argc; k++)
    fprintf(stderr, "zvhsetup: ignored: %s (only the program to start is read)\n", argv[k]);
  if (!TermTypeIsAnsi(getenv("TERM"))) {
    fprintf(stderr, "%s\n", TermTypeRefusal("zvhsetup", getenv("TERM")).c_str());
    return 1;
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
