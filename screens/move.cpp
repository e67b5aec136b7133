// The sector line: "Sector   :" and the number of the sector the game now shows. A number
// beyond the universe is fatal and is never stored; a negative one counts as a misread.
#include <cstring>

#include "comm/refusal.h"
#include "comm/stream.h"
#include "db/state.h"
#include "gui/terminal.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "screens/hooks.h"
#include "screens/screens.h"

namespace {

void TooLarge(int s) {
  Printff("Sector number %d greater than specified universe size of %d.", s, NumSectors);
  Puts("\nPress any key to exit.");
  getch();
  if (ExitCodeHook) ExitCodeHook();
}

}  // namespace

void MoveFcn() {
  RefusalSectorShown();
  PrevSector = CurrSector;
  int16_t s = CurrSector;
  if (!GetNumber(&s) || s < 0) {
    // An unexpected character reads as sector 0, as the number reader leaves it.
    if (s <= 0) CurrSector = 0;
    return;
  }
  if (ModemData != ' ') getch();
  if (s > NumSectors) {
    TooLarge(s);
    return;
  }
  CurrSector = s;
  const int32_t now = static_cast<int32_t>(ClockTime());
  if (HoloScanActiveOn && now == Time) delay(500);
  Time = static_cast<int32_t>(ClockTime());
  TradePortOn = 0;
  ZVAnsiOn = 0;
  if (!ValidSector(CurrSector)) return;
  char* port = Sectors[CurrSector].PortType;
  if (memcmp(port, "une", 4) == 0) SaveCount++;
  if (PrevSector == CurrSector) memcpy(port, "une", 3);
}
