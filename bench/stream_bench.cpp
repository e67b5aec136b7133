// Pushes a long recording of the practice game's screens through the receiver and the trigger
// matcher, once with the console screen on (its cells updated, no host terminal drawn) and once
// with the display off, and prints bytes per second, with what the recording holds: its size and
// how many of the trigger texts occur in it (as the receiver passes it on, escapes dropped).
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
  FinishSector = 0;             // no question about where the last session ended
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

// The text as the receiver hands it on: an escape sequence ends at its first letter.
std::string WithoutEscapes(const std::string& in) {
  std::string out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] != 27) {
      out += in[i];
      continue;
    }
    while (++i < in.size() && !((in[i] >= 'A' && in[i] <= 'Z') || (in[i] >= 'a' && in[i] <= 'z'))) {
    }
  }
  return out;
}

}  // namespace

int main() {
  const std::string recording = game::GameRecording(1, 1000, 32u << 20);
  const double mb = recording.size() / 1e6;
  TriggersReset();
  const std::string text = WithoutEscapes(recording);
  int triggers = 0, present = 0;
  std::string missing;
  for (int t = 0; t < MaxScan && ScanString[t][0]; ++t) {
    ++triggers;
    if (text.find(ScanString[t]) != std::string::npos)
      ++present;
    else
      missing += std::string(missing.empty() ? "" : ", ") + "\"" + ScanString[t] + "\"";
  }
  printf("recording: %.1f MB (%zu bytes) of game screens; %d of the %d trigger texts occur\n", mb,
         recording.size(), present, triggers);
  if (!missing.empty()) printf("not in it: %s\n", missing.c_str());
  for (bool display : {true, false}) {
    double best = 1e9;
    for (int k = 0; k < 3; k++) best = std::min(best, Run(recording, display));
    printf("%-28s %8.1f MB/s\n", display ? "console screen on:" : "display off:", mb / best);
  }
}
