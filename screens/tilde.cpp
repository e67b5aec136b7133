// The energy line (" Energy  " in the command prompt, "~ Energy " elsewhere): energy, then the
// turns after "Turns" and the game's time after "Time".
#include "comm/stream.h"
#include "db/state.h"
#include "gui/panels.h"
#include "screens/screens.h"

void TildeFcn() {
  GetLong(&CurrEnergy);
  if (!WaitFor("Turns")) return;
  GetNumber(&CurrTurns);
  if (WaitFor("Time")) {
    GetNumber(&CurrTime);
    RefreshGauges();
  }
}
