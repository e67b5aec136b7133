// Routines of the layers above that the screen handlers start: the next step of a running
// automation, the GUI's silent status refresh, the sector map and the orderly end. The upper
// layers set these at start-up; a hook left null does nothing (the silent refresh then runs
// without the GUI's button).
#pragma once

extern void (*DeployScanTimeHook)();
extern void (*AutoExploreTimeHook)();
extern void (*LaunchEprobeHook)(int Mode);
extern void (*SetInfoButtonHook)();
extern void (*GraphicsMapHook)(int Sector, int Mode);
// A sector screen's view in the GUI: the window map of the sector and the readouts. Null: both
// drawn at once through GraphicsMapHook and RefreshReadouts.
extern void (*SectorViewHook)(int Sector);
extern void (*ExitCodeHook)();

// The silent status refresh without a GUI: the game's echo off, the info command sent.
void SilentInfoRefresh();
