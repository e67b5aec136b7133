// The one-line summary of a sector at the right of the bottom line.
#include <cstring>

#include "comm/ansi.h"
#include "db/state.h"
#include "gui/terminal.h"
#include "platform/console.h"
#include "screens/screens.h"

void PrintSector(int Sector) {
  if (!ValidSector(Sector)) return;
  const SECTORS& s = Sectors[Sector];
  gotoxy(47, CrtMax);
  EraseEol();
  gotoxy(47, CrtMax);
  AnsiPrint("0;1;40;37m");
  Printf(Sector == CurrSector ? "Current: " : "Sector: ");
  AnsiPrint(PortColor[SelectColor(Sector)]);
  Printff("%d %.7s ", Sector, s.PortType);
  AnsiPrint("1;34m");
  if (s.Switch & LaneSw) Printf("MSL ");
  AnsiPrint("1;36m");
  if (!((s.Switch & LaneSw) && s.Fighters)) Printff("%.3s ", s.Notation);
  AnsiPrint("1;35m");
  if (strncmp(s.Percentage, "   ", 3) != 0) Printff("%.3s ", s.Percentage);
  AnsiPrint("1;31m");
  if (s.Fighters) Printf("Ftr ");
  AnsiPrint("1;32m");
  Printf(CurrProduct);
  AnsiPrint("0m");
}
