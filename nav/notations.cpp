// The player's notations (n, N) and the reset of the explored marks (e with 0). A notation is
// three characters, blanks when empty; the search compares position by position.
#include <cctype>
#include <cstring>

#include "comm/ansi.h"
#include "comm/inputline.h"
#include "comm/stream.h"
#include "db/settings.h"
#include "db/state.h"
#include "gui/terminal.h"
#include "nav/nav.h"
#include "platform/console.h"

namespace {

// The entry padded to three characters.
void Padded(char* Out) {
  // Out needs room for four characters. Three bytes are copied whatever the entry's length, then
  // everything from its terminator on is overwritten with blanks: "ab" becomes "ab ".
  memcpy(Out, InputLine, 3);
  size_t n = strnlen(InputLine, 3);
  for (size_t i = n; i < 3; i++) Out[i] = ' ';
  Out[3] = 0;
}

// A blank in Wanted matches nothing by itself, and one equal position is enough: " Pm" finds "xPz"
// and "abm" but not "Pmx". Three blanks find no sector.
bool Matches(const char* Notation, const char* Wanted) {
  for (int i = 0; i < 3; i++)
    if (Wanted[i] != ' ' && Notation[i] == Wanted[i]) return true;
  return false;
}

}  // namespace

void Notations(int Sector) {
  if (!ValidSector(Sector)) return;
  SECTORS& s = Sectors[Sector];
  Puts("  ");
  AnsiPrint("1;32m");
  Printf("Sector:");
  AnsiPrint(PortColor[SelectColor(Sector)]);
  Printff("%4d", Sector);
  AnsiPrint("1;32m");
  Printf("     Previous notation: ");
  AnsiPrint("1;36m");
  Printff("%.3s \n", s.Notation);
  AnsiPrint("1;31m");
  Printf("Enter up to 3 notation characters: ");
  // When no entry is returned, the old notation stays as it was.
  if (!GetInputLine(3)) return;
  Padded(s.Notation);
}

void SearchNotations() {
  ClearScreen();
  gotoxy(1, 19);
  AnsiPrint("1;32m");
  Printf("The search is case sensitive, position dependent, and inclusive.");
  Printf("\nThus entering ' Pm' will find sectors with a capital P in the second ");
  Printf("\nnotation postion AND sectors with a small m in the third postion.");
  gotoxy(1, 23);
  AnsiPrint("1;31m");
  Printf("Enter up to 3 notation characters to search for: ");
  if (!GetInputLine(3)) return;
  char wanted[4];
  Padded(wanted);
  gotoxy(1, 1);
  AnsiPrint("1;37m");
  Printf("The following sectors contain the notation characters:\n");
  int n = 0;
  for (int sector = 1; sector <= NumSectors; sector++) {
    const SECTORS& s = Sectors[sector];
    if (!Matches(s.Notation, wanted)) continue;
    int x = (n / 15) * 20 + 1;
    int y = n % 15 + 3;
    n++;
    if (x > 80) continue;  // beyond the right edge of the screen
    gotoxy(x, y);
    AnsiPrint(PortColor[SelectColor(sector)]);
    Printff("%4d %-5.6s ", sector, s.PortType);
    AnsiPrint("1;36m");
    Printff("%.3s", s.Notation);
  }
}

void ResetExplored() {
  TextMode();
  int seen = 0, explored = 0;
  for (int s = 1; s <= NumSectors; s++) {
    if (strcmp(Sectors[s].PortType, "une") != 0) seen++;
    if (Sectors[s].Switch & ExploredSw) explored++;
  }
  AnsiPrint("1;35m");
  if (SubExploredOn) {
    Printff("\n\n\n%d sectors initially explored.", seen);
    Printff("\n%d sectors subsequently explored.", explored);
  } else {
    Printff("\n\n\n%d sectors explored.", seen);
  }
  AnsiPrint("1;36m");
  Puts("\n\nClearing the explored sectors means the /u and /e commands will identify ");
  Puts("all sectors as unexplored permiting you to traverse the entire universe ");
  Puts("again.  The port and warp to information is not cleared. ");
  AnsiPrint("1;33m");
  Printf("\nAre you sure you want to clear the explored sectors (y/n)? (Enter=No) \n");
  AnsiPrint("1;37m");
  int key;
  do {
    key = getch();
    if (key == 0) {
      getch();
      // In a do-while, continue goes on to the condition; key is still 0 there, which is no
      // answer, so the loop reads again.
      continue;
    }
    char echo[2] = {static_cast<char>(key), 0};
    if (key != 13) Printf(echo);
    key = tolower(key);
  } while (key != 'y' && key != 'n' && key != 13 && key != 27);
  if (key == 'y') {
    // Clears this one bit and keeps the others in Switch, such as the avoided mark. The flag set
    // next makes later calls report initial and subsequent exploration separately.
    for (int s = 1; s <= NumSectors; s++) Sectors[s].Switch &= ~ExploredSw;
    SubExploredOn = 1;
  }
  RestoreMode();
  // Sent whatever the answer was, after the display mode is restored.
  SendString("!");
}
