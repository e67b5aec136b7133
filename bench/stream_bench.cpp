// Pushes a long recording of the practice game's screens through the receiver and the trigger
// matcher, once with the console screen on (its cells updated, no host terminal drawn) and once
// with the display off, and prints bytes per second beside `grep -F` for the trigger texts over
// the same file, with what the recording holds: its share of bytes per kind of play, why its
// days ended, and how often each trigger text occurs (as the receiver passes it on, escapes
// dropped).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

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

// The best of three runs of grep -F for the trigger texts over the recording's file, in seconds.
// Its count goes to a file: writing to /dev/null, GNU grep stops at the first match.
double GrepSeconds(const std::string& file, const std::string& patterns, const std::string& out) {
  const std::string command =
      "LC_ALL=C grep -F -c -f '" + patterns + "' '" + file + "' >'" + out + "'";
  double best = 1e9;
  for (int k = 0; k < 3; k++) {
    auto t0 = std::chrono::steady_clock::now();
    if (system(command.c_str()) != 0) return 0;
    auto t1 = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double>(t1 - t0).count());
  }
  return best;
}

int Occurrences(const std::string& text, const char* what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

void PrintMakeup(const game::RecordingMakeup& m, size_t total) {
  printf("made of (share of bytes, steps):\n");
  std::vector<game::RecordingPart> parts = m.parts;
  parts.push_back({"the start of each day", m.login_bytes, m.days});
  std::stable_sort(parts.begin(), parts.end(),
                   [](const auto& a, const auto& b) { return a.bytes > b.bytes; });
  for (const auto& p : parts)
    printf("  %-32s %5.1f%%  %7d\n", p.kind, 100.0 * p.bytes / total, p.steps);
  printf("days: %d (ended out of turns %d, out of energy %d, stuck away from the prompt %d)\n",
         m.days, m.out_of_turns, m.out_of_energy, m.stuck);
}

}  // namespace

int main() {
  game::RecordingMakeup makeup;
  const std::string recording = game::GameRecording(1, 1000, 32u << 20, &makeup);
  const double mb = recording.size() / 1e6;
  TriggersReset();
  const std::string text = WithoutEscapes(recording);
  int triggers = 0, present = 0;
  std::string missing, seen, pattern_lines;
  for (int t = 0; t < MaxScan && ScanString[t][0]; ++t) {
    ++triggers;
    pattern_lines += std::string(ScanString[t]) + "\n";
    const int n = Occurrences(text, ScanString[t]);
    if (n) {
      ++present;
      seen +=
          std::string(seen.empty() ? "" : ", ") + "\"" + ScanString[t] + "\" " + std::to_string(n);
    } else {
      missing += std::string(missing.empty() ? "" : ", ") + "\"" + ScanString[t] + "\"";
    }
  }
  printf("recording: %.1f MB (%zu bytes) of game screens; %d of the %d trigger texts occur\n", mb,
         recording.size(), present, triggers);
  PrintMakeup(makeup, recording.size());
  printf("triggers seen (times): %s\n", seen.c_str());
  if (!missing.empty()) printf("not in it: %s\n", missing.c_str());

  char dir[] = "/tmp/zvh-stream-bench-XXXXXX";
  if (!mkdtemp(dir)) return 1;
  const std::string file = std::string(dir) + "/recording.txt";
  const std::string patterns = std::string(dir) + "/triggers.txt";
  std::ofstream(file, std::ios::binary) << recording;
  std::ofstream(patterns, std::ios::binary) << pattern_lines;
  const std::string count = std::string(dir) + "/count.txt";
  const double grep = GrepSeconds(file, patterns, count);
  unlink(count.c_str());
  unlink(file.c_str());
  unlink(patterns.c_str());
  rmdir(dir);
  if (grep > 0) printf("%-28s %8.1f MB/s\n", "grep -F for the triggers:", mb / grep);
  for (bool display : {true, false}) {
    double best = 1e9;
    for (int k = 0; k < 3; k++) best = std::min(best, Run(recording, display));
    printf("%-28s %8.1f MB/s", display ? "console screen on:" : "display off:", mb / best);
    if (grep > 0) printf("  %5.1fx grep -F (goal %dx)", best / grep, display ? 6 : 3);
    printf("\n");
  }
}
