// A player script's zvh.wait_for over the stream benchmark's recording, against the helper's
// own trigger matching of the same recording: each run pushes the whole recording through the
// receiver and the trigger table; the script's run also matches its texts on every character
// and returns to Lua at each match. Prints both rates and their ratio (display off and on).
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "comm/stream.h"
#include "core/triggers.h"
#include "db/state.h"
#include "game/recording.h"
#include "platform/console.h"
#include "script/script.h"
#include "support/session.h"

namespace {

const char kScript[] =
    "local n = 0\n"
    "while zvh.wait_for('Sector   :', 'Outposts :', 'Sector(s) :', 'Command?') do n = n + 1 end\n"
    "zvh.log(n)\n";

bool Open(const std::string& recording, bool display) {
  ScriptLine* peer = OpenTestSession(1000, 64000);
  if (!peer) return false;
  TriggerSwapAction(2, [] {});  // "Returning to" would end the program
  FinishSector = 0;
  EchoOff = display ? 0 : 1;
  peer->Feed(recording);
  return true;
}

double Triggers(const std::string& recording, bool display) {
  if (!Open(recording, display)) return 0;
  auto t0 = std::chrono::steady_clock::now();
  for (;;) {
    if (AsyncReceive(&ModemData))
      TriggerMatch(ModemData);
    else if (Code == 0)
      break;
  }
  auto t1 = std::chrono::steady_clock::now();
  CloseTestSession();
  return std::chrono::duration<double>(t1 - t0).count();
}

double Script(const std::string& recording, bool display, long* matches) {
  if (!Open(recording, display)) return 0;
  std::filesystem::remove("scripts/bench.log");
  auto t0 = std::chrono::steady_clock::now();
  ScriptRun("scripts/bench.lua", "bench");
  auto t1 = std::chrono::steady_clock::now();
  CloseTestSession();
  std::ifstream log("scripts/bench.log");
  log >> *matches;
  return std::chrono::duration<double>(t1 - t0).count();
}

}  // namespace

int main() {
  char dir[] = "/tmp/zvh_script_bench_XXXXXX";
  if (!mkdtemp(dir) || chdir(dir) != 0) return 1;
  mkdir("scripts", 0755);
  std::ofstream("scripts/bench.lua") << kScript;
  const std::string recording = game::GameRecording(1, 1000, 32u << 20);
  const double mb = recording.size() / 1e6;
  printf("recording: %.1f MB of game screens\n", mb);
  for (bool display : {false, true}) {
    double base = 1e9, script = 1e9;
    long matches = 0;
    for (int k = 0; k < 3; k++) {
      base = std::min(base, Triggers(recording, display));
      script = std::min(script, Script(recording, display, &matches));
    }
    printf("%-18s triggers %7.1f MB/s   zvh.wait_for %7.1f MB/s (%ld matches)   ratio %.2f\n",
           display ? "console screen on:" : "display off:", mb / base, mb / script, matches,
           script / base);
  }
  std::filesystem::remove_all(dir);
}
