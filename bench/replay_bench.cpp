// Replays the stream benchmark's recording from a file into a new data file, the whole
// `zvhelp --replay` run (configuration, data file created and saved), and prints MB per second.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/batch.h"
#include "db/state.h"
#include "dbfiles/datafile.h"
#include "game/recording.h"
#include "support/config_file.h"

int main() {
  char dir[] = "/tmp/zvh-replay-bench-XXXXXX";
  if (!mkdtemp(dir) || chdir(dir) != 0) return 1;
  const std::string recording = game::GameRecording(1, 1000, 32u << 20);
  std::ofstream("game.log", std::ios::binary) << recording;
  WriteTestConfiguration("ZVHELP.CFG", {"BENCH.ZVH"});
  const double mb = recording.size() / 1e6;
  printf("recording: %.1f MB of game screens; best of five runs (the machine is shared)\n", mb);
  double best = 1e9;
  for (int k = 0; k < 5; k++) {
    unlink("BENCH.ZVH");
    auto t0 = std::chrono::steady_clock::now();
    const int code = ReplayMain({"game.log"}, 1);
    auto t1 = std::chrono::steady_clock::now();
    if (code != 0) {
      fprintf(stderr, "replay ended with code %d\n", code);
      return 1;
    }
    best = std::min(best, std::chrono::duration<double>(t1 - t0).count());
  }
  printf("%-28s %8.1f MB/s\n", "zvhelp --replay, whole run:", mb / best);
  // The reading alone: the data file loaded before the clock starts and not saved.
  best = 1e9;
  for (int k = 0; k < 5; k++) {
    std::string error;
    if (!BatchStart(1, &error)) return 1;
    GetBbsData(1, "zvhelp");
    auto t0 = std::chrono::steady_clock::now();
    ReplayFiles({"game.log"});
    auto t1 = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double>(t1 - t0).count());
    FreeMemory();
  }
  printf("%-28s %8.1f MB/s\n", "the recording read alone:", mb / best);
  std::string cleanup = std::string("rm -rf '") + dir + "'";
  return system(cleanup.c_str()) == 0 ? 0 : 1;
}
