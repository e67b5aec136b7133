// The one-line summary of a sector at the right of the bottom line. Its text goes straight to
// the console, in graphics mode too; only the colours go through AnsiPrint.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "comm/ansi.h"
#include "db/state.h"
#include "gui/terminal.h"
#include "gui/textout.h"
#include "platform/console.h"
#include "screens/screens.h"

namespace {

void Out(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Out(const char* format, ...) {
  char text[80];
  va_list args;
  va_start(args, format);
  int n = vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (n > 0) StdoutWrite(text, strlen(text));
}

}  // namespace

void PrintSector(int Sector) {
  if (!ValidSector(Sector)) return;
  const SECTORS& s = Sectors[Sector];
  gotoxy(47, CrtMax);
  EraseEol();
  gotoxy(47, CrtMax);
  AnsiPrint("0;1;40;37m");
  Out("%s", Sector == CurrSector ? "Current: " : "Sector: ");
  AnsiPrint(PortColor[SelectColor(Sector)]);
  Out("%d %.7s ", Sector, s.PortType);
  AnsiPrint("1;34m");
  if (s.Switch & LaneSw) Out("MSL ");
  AnsiPrint("1;36m");
  if (!((s.Switch & LaneSw) && s.Fighters)) Out("%.3s ", s.Notation);
  AnsiPrint("1;35m");
  if (strncmp(s.Percentage, "   ", 3) != 0) Out("%.3s ", s.Percentage);
  AnsiPrint("1;31m");
  if (s.Fighters) Out("Ftr ");
  AnsiPrint("1;32m");
  Out("%.9s", CurrProduct);
  AnsiPrint("0m");
}
