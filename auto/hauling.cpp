// Hauling: take colonists or a product up from a source planet and put it down on the home
// planet. The source lies in another sector only when one was typed after the comma; otherwise
// both planets are in the home sector and the ship only lands and lifts off.
#include <cstring>

#include "auto/automation.h"
#include "auto/cycles.h"
#include "auto/waits.h"
#include "comm/ansi.h"
#include "comm/stream.h"
#include "db/settings.h"
#include "db/state.h"
#include "gui/panels.h"
#include "gui/terminal.h"

namespace {

bool AnyDigit(int) {
  return true;
}

bool HaulCycle(int Home, int DestPlanet, bool Away, const char* Item, const char* Carried) {
  if (!LeavePlanet() || SpaceOn) return false;
  if (Away && !CycleMove(DestSector, TransWarpingOn)) return false;
  if (!LandOnPlanet(DestPlanet)) return false;
  strcpy(CurrProduct, Carried);
  RefreshReadouts();
  if (!InventoryTransfer(Item, "U") || !WaitFor("Selection")) return false;
  SendString("L");
  if (!LiftedOff()) return false;
  if (Away && !CycleMove(Home, TransWarpingOn)) return false;
  if (!LandOnPlanet(OnPlanetNumber) || !InventoryTransfer(Item, "D")) return false;
  strcpy(CurrProduct, "Empty");
  RefreshReadouts();
  if (TransWarpingOn) InventoryTransfer("E", "U");
  return true;
}

}  // namespace

void Hauling(int DestPlanet) {
  TransWarpingOn = TransWarpOn && Sectors[CurrSector].Fighters && ValidSector(DestSector) &&
                   Sectors[DestSector].Fighters;
  AnsiPrint("0;1;36m");
  Puts("");
  Printf("What do you want to haul? \n");
  Puts("  0 - Colonists");
  for (int i = 0; i < 3; i++) Printff("  %d - %s\n", i + 1, Product[i].Name);
  int choice = ChooseDigit(AnyDigit);
  AnsiPrint("0m");
  if (choice < 0) return;
  Puts("");
  const char* item = choice == 0 ? "C" : Product[choice - 1].PlanetCmd;
  const char* carried = choice == 0 ? "Col" : Product[choice - 1].CurrName;
  const bool away = DestSector != DestPlanet;
  const int home = CurrSector;
  int cycles = 0;
  while (cycles != HaltCycle) {
    if (!HaulCycle(home, DestPlanet, away, item, carried)) break;
    cycles++;
    if (CycleStopOffered("stop hauling.  Cycles: %d", cycles)) {
      RefreshReadouts();
      break;
    }
  }
  if (cycles == HaltCycle) CycleHalted("\nHalt cycle reached.  Hauling halted. \n");
}
