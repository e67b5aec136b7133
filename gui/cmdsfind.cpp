// The slots of the strip's menus under the mouse. A slot is a row of a column from the strip's
// top; the right column's slots follow the left's. Only a slot something was drawn in is an
// entry: the rows below a column and a slot left empty run nothing.
#include "gui/cmdsfind.h"

#include <cstring>

#include "db/state.h"
#include "gui/mouse.h"
#include "gui/panels.h"
#include "gui/terminal.h"

char CmdsArray[MaxCmdsSlots];
const int16_t CmdsTypeLines[5] = {6, 6, 6, 6, 0};

namespace {

enum { Scripts = 1, Misc = 3, Pairs = 4, Probes = 5 };

// The slot under (x, y) of the strip, or -1.
int SlotAt(int x, int y) {
  const int L = CmdsTypeLines[CmdsType - 1];
  const int row = (y - CrtTop) / CrtIncr;
  if (L > 0 && row >= L) {
    // Below the left column lies the command prompt, not the right column's entries.
    if (x < (CrtMid - 2) * CharWidth) return -1;
  }
  const int slot = (L > 0 && x >= (CrtMid - 2) * CharWidth ? L : 0) + row;
  return slot < MaxCmdsSlots ? slot : -1;
}

// The sector a menu click runs for: the digits readout, else where the ship is.
int16_t ClickSector() {
  int16_t s = DigitsValue <= NumSectors ? DigitsValue : 0;
  if (s == 0) s = CurrSector ? CurrSector : FinishSector;
  return s;
}

}  // namespace

int CmdsFind(int x, int y) {
  if (CmdsType < Scripts || CmdsType > Probes) return 0;
  if (x < CrtLeft || x > CrtRight || y < CrtTop || y > CrtBottom) return 0;
  const int slot = SlotAt(x, y);
  if (slot < 0 || CmdsArray[slot] == 0) return 0;
  const char letter = CmdsArray[slot];
  SoundSelected();
  Depth = 1;
  if (CmdsType == Scripts && slot != 4) mMove(StoreX, StoreY);
  if (CmdsType == Pairs) {
    Command = letter == '&' ? '&' : 'X';
    if (letter != '&') SubCommand = letter;
  } else if (CmdsType == Probes) {
    SubCommand = letter;
  } else {
    Command = letter;
  }
  InputSector = ClickSector();
  DestSector = DigitsValue;
  if (Command == 'd' || Command == 'f') InputSector = CurrSector ? CurrSector : FinishSector;
  if (CmdsType == Misc && Command == '?') CmdsType = 0;
  memset(InputLine, 0, sizeof InputLine);
  return 1;
}
