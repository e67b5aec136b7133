// A long, deterministic recording of the practice game's screens for the helper's benchmarks:
// a ship wandering through the universe, mostly warping, sometimes looking again or trying a
// sector it cannot reach. It never quits, so a helper reading it never sees "Returning to".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace game {

// At least min_bytes of the game's output for the universe (seed, sectors); the same arguments
// always give the same bytes.
std::string GameRecording(uint32_t seed, int sectors, size_t min_bytes);

}  // namespace game
