// The player's info screen, from "Rank              :" on: one label after another in the
// game's order, each followed by its value; the holds line names the product aboard, the
// devices line ends in "***". A label that does not come (ESC) is skipped. The first info
// screen of a session also checks that the ship is where the last session left it.
#include <cstdio>
#include <cstring>

#include "comm/async.h"
#include "comm/capture.h"
#include "comm/ansi.h"
#include "comm/stream.h"
#include "db/settings.h"
#include "dbfiles/fatal.h"
#include "gui/panels.h"
#include "gui/terminal.h"
#include "platform/console.h"
#include "platform/process.h"
#include "platform/waitinput.h"
#include "screens/screens.h"

namespace {

void ReadSector() {
  int32_t s = CurrSector;
  GetNumber(&s);
  if (s >= 0 && s <= NumSectors) CurrSector = static_cast<int16_t>(s);
}

void ReadShipClass() {
  int found = LookForMany(26, ShipNames);
  if (found) ShipClass = static_cast<int16_t>(found - 1);
}

void ReadHyperDrive() {
  TransWarpOn = LookFor("Yes", "No") ? 1 : 0;
}

// An ESC ends the word loops; nothing is stored for it.
void ReadHolds() {
  GetNumber(&CurrHolds);
  for (;;) {
    int found = LookForMany(8, HoldsList);
    if (found == 0 || found == 8) return;
    if (found == 4)
      GetNumber(&CurrEmpty);
    else
      snprintf(CurrProduct, sizeof CurrProduct, "%.*s", int(sizeof CurrProduct - 1),
               HoldsList[found - 1]);
  }
}

void ReadDevices() {
  for (;;) {
    int found = LookForMany(9, DevicesList);
    if (found == 0 || found == 9) return;
    Devices[found - 1] = 1;
  }
}

void ReadMines() {
  GetNumber(&Mines);
  if (WaitFor("/")) GetNumber(&Disruptors);
}

struct Field {
  const char* label;
  void (*read)();
};

const Field kFields[] = {
    {"Disposition       :", [] { GetLong(&Disposition); }},
    {"Ship Class        :", ReadShipClass},
    {"Hyper Space Drive :", ReadHyperDrive},
    {"Current Sector    :", ReadSector},
    {"Turns Remaining   :", [] { GetNumber(&CurrTurns); }},
    {"Energy Units      :", [] { GetLong(&CurrEnergy); }},
    {"Total Holds       :", ReadHolds},
    {"hters          :", [] { GetLong(&Fighters); }},  // "Fig" went to the holds loop
    {"Mines / Disruptors:", ReadMines},
    {"Shields           :", [] { GetNumber(&Shields); }},
    {"Scanner Class     :", [] { GetNumber(&ScannerClass); }},
    {"Exploration Probes:", [] { GetNumber(&Eprobes); }},
    {"Credits           :", [] { GetLong(&Credits); }},
    {"Devices           :", ReadDevices},
};

void Derive() {
  CurrTypes = 3;
  if (Disposition < -500 && Experience > 1000) CurrTypes++;
  if (Disposition < -1000 && Experience > 3000) CurrTypes++;
  HoloScanOn = ScannerClass >= 4 ? 1 : 0;
  if (ShipClass >= 0 && ShipClass < 26) {
    const int full = ShipTurns[ShipClass];
    if (full * TurnBase / 100 < CurrTurns) TurnBase = static_cast<int16_t>(CurrTurns * 100 / full);
  }
}

// Keys until y or n; ESC counts as n (the safe answer: go on playing).
bool AnswerYes() {
  for (;;) {
    while (!kbhit()) WaitInput(50);
    int k = getch();
    if (k == 27) return false;
    if (k != 'y' && k != 'n') continue;
    char echo[2] = {static_cast<char>(k), 0};
    Printf(echo);
    return k == 'y';
  }
}

void SectorMismatch() {
  WaitFor("Command?");
  char text[320];
  AnsiPrint("1;31m");
  Puts(" \n ");
  snprintf(text, sizeof text, "Current sector %d does not agree with sector %d you finished with",
           CurrSector, FinishSector);
  Puts(text);
  Puts("the last time on for this data file.  This could be a natural occurence, ");
  Puts("or it could indicate you've loaded the wrong data file for this BBS.  ");
  Puts("If you think its the latter, exit the program now.");
  AnsiPrint("1;33m");
  Printf("\nDo you want to exit the program now? (y/n) ");
  if (AnswerYes()) {
    // A wrong data file must not be overwritten: leave without saving, the call kept up.
    AsyncCloseX(Port);
    CaptureClose();
    snprintf(text, sizeof text,
             "zvhelp: ended without saving, as asked: the game's sector %d is not sector %d, "
             "where the last session with %s ended; the data file was left as it was.",
             CurrSector, FinishSector, PathName);
    ExitNow(1, text);
  }
  SendString("!");
}

}  // namespace

void InfoFcn() {
  ProductIndex = -1;
  strcpy(CurrProduct, "Empty");
  CurrHolds = 0;
  memset(Devices, 0, sizeof Devices);
  GetLong(&Experience);
  for (const Field& f : kFields)
    if (WaitFor(f.label)) f.read();
  if (SilentIOn && WaitFor("Press Key")) SendString("!");
  Derive();
  RefreshGauges();
  RefreshReadouts();
  if (FinishSector != 0 && FinishSector != CurrSector) SectorMismatch();
  FinishSector = 0;
}
