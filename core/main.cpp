// zvhelp: the player's terminal to the game, recording the universe as it streams past.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "comm/async.h"
#include "comm/inputline.h"
#include "core/batch.h"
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
#include "platform/termtype.h"
#include "script/script.h"

namespace {

bool AllDigits(const std::string& s) {
  return !s.empty() && s.size() <= 5 && s.find_first_not_of("0123456789") == std::string::npos;
}

// --replay FILE... [number] and --export FILE.csv [number]: no terminal, no game.
int BatchRun(const HelperOptions& o) {
  std::vector<std::string> rest(o.args.begin() + 1, o.args.end());
  int number = 0;
  if (!rest.empty() && AllDigits(rest.back()) && (o.replay ? rest.size() > 1 : true)) {
    number = DecimalValue(rest.back().c_str());
    rest.pop_back();
  }
  if (!o.replay) {
    if (!rest.empty()) {
      fprintf(stderr, "zvhelp: --export takes only the data file's number after it\n");
      return 2;
    }
    return ExportMain(o.export_path, number);
  }
  if (rest.empty()) {
    fprintf(stderr, "zvhelp: --replay needs at least one file (see zvhelp --help)\n");
    return 2;
  }
  return ReplayMain(rest, number);
}

}  // namespace

int main(int argc, char** argv) {
  // A closed peer, and a file grown to the size limit (ulimit -f), show as a failed write that
  // is reported, not as the end of the program half way through a save.
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
  HelperOptions o = ParseHelperOptions(argc, argv, getenv("ZVH_LINE"));
  if (!o.error.empty()) {
    fprintf(stderr, "zvhelp: %s (see zvhelp --help)\n", o.error.c_str());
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
  // Said before the screen is taken, so that it is on the normal screen when the helper ends.
  for (const std::string& word : IgnoredArguments(o))
    fprintf(stderr, "zvhelp: ignored: %s\n", word.c_str());
  if (!o.map_png.empty()) return MapPngMain(o);
  if (o.replay || !o.export_path.empty()) return BatchRun(o);
  if (!o.script.empty()) {
    if (ScriptNameOf(o.script).empty() || access(o.script.c_str(), R_OK) != 0) {
      fprintf(stderr, "zvhelp: --script %s: %s\n", o.script.c_str(),
              ScriptNameOf(o.script).empty()
                  ? "the file must be NAME.lua, NAME of letters, digits, _ and -"
                  : strerror(errno));
      return 2;
    }
    MainLoopScript = o.script;
  }
  AsyncLineWhere = o.practice ? "practice" : o.line;
  if (AsyncLineWhere == "practice") AsyncPracticeProgram = SiblingProgramPath(argv[0], "zvgame");
  // The setup program restarts the helper without its options; the line survives in the
  // environment.
  if (!AsyncLineWhere.empty()) setenv("ZVH_LINE", AsyncLineWhere.c_str(), 1);
  std::string error;
  if (!TermTypeIsAnsi(getenv("TERM"))) {
    fprintf(stderr, "%s\n", TermTypeRefusal("zvhelp", getenv("TERM")).c_str());
    return 1;
  }
  if (!ConsoleOpenTerminal(&error)) {
    fprintf(stderr, "zvhelp: %s\n", error.c_str());
    return 1;
  }
  // A signal, a hang-up or a lost line ends the session in order from whatever wait it is in.
  ConsoleSetOrderlyEnd(true);
  WaitSetAbandonExit(AbandonExit);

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
