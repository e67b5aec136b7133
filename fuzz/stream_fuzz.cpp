// Random and mutated game streams through the receiver, the trigger matcher and every handler
// the triggers call. Nothing may crash, write outside a buffer, or store a sector beyond the
// universe.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "db/state.h"
#include "platform/process.h"
#include "support/session.h"

namespace {
struct ExitCalled {};
void ThrowOnExit(int) { throw ExitCalled{}; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ScriptLine* peer = OpenTestSession(1000);
  if (!peer) abort();
  ProcessSetExitHook(ThrowOnExit);
  peer->Feed(std::string(reinterpret_cast<const char*>(data), size));
  try {
    RunSession();
  } catch (const ExitCalled&) {
  }
  if (CurrSector < 0 || CurrSector > NumSectors) abort();
  for (int s = 1; s <= NumSectors; s++)
    for (int w = 0; w < MaxWarps; w++)
      if (Sectora[s].WarpTo[w] > NumSectors || Sectora[s].WarpTo[w] < -NumSectors) abort();
  ProcessSetExitHook(nullptr);
  CloseTestSession();
  return 0;
}
