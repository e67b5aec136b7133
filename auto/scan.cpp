// The scanner: the MRI (holo) scan of the neighbourhood, whose sector screens the trigger table
// reads, and the density scan that checks the next sector of a go-to before the ship enters it.
// A density line is "Sector:" n, "Warps: " w, then the objects seen, listed from the least
// to the most dangerous, so the last object named is the line's class.
#include <cstring>

#include "auto/automation.h"
#include "auto/waits.h"
#include "comm/ansi.h"
#include "comm/stream.h"
#include "db/settings.h"
#include "db/state.h"
#include "gui/panels.h"
#include "gui/terminal.h"

namespace {

enum DensityText { kEncounter = 1, kPromptEnd, kNextLine, kOutpost };

void StopGoTo() {
  AutoGotoOn = AutoExploreOn = 0;
}

// Reads one line after its "Sector:" into *sector and *klass (0 none, 1 Outpost .. 4 Anomaly);
// returns the text that ended it, 0 when the line could not be read.
int DensityLine(int16_t* sector, int* klass) {
  if (!GetNumber(sector) || !WaitFor("Warps: ")) return 0;
  int16_t warps;
  GetNumber(&warps);
  *klass = 0;
  int found;
  while ((found = LookForMany(7, DensityList)) >= kOutpost) *klass = found - kOutpost + 1;
  if (found == kEncounter) SilentIOn = GuiActive;
  return found;
}

}  // namespace

void HoloScan() {
  static const char kScanTexts[3][20] = {"Selection", "Insufficient Energy", "any turns left"};
  UnexploredCount = 0;
  SendString("S");
  switch (LookForMany(3, kScanTexts)) {
    case 1:
      SendString("M");
      ScanFromSector = CurrSector;
      break;
    case 2:
      HoloScanActiveOn = 0;
      break;
    case 3:
      SayRefusal();
      StopGoTo();
      break;
    default:
      StopGoTo();
  }
}

int DensityScanOK(int) {
  if (DensityThreshold == 0 || ScannerClass < 1) return 1;
  SendString("S");
  if (!WaitFor("Selection")) return 0;
  SendString("D");
  int first = FirstOf("You Don't Have", "Detections:");
  if (first == 1) return 1;
  if (first == 0) return 0;
  int32_t cost;
  if (GetLong(&cost)) CurrEnergy -= cost;
  RefreshGauges();
  const int16_t next = GoToIndex < 36 ? GoToSectors[GoToIndex] : 0;
  int ended = WaitFor("Sector:") ? kNextLine : 0;
  while (ended == kNextLine) {
    int16_t sector = 0;
    int klass = 0;
    ended = DensityLine(&sector, &klass);
    if (ended == 0) break;
    if (next != 0 && sector == next) {
      if (!ValidSector(sector) || (Sectors[sector].Switch2 & SafeSw) || klass < DensityThreshold)
        return 1;
      WaitFor("help) ");
      AnsiPrint("1;35m");
      Printff("  Sector %d may be unsafe.  Take over.", sector);
      StopGoTo();
      return 0;
    }
    if (ended == kEncounter) WaitFor("(?=help) ");
  }
  AnsiPrint("1;36m");
  Printf("\nSynchronization lost.  Halting go to.\n\n");
  AnsiPrint("0m");
  StopGoTo();
  return 0;
}
