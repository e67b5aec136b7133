// A long, deterministic recording of the practice game's screens for the helper's benchmarks:
// a whole session's worth of play, mostly warping, and also routes, trades, the info and status
// screens, the computer's reports, deploying fighters and probes, landings with the planet's
// inventory, scans, and the game's refusals. It never quits, so a helper reading it never sees
// "Returning to".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace game {

// At least min_bytes of the game's output for the universe (seed, sectors); the same arguments
// always give the same bytes.
std::string GameRecording(uint32_t seed, int sectors, size_t min_bytes);

}  // namespace game
