// The warp list after "Sector(s) :". Every warp number follows one of the separators of
// SectorList; the list ends at the line's carriage return. A list naming the sector just
// announced belongs to a display of another sector (a scan) and records nothing. After the
// list, the automatic save runs once 40 never-seen sectors have been entered.
#include <cstring>

#include "comm/stream.h"
#include "db/settings.h"
#include "dbfiles/datafile.h"
#include "gui/panels.h"
#include "gui/terminal.h"
#include "screens/hooks.h"
#include "screens/screens.h"

namespace {

const char SectorList[5][20] = {"\r", "-", "[", "*", ""};

// Reads the list into TempWarpTo. False when it named the current sector.
bool ReadWarps() {
  int count = 0;
  while (ModemData != '\r') {
    if (LookForMany(4, SectorList) == 1) break;
    int32_t s;
    if (!GetNumber(&s)) break;
    int32_t warp = s < 0 ? -s : s;
    if (warp >= 1 && warp <= NumSectors && count < MaxWarps)
      TempWarpTo[count++] = static_cast<int16_t>(warp);
    if (warp == CurrSector) return false;
  }
  return true;
}

void Record(int sector) {
  SECTORS& s = Sectors[sector];
  s.Switch = static_cast<uint8_t>((s.Switch | ExploredSw) & ~MergedSw);
  s.Switch2 |= VisitedSw;
  if (memcmp(s.PortType, "une", 4) == 0) strcpy(s.PortType, "emt");
  int16_t* warps = Sectora[sector].WarpTo;
  for (int k = 0; k < MaxWarps; k++) {
    if (warps[k] != TempWarpTo[k]) {
      DoInitOneWays = 1;
      warps[k] = TempWarpTo[k];
    }
  }
  for (int k = 0; k < MaxWarps && TempWarpTo[k]; k++) {
    const SECTORS& w = Sectors[TempWarpTo[k]];
    if (!(w.Switch & ExploredSw) || (w.Switch & MergedSw)) UnexploredCount++;
  }
}

}  // namespace

void SectorsFcn() {
  memset(TempWarpTo, 0, sizeof TempWarpTo);
  UnexploredCount = 0;
  if (!ReadWarps()) {
    CurrSector = PrevSector;
    return;
  }
  if (!ValidSector(CurrSector)) return;
  Record(CurrSector);
  if (GuiModeOn) {
    const int shown = ScanFromSector ? ScanFromSector : CurrSector;
    if (SectorViewHook) {
      SectorViewHook(shown);
    } else {
      if (GraphicsMapHook) GraphicsMapHook(shown, 0);
      RefreshReadouts();
    }
  }
  if (AutoSaveOn && SaveCount >= 40) {
    SaveData();
    SaveCount = 0;
  }
  ContWarp = 0;
}
