// Start-up wiring and reset of the automation routines. The prompt handler sits below this
// layer, so it reaches the go-to's continuation through hooks that are set here.
#include "auto/automation.h"
#include "auto/pending.h"

void AutoInstallHooks() {}

void AutomationReset() {
  TransWarpingOn = 0;
  MyFighters = 0;
  TotalMines = 0;
  TradePortOn = 0;
}
