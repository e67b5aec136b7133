// zvhelp: the player's terminal to the game, recording the universe as it streams past.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "comm/async.h"
#include "core/exitcode.h"
#include "core/mainloop.h"
#include "core/mappng.h"
#include "core/options.h"
#include "core/startup.h"
#include "core/triggers.h"
#include "db/settings.h"
#include "db/state.h"
#include "dbfiles/zvcomm1.h"
#include "gui/mouse.h"
#include "gui/terminal.h"
#include "platform/console.h"
#include "platform/process.h"

int main(int argc, char** argv) {
  HelperOptions o = ParseHelperOptions(argc, argv, getenv("ZVH_LINE"));
  if (!o.error.empty()) {
    fprintf(stderr, "zvhelp: %s\n\n%s", o.error.c_str(), HelperUsage);
    return 2;
  }
  if (o.help) {
    fputs(HelperUsage, stdout);
    return 0;
  }
  if (o.version) {
    puts("zvhelp (Zorvane Helper) 1.2");
    return 0;
  }
  if (!o.map_png.empty()) return MapPngMain(o);
  AsyncLineWhere = o.practice ? "practice" : o.line;
  if (AsyncLineWhere == "practice") AsyncPracticeProgram = SiblingProgramPath(argv[0], "zvgame");
  // The setup program restarts the helper without its options; the line survives in the
  // environment.
  if (!AsyncLineWhere.empty()) setenv("ZVH_LINE", AsyncLineWhere.c_str(), 1);
  std::string error;
  if (!ConsoleOpenTerminal(&error)) {
    fprintf(stderr, "zvhelp: %s\n", error.c_str());
    return 1;
  }
  // A signal, a hang-up or a lost line ends the session in order from whatever wait it is in.
  ConsoleSetOrderlyEnd(true);
  WaitSetAbandonExit(AbandonExit);
  signal(SIGPIPE, SIG_IGN);

  StateReset();
  SettingsReset(false);
  TerminalReset();
  MouseReset();
  TriggersReset();
  std::vector<char*> args;
  for (auto& a : o.args) args.push_back(&a[0]);
  args.push_back(nullptr);
  ZvhMain(static_cast<int>(o.args.size()), args.data());
}
