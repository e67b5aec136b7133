// A long, deterministic recording of the practice game's screens for the helper's benchmarks:
// a whole session's worth of play, mostly warping, and also routes, trades, the info and status
// screens, the computer's reports, deploying fighters and probes, landings with the planet's
// inventory, scans, and the game's refusals. It never quits, so a helper reading it never sees
// "Returning to".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace game {

// What a recording is made of: the bytes and steps of each kind of screen the steps showed, and
// how many days ended for want of turns, of energy, or stuck away from the command prompt.
struct RecordingPart {
  const char* kind;
  size_t bytes = 0;
  int steps = 0;
};
struct RecordingMakeup {
  std::vector<RecordingPart> parts;
  size_t login_bytes = 0;  // the start of each day
  int days = 0, out_of_turns = 0, out_of_energy = 0, stuck = 0;
};

// At least min_bytes of the game's output for the universe (seed, sectors); the same arguments
// always give the same bytes. With makeup, says what the bytes are.
std::string GameRecording(uint32_t seed, int sectors, size_t min_bytes,
                          RecordingMakeup* makeup = nullptr);

}  // namespace game
