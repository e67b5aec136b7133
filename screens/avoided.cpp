// The game's list of avoided sectors after "Avoided Sectors": the rest of the title line, one
// more line, then sector numbers up to the first that is not one.
#include "comm/stream.h"
#include "db/state.h"
#include "screens/screens.h"

void AvoidedFcn() {
  for (int s = 1; s <= NumSectors; s++) Sectors[s].Switch &= ~AvoidedSw;
  WaitFor("\r");
  WaitFor("\r");
  for (;;) {
    int32_t s;
    if (!GetNumber(&s) || !ValidSector(s)) return;
    Sectors[s].Switch |= AvoidedSw;
  }
}
