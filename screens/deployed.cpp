// The list of the player's deployed fighters after "Your Fighters": "Sector:" and a number,
// "Fighters:" and a count, where a trailing T or M counts thousands or millions. The list
// replaces what every sector held; it ends at "Command", "Selection" or "Your Mines".
#include <algorithm>
#include <cstdint>

#include "comm/stream.h"
#include "db/state.h"
#include "screens/screens.h"

namespace {

const char DeployList[5][20] = {"Sector:", "Command", "Selection", "Your Mines", ""};

void ClearFighters() {
  for (int s = 1; s <= NumSectors; s++) {
    Sectors[s].Fighters = 0;
    Sectors[s].Switch2 &= ~(ThousandSw | MillionSw);
  }
}

// A sector whose count does not come keeps 0 fighters.
void ReadCount(SECTORS& s) {
  int32_t count;
  if (!WaitFor("Fighters:") || !GetNumber(&count)) return;
  s.Fighters = static_cast<uint16_t>(std::clamp<int32_t>(count, 0, UINT16_MAX));
  if (ModemData == 'T') s.Switch2 |= ThousandSw;
  if (ModemData == 'M') s.Switch2 |= MillionSw;
}

}  // namespace

void DeployedFcn() {
  ClearFighters();
  while (LookForMany(4, DeployList) == 1) {
    int32_t s;
    if (!GetNumber(&s) || !ValidSector(s)) return;
    ReadCount(Sectors[s]);
  }
}
