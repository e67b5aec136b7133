// Start-up wiring and reset of the automation routines. The prompt handler and the exploration
// sit below this layer, so they reach the go-to and its continuation through hooks set here.
#include "auto/automation.h"
#include "auto/pending.h"
#include "nav/nav.h"

void AutoInstallHooks() {
  ExploreGoTo = GoToCommand;  // the exploration travels by go-to when it scans on the way
}

void AutomationReset() {
  TransWarpingOn = 0;
  MyFighters = 0;
  TotalMines = 0;
  TradePortOn = 0;
}
