// The one-line sector report (used by w and by the destination route) and the warp information
// display w: a sector, where it warps to, what warps into it, and counts over the database.
#include <cstring>

#include "comm/ansi.h"
#include "db/settings.h"
#include "db/state.h"
#include "gui/terminal.h"
#include "nav/nav.h"
#include "nav/search.h"
#include "platform/console.h"
#include "platform/memory.h"

namespace {

// Builds its listings line by line from the cursor position. WarpInfoDisplay places a label, then
// has DisplayInfo write a sector beside it, and ends with Statistics. A line's click target is
// recorded before the line is written, because DisplayInfo finishes with CR LF and so moves the
// cursor off the row.
int Types() {
  return CurrTypes < MaxTypes ? CurrTypes : MaxTypes;
}

// Stops at the first entry for which WarpOf gives 0, so entries 0 to n - 1 can be listed without
// another test; a full list gives MaxWarps.
int WarpCount(int Sector) {
  int n = 0;
  while (n < MaxWarps && WarpOf(Sector, n)) n++;
  return n;
}

bool AnyQuantity(int Sector) {
  for (int i = 0; i < Types(); i++)
    if (Sectora[Sector].Quantities[i]) return true;
  return false;
}

// Widths must agree with DisplayInfo: its fixed fields take 8 + 5 + 7 + 7 + 7 = 34 columns, the
// length of this title, and each quantity takes 6 more.
void Header() {
  Printf("Sector  Type   Warps  Notes  Ftrs ");
  if (!GuiModeOn) {
    Printf("   Min   Frm   Ind");
    if (CurrTypes >= 4) Printf("   Arm");
    if (CurrTypes >= 5) Printf("   Spc");
  }
}

// Records the sector of the line the cursor is on for a click in either of the first columns.
void ClickLine(int Sector) {
  SetClick(0, wherey() - WinMin, Sector);
  SetClick(1, wherey() - WinMin, Sector);
}

void InfoAt(int x, int Sector) {
  gotoxy(x, wherey());
  ClickLine(Sector);
  DisplayInfo(Sector);
}

// A count shown only when it is not 0.
struct Statistic {
  const char* format;
  bool (*counts)(const SECTORS&);
};

bool Merged(const SECTORS& s) {
  return s.Switch & MergedSw;
}
bool Explored(const SECTORS& s) {
  return s.Switch & ExploredSw;
}
bool Visited(const SECTORS& s) {
  return s.Switch2 & VisitedSw;
}
bool Busted(const SECTORS& s) {
  return s.Switch & BustedSw;
}
bool Inaccessible(const SECTORS& s) {
  return s.Switch & UnAccessSw;
}
bool Avoided(const SECTORS& s) {
  return s.Switch & AvoidedSw;
}
bool Seen(const SECTORS& s) {
  return strcmp(s.PortType, "une") != 0;
}
// Builds on Seen, so the number of ports can't exceed the number of explored sectors.
bool HasPort(const SECTORS& s) {
  return Seen(s) && strcmp(s.PortType, "emt") != 0 && strcmp(s.PortType, "000") != 0;
}

int Count(bool (*counts)(const SECTORS&)) {
  int n = 0;
  for (int s = 1; s <= NumSectors; s++)
    if (counts(Sectors[s])) n++;
  return n;
}

void Statistics() {
  AnsiPrint("0;37m");
  // In the strip the statistics are its last lines, written on its bottom row like any other.
  if (GuiModeOn)
    gotoxy(CrtStart, CrtMax);
  else
    Puts("");
  Printff("%7d sectors explored.", Count(Seen));
  // The explored count leaves its line open. A merged count starts a new line, the port count
  // continues whichever line is current, and the Puts below ends it.
  if (int n = Count(Merged)) Printff("\n%7d from merged data.", n);
  if (int n = Count(HasPort)) Printff("%7d have ports.", n);
  Puts("");
  if (SubExploredOn) Printff("%7d sectors subsequently explored.\n", Count(Explored));
  static const Statistic kCounts[] = {
      {"%7d sectors visited this session.\n", Visited},
      {"%7d sectors have busted at ports.\n", Busted},
      {"%7d sectors marked as inaccessible.\n", Inaccessible},
      {"%7d sectors marked to avoid.\n", Avoided},
  };
  for (const Statistic& st : kCounts)
    if (int n = Count(st.counts)) Printff(st.format, n);
  Printff("%7ld bytes of memory available.\n", MemoryAvailable());
}

}  // namespace

char* PutNumber(char* p, long long value, int width) {
  char digits[24];
  int n = 0;
  unsigned long long v = value < 0 ? 0ull - static_cast<unsigned long long>(value)
                                   : static_cast<unsigned long long>(value);
  do {
    digits[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v);
  if (value < 0) digits[n++] = '-';
  for (int k = n; k < width; k++) *p++ = ' ';
  while (n > 0) *p++ = digits[--n];
  return p;
}

char* PutText(char* p, const char* text, int width, int max, bool left) {
  int n = static_cast<int>(strnlen(text, static_cast<size_t>(max)));
  if (!left)
    for (int k = n; k < width; k++) *p++ = ' ';
  memcpy(p, text, static_cast<size_t>(n));
  p += n;
  if (left)
    for (int k = n; k < width; k++) *p++ = ' ';
  return p;
}

void DisplayInfo(int Sector) {
  if (Sector == 0) {
    Header();
    Printf("\r\n");
    return;
  }
  const SECTORS& s = Sectors[Sector];
  if (AnsiOn) PortColorPrint(Sector);
  char text[64];
  char* p = PutNumber(text, Sector, 5);
  memcpy(p, "   ", 3);
  *PutText(p + 3, s.PortType, 5, 6, true) = 0;
  Printf(text);
  AnsiPrint("0;32m");
  p = PutNumber(text, WarpCount(Sector), 5);
  memcpy(p, "  ", 3);  // with its end
  Printf(text);
  AnsiPrint("1;36m");
  p = PutText(text, s.Notation, 6, 3);
  memcpy(p, " ", 2);
  Printf(text);
  AnsiPrint("1;31m");
  if (s.Fighters) {
    p = PutNumber(text, s.Fighters, 6);
    *p++ = FighterScale[s.Switch2 & 3];  // the scale's end (0) ends the field
    *p = 0;
    Printf(text);
  } else {
    Printf("       ");
  }
  if (!GuiModeOn && AnyQuantity(Sector)) {
    for (int i = 0; i < Types(); i++) {
      AnsiPrint(AnsiMenu[i + 1]);
      *PutNumber(text, Sectora[Sector].Quantities[i], 6) = 0;
      Printf(text);
    }
  }
  Printf("\r\n");
}

void WarpInfoDisplay(int Sector) {
  ClearScreen();
  ListOn = 1;
  ClearClickList();
  gotoxy(WinStart + 10, WinMin);
  AnsiPrint("1;37m");
  DisplayInfo(0);
  gotoxy(WinStart, wherey());
  AnsiPrint("1;37m");
  Printf("Info for: ");
  ClickLine(Sector);
  DisplayInfo(Sector);

  gotoxy(WinStart, wherey());
  AnsiPrint("1;37m");
  Printf("Warps Out:");
  int out = WarpCount(Sector);
  for (int i = 0; i < out; i++) InfoAt(WinStart + 10, WarpOf(Sector, i));
  // InfoAt normally ends the line; without any warps the next label would overwrite this one.
  if (out == 0) Printf("\r\n");

  gotoxy(WinStart, wherey());
  AnsiPrint("1;37m");
  Printf("Warps In:");
  bool any = false;
  // No list of incoming warps is used, so the warps of every sector are scanned.
  for (int s = 1; s <= NumSectors; s++) {
    for (int i = 0; i < MaxWarps && WarpOf(s, i); i++) {
      if (WarpOf(s, i) != Sector) continue;
      InfoAt(WinStart + 10, s);
      any = true;
      // A sector is listed once even if its list names the target twice.
      break;
    }
  }
  if (!any) Printf("\r\n");
  Statistics();
}
