// The port line: "Outposts :" ... "class (" and the class number. The class letters go over
// the first three characters of the sector's PortType (the rest, learned from a trade screen,
// stays), then a remark says whether the port deals in what the holds carry.
#include <cstring>

#include "comm/ansi.h"
#include "comm/stream.h"
#include "db/state.h"
#include "gui/terminal.h"
#include "screens/screens.h"

namespace {

bool HasLetter(const char* port_type, char letter) {
  return memchr(port_type, letter, strnlen(port_type, sizeof SECTORS::PortType)) != nullptr;
}

// Reads and stores the class text. True when a silent refresh wants nothing more of the line.
bool ClassStep(SECTORS& s) {
  int16_t Index;
  if (!WaitFor("class (") || !GetNumber(&Index)) return false;
  if (Index < 0 || Index > 12) return false;
  if (CurrSector == 7) Index++;
  memcpy(s.PortType, PortClass[Index], 3);
  s.PortType[6] = 0;
  if (SilentIOn) return true;
  if (Index < 9) {
    AnsiPrint("1;33m");
    Printff(" %.7s", s.PortType);
    AnsiPrint("0m");
  }
  return false;
}

void ShowNotation(const SECTORS& s) {
  AnsiPrint("1;35m");
  Printff("\nNotation is %.3s.", s.Notation);
}

void TradeRemark(const SECTORS& s) {
  AnsiPrint("1;33;40m");
  const char* t = s.PortType;
  if (ProductIndex == -1 && HasLetter(t, 'S')) {
    TradePortOn = 1;
    Printf("\nEmpty holds and this outpost is selling product.");
  } else if (ProductIndex >= 0 && ProductIndex <= 5 && t[ProductIndex] == 'B') {
    TradePortOn = 1;
    Printff("\nThis outpost is buying %s.", Product[ProductIndex].Name);
  } else if (ProductIndex >= 3 && ProductIndex <= 5 && t[ProductIndex] != 'S' && t[0] != 'C') {
    TradePortOn = 1;
    Printff("\nThis outpost may be buying %s.", Product[ProductIndex].Name);
  }
}

}  // namespace

void OutpostFcn() {
  if (!ValidSector(CurrSector)) {
    int16_t ignored;
    if (WaitFor("class (")) GetNumber(&ignored);
    return;
  }
  SECTORS& s = Sectors[CurrSector];
  if (ClassStep(s)) return;
  const char* n = s.Notation;
  if (!(n[1] == ' ' && n[2] == ' ') || static_cast<signed char>(n[0]) > 'Z') ShowNotation(s);
  SetProductIndex();
  TradeRemark(s);
  if (memcmp(s.PortType, "emt", 4) == 0 && memcmp(n, "   ", 3) != 0) ShowNotation(s);
  if (GuiModeOn) Puts(" ");
  if (!ZVAnsiOn) AnsiPrint("0m");
}
