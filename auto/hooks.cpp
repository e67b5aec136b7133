// Start-up wiring and reset of the automation routines. The prompt handler and the exploration
// sit below this layer, so they reach the go-to, its continuation and the probe launch through
// hooks set here.
#include "auto/automation.h"
#include "nav/nav.h"
#include "screens/hooks.h"

void AutoInstallHooks() {
  DeployScanTimeHook = DeployScanTime;
  AutoExploreTimeHook = AutoExploreTime;
  LaunchEprobeHook = LaunchEprobe;
  ExploreGoTo = GoToCommand;  // the exploration travels by go-to when it scans on the way
}

void AutomationReset() {
  TransWarpingOn = 0;
  MovedToSector = 0;
  MyFighters = 0;
  TotalMines = 0;
}
