// The game-status screen after "Location - Sector": the six landmark sectors, in the game's
// order, each after its label. A label that does not come leaves its entry as it was.
#include "comm/stream.h"
#include "db/state.h"
#include "screens/screens.h"

namespace {

struct Landmark {
  const char* label;
  int entry;  // index into LaneList: Earth, Starbase, Rigel, Gorn, Krella, Altair
};
const Landmark kLandmarks[] = {
    {"Starbase -", 1}, {"Krella   -", 4}, {"Rigel    -", 2},
    {"Earth    -", 0}, {"Altair   -", 5}, {"Gorn     -", 3},
};

}  // namespace

void GameStatusFcn() {
  for (const Landmark& l : kLandmarks) {
    int32_t s;
    if (WaitFor(l.label) && GetNumber(&s) && s >= 0 && s <= NumSectors)
      LaneList[l.entry] = static_cast<int16_t>(s);
  }
  WaitFor("Command");
}
