// The hooks into the upper layers, and the silent refresh the GUI's info button stands in for.
#include "screens/hooks.h"

#include "comm/stream.h"
#include "db/state.h"

void (*DeployScanTimeHook)() = nullptr;
void (*AutoExploreTimeHook)() = nullptr;
void (*LaunchEprobeHook)(int) = nullptr;
void (*SetInfoButtonHook)() = nullptr;
void (*GraphicsMapHook)(int, int) = nullptr;
void (*SectorViewHook)(int) = nullptr;
void (*ExitCodeHook)() = nullptr;

void SilentInfoRefresh() {
  EchoOff += 1;
  SilentIOn = 2;
  SendString("I");
}
