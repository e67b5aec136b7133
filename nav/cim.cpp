// k and r: the game's computer reports of known sectors and known ports, read into the database.
// Both reports are lines of numbers after a heading that ends in "M"; the first entry that is
// not a positive sector number ends them. Numbers from the game are checked before they index
// anything: a sector outside the universe is read past, a warp outside it is stored as none.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "comm/stream.h"
#include "db/settings.h"
#include "db/state.h"
#include "dbfiles/datafile.h"
#include "nav/nav.h"

namespace {

// Opens the computer's report number Report; false when the game did not show it.
bool OpenReport(const char* Report) {
  if (ComputerOn) {
    SendString("Q");
    WaitFor("Command");  // the prompt that answers Q is no answer to what follows
    ComputerOn = 0;
  }
  SendString("C");
  if (!WaitFor("Computer:>")) return false;
  SendString("I");
  if (!WaitFor("Command")) return false;
  SendString(Report);
  return WaitFor("M") != 0;
}

void CloseReport() {
  SendString("0");
  if (WaitFor("Computer")) SendString("Q");
}

bool ReadNumbers(int16_t* Values, int Count) {
  for (int i = 0; i < Count; i++)
    if (!GetNumber(&Values[i])) return false;
  return true;
}

void StoreWarps(int Sector, const int16_t* Warps) {
  SECTORS& s = Sectors[Sector];
  int16_t* w = Sectora[Sector].WarpTo;
  for (int i = 0; i < 6; i++) w[i] = ValidSector(Warps[i]) ? Warps[i] : 0;
  w[6] = 0;
  s.Switch &= ~MergedSw;
  if (!SubExploredOn) s.Switch |= ExploredSw;
  if (strcmp(s.PortType, "une") == 0) strcpy(s.PortType, "emt");
}

// A class the port table does not hold says nothing about the port: the entry is left out, as
// the sector screen leaves it (the table's later rows are the helper's own texts).
void StorePort(int Sector, int Class, const int16_t* Quantities) {
  if (Class < 0 || Class > 12) return;
  char* t = Sectors[Sector].PortType;
  if (Sector == 7) Class++;
  memcpy(t, PortClass[Class], 3);
  for (int i = 0; i < 5; i++) {
    int q = Quantities[i];
    if (q > 0) t[i] = 'S';
    if (q < 0) t[i] = 'B';
    Sectora[Sector].Quantities[i] = static_cast<uint16_t>(abs(q));
  }
  t[6] = 0;
}

}  // namespace

void KnownSectors() {
  if (!OpenReport("1")) return;
  int16_t s, warps[6];
  while (GetNumber(&s) && s > 0) {
    if (!ReadNumbers(warps, 6)) break;
    if (ValidSector(s)) StoreWarps(s, warps);
  }
  CloseReport();
  SaveData();
  DoInitOneWays = 1;
}

void KnownPorts() {
  if (!OpenReport("2")) return;
  int16_t s, klass, q[5];
  while (GetNumber(&s) && s > 0) {
    if (!GetNumber(&klass) || !ReadNumbers(q, 5)) break;
    if (ValidSector(s)) StorePort(s, klass, q);
  }
  CloseReport();
}
