// Pushes a long recording of the practice game's screens through the receiver and the trigger
// matcher, once with the console screen on (its cells updated, no host terminal drawn) and once
// with the display off, and prints bytes per second.
#include <chrono>
#include <algorithm>
#include <cstdio>
#include <string>

#include "comm/stream.h"
#include "core/triggers.h"
#include "db/state.h"
#include "game/recording.h"
#include "platform/process.h"
#include "support/session.h"

namespace {

double Run(const std::string& recording, bool display) {
  ScriptLine* peer = OpenTestSession(1000, 64000);  // the configured default buffer
  if (!peer) return 0;
  TriggerSwapAction(2, [] {});  // "Returning to" would end the program
  EchoOff = display ? 0 : 1;
  peer->Feed(recording);
  auto t0 = std::chrono::steady_clock::now();
  for (;;) {
    if (AsyncReceive(&ModemData))
      TriggerMatch(ModemData);
    else if (Code == 0)
      break;  // the ring is empty and the recording is all read
  }
  auto t1 = std::chrono::steady_clock::now();
  CloseTestSession();
  return std::chrono::duration<double>(t1 - t0).count();
}

}  // namespace

int main() {
  const std::string recording = game::GameRecording(1, 1000, 32u << 20);
  const double mb = recording.size() / 1e6;
  printf("recording: %.1f MB of game screens\n", mb);
  for (bool display : {true, false}) {
    double best = 1e9;
    for (int k = 0; k < 3; k++) best = std::min(best, Run(recording, display));
    printf("%-28s %8.1f MB/s\n", display ? "console screen on:" : "display off:", mb / best);
  }
}
