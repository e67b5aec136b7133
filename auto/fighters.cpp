// The ship's fighters: leaving some in a sector, fighting enemy fighters that block a go-to, and
// attacking what the game offers as a target. The game's fight screens are read here; the
// trigger table only starts the go-to's fight, on "Destroy the Fight".
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "auto/automation.h"
#include "auto/keys.h"
#include "auto/waits.h"
#include "comm/refusal.h"
#include "comm/stream.h"
#include "db/settings.h"
#include "db/state.h"
#include "gui/mouse.h"
#include "gui/panels.h"
#include "gui/terminal.h"

int32_t MyFighters;

namespace {

// The number after "You lost" comes off the ship's fighters.
void CountLosses() {
  int32_t lost;
  if (WaitFor("You lost") && GetLong(&lost)) Fighters -= lost;
  RefreshReadouts();
}

// The player takes over from the go-to or exploration.
void HandOver() {
  if (mHideOn) mShow();
  mHideOn = 0;
  AutoExploreOn = AutoGotoOn = 0;
}

// The first non-zero number of the game's fighter warning, read word by word however many
// words come before it; 0 when the game's prompt comes first or the player gave up.
int16_t EnemyFighters() {
  if (!WaitFor("Sector")) return 0;
  char word[64];
  while (GetString(word)) {
    if (strcmp(word, "Selection") == 0 || strcmp(word, "Command") == 0) return 0;
    const size_t digits = strspn(word, "0123456789");
    if (digits == 0 || word[digits] != 0) continue;
    const long n = digits > 5 ? INT16_MAX : std::min(atol(word), long{INT16_MAX});
    if (n != 0) return static_cast<int16_t>(n);
  }
  return 0;
}

}  // namespace

void DeployFighter() {
  if (ComputerOn) {
    SendString("Q");
    WaitFor("Command");  // the prompt that answers Q is no answer to what follows
    ComputerOn = 0;
  }
  if (Fighters <= DeployNumbFighters || CurrSector <= 0 || !ValidSector(CurrSector)) return;
  SECTORS& here = Sectors[CurrSector];
  if (here.PortType[0] == '0' && here.PortType[1] == '0' && here.PortType[2] == '0') return;
  SendString("DF");
  const int asked = FirstOf("this sector?", "aren't yours");
  if (asked == 2) SayRefusal();
  if (asked != 1) return;
  SendNumber(DeployNumbFighters);
  if (WaitFor("selection")) SendNumber(DeployMode, "");
  SendString("!");
  if (WaitFor("(?=help) ")) here.Fighters = static_cast<uint16_t>(DeployNumbFighters);
  Fighters -= DeployNumbFighters;
  RefreshReadouts();
}

void AttackFightersTime() {
  RoutineScope fight;
  SilentIOn = 0;
  if (AttackFighters == 0) {
    HandOver();
    return;
  }
  int16_t enemy = EnemyFighters();
  if (enemy == 0 || AttackFighters <= enemy) {
    HandOver();
    return;
  }
  while (FirstOf("Selection", "All fighters") == 1) {
    SendString("A");
    if (WaitFor("wish to launch?")) SendNumber(AttackFighters, "");
    SendString("!");
    CountLosses();
  }
}

void AttackShip() {
  static const char kTargets[3][20] = {"Selection", "wish to launch?", "Nothing to Attack"};
  static const char kWeapons[3][20] = {"Select Weapon", "available.", "don't have any"};
  static const char kOutcomes[5][20] = {"(?=help) ", "Selection", "Ship Destroyed", "Jumps out",
                                        "don't have any"};
  for (;;) {
    SendString("A");
    int target = LookForMany(3, kTargets);
    if (target == 1) {  // a ship: every fighter available goes
      SilentIOn = GuiActive;
      SendString("Y");
      int weapon;
      while ((weapon = LookForMany(3, kWeapons)) == 1) SendString("F");
      if (weapon == 3) {
        SayRefusal();
        SilentIOn = 0;  // nothing fought: no status to read again
      }
      if (weapon != 2) return;
      if (GetLong(&MyFighters)) SendNumber(MyFighters);
    } else if (target == 2) {  // enemy fighters in the sector
      SendNumber(Fighters);
      CountLosses();
      if (FirstOf("All fighters", "You Must Destroy") != 2 || Fighters <= 0) {
        if (Fighters <= 0 && WaitFor("Selection")) SendString("R");
        CommandLineOff = 1;
        SilentIOn = 0;
        return;
      }
    } else {
      if (target == 3) SayRefusal();
      return;
    }
    const int outcome = LookForMany(5, kOutcomes);
    if (outcome == 5) SayRefusal();
    if (outcome >= 3) return;
  }
}
