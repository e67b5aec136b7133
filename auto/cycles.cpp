// Shared parts of the planet cycles.
#include "auto/cycles.h"

#include <cstdio>

#include "auto/automation.h"
#include "auto/waits.h"
#include "comm/stream.h"
#include "comm/ansi.h"
#include "db/state.h"
#include "gui/terminal.h"
#include "platform/console.h"
#include "sound/bugle.h"

bool CycleStopOffered(const char* Text, int Cycles) {
  char text[80];
  // Text is itself the format; a result past 79 characters is cut.
  snprintf(text, sizeof text, Text, Cycles);
  return EscMsg(2000, text) != 0;
}

void CycleHalted(const char* Message) {
  AnsiPrint("0;1;35m");
  Printf(Message);
  Bugle();
}

int ChooseDigit(bool (*Accept)(int)) {
  for (;;) {
    int k = getch();
    if (k == 27) return -1;
    if (k == 0) {
      getch();  // an extended key
      continue;
    }
    // The echo comes before the check, so a refused key shows too; '2' gives 2.
    Printff("%c", k);
    int b = k - '0';
    if (b >= 0 && b <= 3 && Accept(b)) return b;
  }
}

bool LiftedOff() {
  const int lifted = FirstOf("Command", "Insufficient Energy");
  if (lifted == 2) SayRefusal();
  return lifted == 1;
}

int CycleMove(int Sector, int UseZVD) {
  const int moved = MoveToSector(Sector, UseZVD);
  // MoveToSector returns with CurrSector at its old value, even on failure, so the sector reached
  // is copied from MovedToSector in both cases.
  CurrSector = MovedToSector;
  return moved;
}
