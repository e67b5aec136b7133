// The game's prompt "(?=help) ": the next step of a running multi-step automation. A stop
// request or a silent refresh ends every automation here.
#include "comm/ansi.h"
#include "comm/refusal.h"
#include "db/state.h"
#include "screens/hooks.h"
#include "screens/screens.h"

void AutoFcn() {
  RoutineScope step;
  ScanFromSector = 0;
  if (SpaceOn || SilentIOn) {
    AutoExploreOn = AutoGotoOn = AutoLaunchOn = 0;
    return;
  }
  if (RefusalMoveUnanswered() && (AutoGotoOn || AutoExploreOn)) {
    QuoteGameWords();  // the move typed last brought no sector: the game said no
    AutoExploreOn = AutoGotoOn = 0;
    return;
  }
  if (AutoLaunchOn) {
    if (EscMsg(1000, "halt launching of E-probes."))
      AutoLaunchOn = 0;
    else if (LaunchEprobeHook)
      LaunchEprobeHook(InputSector);
    return;
  }
  if ((AutoGotoOn || AutoExploreOn) && DeployScanTimeHook) DeployScanTimeHook();
  if (AutoExploreOn && AutoExploreTimeHook) AutoExploreTimeHook();
}
