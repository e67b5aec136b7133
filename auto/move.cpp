// A single move: type the sector number and follow the game's screens to the next command
// prompt, answering the route menu (express warp, or the hyper drive) on the way. The sector
// screens met on the way go to their handlers, which move CurrSector; it is put back on return,
// because the callers keep naming their home sector by it.
#include "auto/automation.h"
#include "auto/keys.h"
#include "comm/stream.h"
#include "db/state.h"
#include "screens/screens.h"

namespace {

enum MoveText {
  kCalculating = 1,
  kSectorLine,
  kPortLine,
  kWarpLine,
  kTildes,
  kMustDestroy,
  kHaveNo,
  kCommand
};
const char kMoveTexts[8][20] = {"Calculating", "Sector   :",       "Outposts :", "Sector(s) :",
                                "~~~~~~",      "You Must Destroy", "have NO",    "Command"};

// The game offers its route menu. Returns false when the move is over (refused or abandoned).
bool RouteMenu(int UseZVD) {
  static const char kJumpTexts[3][20] = {"Signal located", "No Droid", "Insufficient"};
  if (!WaitFor("<Q>uit")) return false;
  if (!UseZVD) {
    SendString("X");  // express warp along the game's route
    return true;
  }
  SendString("H");
  switch (LookForMany(3, kJumpTexts)) {
    case 1:
      if (WaitFor("Turn ")) SendBlank();
      return true;
    case 2:
      if (WaitFor("anyway")) SendString("N");
      if (WaitFor("<Q>uit")) SendString("Q");
      return false;
    case 3:
      SayRefusal();
      if (WaitFor("<Q>uit")) SendString("Q");
      return false;
    default:
      return true;
  }
}

}  // namespace

int16_t MovedToSector;

int MoveToSector(int Sector, int UseZVD) {
  MovedToSector = CurrSector;
  if (SpaceOn) return 0;
  SendNumber(Sector);
  const int16_t home = CurrSector;
  for (bool going = true; going;) {
    int found = LookForMany(8, kMoveTexts);
    if (found == 0 || SpaceOn) break;
    switch (found) {
      case kCalculating:
        going = RouteMenu(UseZVD);
        break;
      case kSectorLine:
        MoveFcn();
        break;
      case kPortLine:
        OutpostFcn();
        break;
      case kWarpLine:
        SectorsFcn();
        break;
      case kTildes:
        if (WaitFor("Energy")) TildeFcn();
        break;
      case kMustDestroy:
        if (WaitFor("Selection")) SendString("R");
        going = false;
        break;
      case kHaveNo:
        SayRefusal();
        going = false;
        break;
      case kCommand:
        MovedToSector = CurrSector;
        CurrSector = home;
        return 1;
    }
  }
  MovedToSector = CurrSector;
  CurrSector = home;
  return 0;
}
