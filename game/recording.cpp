// The recording: one session after another (a new one when the turns run out), fed keys drawn
// from an Rng of the same seed.
#include "game/recording.h"

#include <memory>

#include "game/rng.h"
#include "game/session.h"
#include "game/universe.h"

namespace game {
namespace {

std::string NextKeys(const Universe& u, int sector, Rng& rng) {
  int r = rng.Below(20);
  if (r <= 1) return "\r";
  if (r == 2)
    return std::to_string(1 + rng.Below(u.NumSectors())) + "\r\r";  // a route: leave its menu
  return std::to_string(u.Warp(sector, rng.Below(u.WarpCount(sector)))) + "\r";
}

}  // namespace

std::string GameRecording(uint32_t seed, int sectors, size_t min_bytes) {
  Universe u = Generate(seed, sectors);
  Rng rng(seed ^ 0x5EC0DEull);
  SessionOptions options;
  options.turns = 32000;
  options.world.dangers = false;  // an enemy's menu would take every key after it
  std::unique_ptr<GameSession> session;
  std::string out;
  while (out.size() < min_bytes) {
    if (!session || session->Turns() == 0) {
      session = std::make_unique<GameSession>(u, options);
      out += session->Start();
    }
    out += session->Input(NextKeys(u, session->CurrentSector(), rng));
  }
  return out;
}

}  // namespace game
