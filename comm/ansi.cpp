// The helper's own colours, and the colour class of a sector.
#include "comm/ansi.h"

#include <cstdio>
#include <cstring>

#include "db/settings.h"
#include "db/state.h"
#include "gui/terminal.h"

// Emits an escape sequence only when colour is wanted in the current display mode, and maps a
// sector to its colour class.
void AnsiPrint(const char* Parameters) {
  bool wanted = (AnsiOn && (!OutTextOn || !GuiModeOn)) || (GuiModeOn && ZVAnsiOn);
  if (!wanted) return;
  char Text2[40];
  snprintf(Text2, sizeof Text2, "\x1b[%s", Parameters);
  Printf(Text2);
}

int SelectColor(int Sector) {
  const SECTORS& s = Sectors[Sector];
  // Flags are tested in order of precedence: a sector both avoided and merged gives 18, not 16.
  if (s.Switch & AvoidedSw) return 18;
  if (s.Switch & BustedSw) return 17;
  if (s.Switch & MergedSw) return 16;
  for (int k = 0; PortClass[k][0]; k++) {
    if (strncmp(PortClass[k], s.PortType, 3) == 0) {
      if (k == 11 && (Sector == LaneList[4] || Sector == LaneList[5])) return 12;
      return k;
    }
  }
  return 12;
}
