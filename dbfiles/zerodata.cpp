// ZeroData: the universe of a new data file, 2000 sectors never seen.
#include <cstring>

#include "comm/ansi.h"
#include "dbfiles/datafile.h"
#include "gui/terminal.h"
#include "platform/clock.h"

// Builds the empty universe in memory and tells the player so. NumSectors is set before the
// allocation, and index 0 is filled like the real sectors.
void ZeroData() {
  NumSectors = 2000;
  AllocateMemory();
  for (int s = 0; s <= NumSectors; s++) {
    SECTORS& r = Sectors[s];
    memset(&r, 0, sizeof r);
    strcpy(r.PortType, "une");
    strcpy(r.Notation, "   ");
    strcpy(r.Percentage, "   ");
    memset(&Sectora[s], 0, sizeof Sectora[s]);
  }
  for (int l = 0; l < NumNoteLines; l++) {
    // Each line is 80 blanks and a zero, the 81-byte form the serialiser takes.
    memset(DataBaseNotes[l], ' ', 80);
    DataBaseNotes[l][80] = 0;
  }
  BBSTime = static_cast<int32_t>(ClockTime());
  Sessions = 0;
  ClearScreen();
  AnsiPrint("1;34m");
  Printf("\n\nDatabase initialize to empty");
}
