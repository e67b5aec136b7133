// Random and mutated game streams through the receiver, the trigger matcher and every handler
// the triggers call. Nothing may crash, write outside a buffer, or store a sector beyond the
// universe, and a screen naming sector k changes no sector but k (sector_check.h). stream.dict
// holds the game's texts the handlers look for.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/triggers.h"
#include "sector_check.h"
#include "db/state.h"
#include "platform/process.h"
#include "screens/hooks.h"
#include "support/session.h"

namespace {

struct ExitCalled {};
void ThrowOnExit(int) {
  throw ExitCalled{};
}

void Check(bool ok) {
  if (!ok) abort();
}

bool InUniverse(int s) {
  return s >= 0 && s <= NumSectors;
}

void CheckUniverse() {
  Check(InUniverse(CurrSector) && InUniverse(PrevSector));
  for (int16_t l : LaneList) Check(InUniverse(l));
  for (int s = 1; s <= NumSectors; s++) {
    for (int w = 0; w < MaxWarps; w++)
      Check(Sectora[s].WarpTo[w] <= NumSectors && Sectora[s].WarpTo[w] >= -NumSectors);
    Check(Sectors[s].PortType[6] == 0);
  }
}

// The fatal sector line and the game's farewell end the program here instead of in the orderly
// end, which would free the universe and write the data and configuration files.
void CheckThenExit() {
  CheckUniverse();
  throw ExitCalled{};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ScriptLine* peer = OpenTestSession(1000);
  if (!peer) abort();
  ProcessSetExitHook(ThrowOnExit);
  ExitCodeHook = CheckThenExit;
  for (int t = 0; t < MaxScan && ScanString[t][0]; t++)
    if (strcmp(ScanString[t], "Returning to") == 0) TriggerSwapAction(t, CheckThenExit);
  peer->Feed(std::string(reinterpret_cast<const char*>(data), size));
  sectorcheck::Install();
  try {
    RunSession();
  } catch (const ExitCalled&) {
  }
  sectorcheck::Remove();
  CheckUniverse();
  ProcessSetExitHook(nullptr);
  CloseTestSession();
  return 0;
}
