// Colonising: fetch colonists from the source sector (sector 1 unless another was typed after
// the comma), bring them home and put them down on the player's planet; with a hyper drive the
// trip out goes by way of the typed waypoint. Each cycle starts landed on the home planet.
#include <cstring>

#include "auto/automation.h"
#include "auto/cycles.h"
#include "auto/waits.h"
#include "comm/stream.h"
#include "db/settings.h"
#include "db/state.h"
#include "gui/panels.h"

namespace {

// One cycle; false when a step failed or the player asked to stop.
bool ColonizeCycle(int Home, int Waypoint, bool Jump) {
  if (!LeavePlanet() || SpaceOn) return false;
  if (Jump && (!CycleMove(Waypoint, 1) || SpaceOn)) return false;
  if (!CycleMove(DestSector, 0) || !LandOnPlanet(0) || !InventoryTransfer("C", "U")) return false;
  if (!WaitFor("Selection")) return false;
  SendString("L");
  if (!LiftedOff()) return false;
  strcpy(CurrProduct, "Col");
  RefreshReadouts();
  if (!CycleMove(Home, Jump) || SpaceOn) return false;
  if (!LandOnPlanet(OnPlanetNumber) || !InventoryTransfer("C", "D")) return false;
  strcpy(CurrProduct, "Empty");
  RefreshReadouts();
  if (Jump) InventoryTransfer("E", "U");
  return WaitFor("Selection");
}

}  // namespace

void Colonize(int Sector) {
  if (DestSector == 0 || DestSector == Sector) DestSector = 1;
  const int home = CurrSector;
  const bool jump = TransWarpOn && Sector != home;
  int cycles = 0;
  while (cycles != HaltCycle) {
    if (!ColonizeCycle(home, Sector, jump)) break;
    cycles++;
    if (CycleStopOffered("stop colonizing.  Cycles: %d", cycles)) {
      SendString("!");
      RefreshReadouts();
      break;
    }
  }
  if (cycles == HaltCycle) CycleHalted("Halt cycle reached.  Colonizing halted.  \n");
}
