// State shared by the searches, and the keyboard poll that lets ESC end any of them.
#include <cstring>

#include "db/state.h"
#include "nav/nav.h"
#include "nav/search.h"
#include "platform/console.h"

int16_t AdjacentWidth = 4;
int16_t PreSector, SearchLevel, SearchLevel2, MaxLevel;
int16_t NumFound, MaxFound, LastFound;
int16_t ListSector[MaxListSector];
char PrevPort[12];
int16_t ClickList[MaxListCols][MaxListRows];
int16_t ArrayIndex, InIndex;
int16_t IsolatedCount;
int16_t Found[6], PreFound[6];

namespace {
// SearchEscape tests the count before raising it, so after a reset it looks at the keyboard on
// calls 1, 513, 1025 and so on; the calls between cost one increment and a remainder.
constexpr unsigned kPollEvery = 512;
unsigned poll_count;
}  // namespace

namespace {
// Reads the keys waiting; true when one was ESC.
bool EscWaiting() {
  // Keys ahead of an ESC are read and dropped; whatever was typed after it stays queued.
  while (kbhit()) {
    int k = getch();
    // An extended key arrives as 0 and then a second code, which must be consumed here or a 27 in
    // it would pass for ESC.
    if (k == 0)
      getch();
    else if (k == 27)
      return true;
  }
  return false;
}
}  // namespace

bool SearchKeysReset() {
  poll_count = 0;
  if (!SearchEscape()) return false;
  NumFound = MaxFound;
  return true;
}

unsigned SearchSteps() {
  return poll_count;
}

bool SearchEscape() {
  if (poll_count++ % kPollEvery != 0) return false;
  return EscWaiting();
}

bool SearchKeysEnd() {
  // Catches an ESC typed since the last sampled poll. Filling NumFound up to MaxFound makes loops
  // that test for a full list stop as well.
  if (!EscWaiting()) return false;
  NumFound = MaxFound;
  return true;
}

void SetAllFlags(int Value) {
  // A plain pointer: a store through int8_t may alias anything, so Sectors and NumSectors would
  // be read again after each one.
  SECTORS* sectors = Sectors;
  for (int s = 1, last = NumSectors; s <= last; s++) sectors[s].Flag = static_cast<int8_t>(Value);
}

void SetAllCounters(int Value) {
  for (int s = 1; s <= NumSectors; s++) Sectors[s].Counter = static_cast<int8_t>(Value);
}

void ClearClickList() {
  memset(ClickList, 0, sizeof ClickList);
}

void SetClick(int k, int Row, int Sector) {
  // Positions outside the array are dropped, so callers may pass a column or row without checking
  // it.
  if (k >= 0 && k < MaxListCols && Row >= 0 && Row < MaxListRows)
    ClickList[k][Row] = static_cast<int16_t>(Sector);
}

bool Blank3(const char* Text) {
  return strncmp(Text, "   ", 3) == 0 || Text[0] == 0;
}

const char* NoteField(int Sector) {
  const SECTORS& s = Sectors[Sector];
  return Blank3(s.Percentage) ? s.Notation : s.Percentage;
}

void NavReset() {
  AdjacentWidth = 4;
  PreSector = SearchLevel = SearchLevel2 = MaxLevel = 0;
  NumFound = MaxFound = LastFound = 0;
  memset(ListSector, 0, sizeof ListSector);
  memset(PrevPort, 0, sizeof PrevPort);
  ClearClickList();
  ArrayIndex = InIndex = 0;
  IsolatedCount = 0;
  memset(Found, 0, sizeof Found);
  memset(PreFound, 0, sizeof PreFound);
  poll_count = 0;
}
