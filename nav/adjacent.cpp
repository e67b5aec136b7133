// a: a sector, its neighbours and theirs, three levels deep, as a tree on the 80-column text
// screen. Each sector takes three lines: its number, its port (or "pre" when it is shown
// elsewhere already) and its notation or a cross-trade partner. Level 1 runs along the top,
// level 2 down below each level-1 sector, level 3 to the right of each level-2 sector.
//
// Flag = 1 marks a sector as shown. When the screen is full, ContWarp keeps the position in the
// start sector's warp list where the next "a" without a number continues.
#include "comm/ansi.h"
#include "db/settings.h"
#include "db/state.h"
#include "gui/terminal.h"
#include "nav/nav.h"
#include "platform/console.h"
#include "screens/screens.h"

namespace {

constexpr int kLastCol = 78;

bool Shown(int Sector) {
  return Sectors[Sector].Flag == 1;
}

bool HasNotation(int Sector) {
  const char* n = Sectors[Sector].Notation;
  return n[0] && !(n[0] == ' ' && n[1] == ' ' && n[2] == ' ');
}

// Number and port line of a cell; false when the sector is shown elsewhere ("pre").
bool Cell(int Col, int Row, int Sector) {
  AnsiPrint(PortColor[SelectColor(Sector)]);
  gotoxy(Col, Row);
  Printff("%d", Sector);
  gotoxy(Col, Row + 1);
  if (Shown(Sector)) {
    Printf("pre");
    return false;
  }
  Printf(Sectors[Sector].PortType);
  return true;
}

// The notation line; Partner is printed when there is no notation and Partner is not 0.
void NoteLine(int Col, int Row, int Sector, int Partner) {
  gotoxy(Col, Row + 2);
  AnsiPrint("1;36m");
  if (HasNotation(Sector))
    Printff("%.3s", Sectors[Sector].Notation);
  else if (Partner)
    Printff("%d", Partner);
}

void NotShown(int Sector, int From) {
  gotoxy(41, 24);
  AnsiPrint("1;37m");
  Printf("Sector(s) not shown: ");
  for (int i = From; i < MaxWarps && WarpOf(Sector, i); i++) {
    int s = WarpOf(Sector, i);
    AnsiPrint(PortColor[SelectColor(s)]);
    Printff("%d ", s);
  }
}

// Level 3 of Sector2, on Row2 from Col2 on. Returns false when the line ran out of room.
bool ThirdLevel(int Sector2, int Col2, int Row2, int* Col1) {
  int Col3 = Col2 + AdjacentWidth;
  for (int m = 0; m < MaxWarps && WarpOf(Sector2, m); m++) {
    int Sector3 = WarpOf(Sector2, m);
    if (Col3 >= kLastCol) return false;
    if (Cell(Col3, Row2, Sector3)) {
      NoteLine(Col3, Row2, Sector3, CrossDisplayOn && CrossTrade(Sector2, Sector3) ? Sector2 : 0);
      if (CrossDisplayOn && !HasNotation(Sector3)) {
        // the partner of Sector3 further on replaces the one behind it
        for (int q = 0; q < MaxWarps && WarpOf(Sector3, q); q++) {
          int Sector4 = WarpOf(Sector3, q);
          if (!CrossTrade(Sector3, Sector4)) continue;
          gotoxy(Col3, Row2 + 2);
          Printff("%d  ", Sector4);
          break;
        }
      }
    }
    Col3 += AdjacentWidth;
    if (*Col1 < Col3) *Col1 = Col3 + 2;
  }
  return true;
}

}  // namespace

void AdjacentSectors(int Sector, int Warp) {
  if (!ValidSector(Sector)) return;
  if (Warp < 0 || Warp >= MaxWarps) Warp = 0;
  ClearScreen();
  ClearFlag();
  PrintSector(Sector);
  int Col1 = 1, Row1 = 1;
  if (Warp != 0) {
    gotoxy(41, 24);
    AnsiPrint("1;37m");
    Printf("Continuation");
  }
  if (WarpOf(Sector, 0) == 0) {
    gotoxy(1, 2);
    AnsiPrint("1;35m");
    Printf("No warp to information for this sector");
  }
  Sectors[Sector].Flag = 1;
  for (int i = Warp; i < MaxWarps && WarpOf(Sector, i); i++) Sectors[WarpOf(Sector, i)].Flag = 1;

  for (int i = Warp; i < MaxWarps && WarpOf(Sector, i); i++) {
    int Sector1 = WarpOf(Sector, i);
    if (Col1 >= kLastCol) {
      int from = i;
      if (ContWarp == 0)
        ContWarp = static_cast<int16_t>(i);
      else
        from = i - 1;
      NotShown(Sector, from);
      return;
    }
    ContWarp = 0;
    // Level 1: the sector itself is marked shown already, so its port line is printed here.
    AnsiPrint(PortColor[SelectColor(Sector1)]);
    gotoxy(Col1, Row1);
    Printff("%d", Sector1);
    gotoxy(Col1, Row1 + 1);
    Printf(Sectors[Sector1].PortType);
    NoteLine(Col1, Row1, Sector1, CrossTrade(Sector, Sector1) ? Sector : 0);

    int Row2 = Row1 + 3, Col2 = Col1;
    Col1 += AdjacentWidth + 2;
    for (int j = 0; j < MaxWarps && WarpOf(Sector1, j); j++) {
      int Sector2 = WarpOf(Sector1, j);
      if (Col2 >= kLastCol) continue;
      if (Cell(Col2, Row2, Sector2)) {
        int partner = CrossDisplayOn && CrossTrade(Sector1, Sector2) ? Sector1 : 0;
        NoteLine(Col2, Row2, Sector2, partner);
        if (!ThirdLevel(Sector2, Col2, Row2, &Col1)) {
          ContWarp = static_cast<int16_t>(i);
          Col1 = 80;
        }
      }
      Sectors[Sector2].Flag = 1;
      Row2 += 3;
    }
    Col1 += 1;
  }
}
