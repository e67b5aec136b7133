// The p command: the nearest ports of a kind typed by the player. The wanted kind is InputLine,
// upper-cased and padded with blanks; a blank position matches anything, and only the products
// the player can trade (CurrTypes) are compared.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "comm/ansi.h"
#include "comm/inputline.h"
#include "db/settings.h"
#include "db/state.h"
#include "gui/terminal.h"
#include "nav/nav.h"
#include "nav/search.h"

namespace {

// Turns a typed port pattern into a run of the level-by-level walk in pathsearch.cpp. PortSectors
// stores the entry, sets the result limit and starts SearchLevels, which reaches CompareType
// through FrontierTest while Command is 'p'. InputLine must therefore stay unchanged until the
// search ends. PreCommand, PrevPort, PreSector and LastFound keep what "&" needs to repeat the
// search for more results.
struct Example {
  const char* colour;
  const char* text;
  // Smallest CurrTypes that shows the example: with 3 products the last two product examples are
  // left out.
  int min_types;
};

const Example kExamples[] = {
    {"1;37m", "\n\nExamples of entry:", 0},
    {"1;36m", "Enter ' b ' to locate ports buying Farming Prd.", 0},
    {"1;33m", "Enter 's b' to locate ports selling Mineral Ore and buying Industrials.", 0},
    {"1;35m", "Enter '   s' to locate ports selling firearms.", 4},
    {"1;36m", "Enter '    b' to locate ports buying spice.", 5},
    {"1;34m", "Enter 'c09' to locate known class 9 ports.", 0},
    {"1;32m", "Enter 'c11' to locate known class 11 ports.", 0},
    {"1;31m", "Enter 'c  ' to locate known class 9 thru 12 ports.", 0},
};

// How many ports the entry can find at most; 0 when none is recorded.
int PortsWanted() {
  // The result becomes MaxFound, so a small exact count lets SearchLevels stop early instead of
  // walking on to MaxLevel.
  char c = InputLine[0];
  if (c == '9' || c == '0') {
    int n = 0;
    for (int s = 0; s <= NumSectors; s++)
      if (Sectors[s].PortType[0] == c) n++;
    return n;
  }
  if (strncmp(InputLine, "C11", 3) == 0) return 4;
  if (strncmp(InputLine, "C12", 3) == 0) return 1;
  return MaxCol;
}

}  // namespace

int CompareType(int Sector) {
  const SECTORS& s = Sectors[Sector];
  size_t len = strnlen(s.PortType, 6);
  for (int i = 0; i < CurrTypes && i < MaxTypes && InputLine[i]; i++) {
    if (InputLine[i] == ' ') continue;
    // Past the end of a short type this is 0, which fails against a letter: with three products "S
    // B" accepts SBB and SSB but rejects SB.
    char have = static_cast<size_t>(i) < len ? s.PortType[i] : 0;
    if (have != InputLine[i]) return 0;
    // Only positions named in the pattern must reach the minimum, since blanks were skipped above.
    if (MinQuantity != 0 && Sectora[Sector].Quantities[i] < MinQuantity) return 0;
  }
  return 1;
}

void PortSectors(int Sector1) {
  for (const Example& e : kExamples) {
    if (CurrTypes < e.min_types) continue;
    AnsiPrint(e.colour);
    Puts(e.text);
  }
  if (!GuiModeOn) Puts("");
  AnsiPrint("1;35m");
  Printf("What type of port do you want to locate? ");
  if (!GetInputLine(5)) return;
  for (char* p = InputLine; *p; p++)
    *p = static_cast<char>(toupper(static_cast<unsigned char>(*p)));
  strcat(InputLine, "     ");
  PreCommand = Command;
  snprintf(PrevPort, sizeof PrevPort, "%.*s", int(sizeof PrevPort - 1), InputLine);

  ClearWin();
  ClearFlag();
  SearchLevel = NumFound = 0;
  int wanted = PortsWanted();
  if (wanted == 0) {
    Printff("No class %c port in database\n\n", InputLine[0]);
    return;
  }
  MaxFound = static_cast<int16_t>(wanted);
  LastFound = MaxFound;
  // Not tied to the window height as in PreRecursive; ShowResult summarises a route too long for
  // its column.
  MaxLevel = 24;
  if (Sector1 < 0 || Sector1 > NumSectors) Sector1 = 0;
  PreSector = static_cast<int16_t>(Sector1);
  GraphArray[0] = CurrSector;
  ClearClickList();
  ListOn = 1;
  MinMaxMsg();
  SearchStatus();
  SearchLevels(Sector1);
  NoInfoMsg();
}
