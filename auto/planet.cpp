// The game's planet screens: landing, lifting off, and moving an inventory item between the
// planet and the ship. An item is "C" (colonists), "E", or a product's PlanetCmd; "U" takes it
// up to the ship, "D" puts it down on the planet.
#include "auto/automation.h"
#include "auto/cycles.h"
#include "auto/keys.h"
#include "auto/waits.h"
#include "comm/stream.h"
#include "gui/panels.h"
#include "screens/screens.h"

// A wait that fails was abandoned (the waits here end only on their texts or on ESC): the
// routine ends at once, so that one ESC is enough whatever the game refused.
int LandOnPlanet(int PlanetNumber) {
  static const char kLanding[3][20] = {"Consumed", "Select Site", "no planets"};
  SendString("L");
  switch (LookForMany(3, kLanding)) {
    case 0:
      return 0;
    case 3:
      SayRefusal();
      return 0;
    case 2:
      SendNumber(PlanetNumber);
      break;
    default:
      break;  // one planet: the game lands at once
  }
  if (!WaitFor("proceed")) return 0;
  SendBlank();
  return WaitFor("Enter");
}

int LeavePlanet() {
  SendString("L");
  if (!WaitFor("Energy")) return 0;
  TildeFcn();
  RefreshGauges();
  return LiftedOff();
}

int InventoryTransfer(const char* Item, const char* UpDn) {
  if (!WaitFor("Selection")) return 0;
  SendString("I");
  if (FirstOf("Selection", "Claim") != 1) return 0;
  SendString(Item);
  int result = 0;
  const int item = FirstOf("Selection", "No");
  if (item == 0) return 0;
  if (item == 1) {
    SendString(UpDn);
    const int amount = FirstOf("number", "NO");
    if (amount == 0) return 0;
    if (amount == 2) SayRefusal();  // nothing to move, or no room for it
    if (amount == 1) {
      SendString("32000!");  // the most there is: the game takes what fits
      result = 1;
    }
  }
  if (!WaitFor("Press Key")) return 0;
  SendString("!");
  if (!WaitFor("Selection")) return 0;
  SendString("Q");
  return result;
}
