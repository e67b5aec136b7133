// Clearing mines with disruptors, one shot at a time, until the sector is clear or the player
// stops. TotalMines counts every mine destroyed in QuashSector, over as many Q commands as it
// takes.

#include "auto/automation.h"
#include "auto/keys.h"
#include "comm/ansi.h"
#include "comm/inputline.h"
#include "comm/refusal.h"
#include "comm/stream.h"
#include "db/state.h"
#include "gui/terminal.h"

int16_t TotalMines;

namespace {

// Asks for the sector when none was typed; false when the player gave up or typed no sector.
bool AskSector(int* Sector) {
  AnsiPrint("1;31m");
  Printf("What sector contains the mines to quash (disrupt)? ");
  AnsiPrint("1;37m");
  int ok = GetInputLine(4);
  AnsiPrint("0m");
  if (!ok) return false;
  *Sector = InputNumberValue();
  return *Sector >= 0 && *Sector <= NumSectors;
}

// One disruptor into Sector; false when the firing is over.
bool FireDisruptor(int Sector) {
  static const char kResults[4][20] = {"Indicates", "Out of Range", "No target", "don't have any"};
  SendString("D");
  if (WaitFor("Selection")) SendString("D");
  if (WaitFor("Target Sector")) SendNumber(Sector, "");
  SendString("!");
  const int result = LookForMany(4, kResults);
  if (result >= 2) SayRefusal();
  if (result != 1) return false;
  int16_t destroyed = 0;
  if (!GetNumber(&destroyed) || destroyed == 0) return false;
  TotalMines = static_cast<int16_t>(TotalMines + destroyed);
  WaitFor(".");
  AnsiPrint("1;31m");
  Printff("   %d total mines destroyed.", TotalMines);
  return !LookFor("All Mines", "<D>isruptor");
}

}  // namespace

void QuashMines(int Sector) {
  if (ComputerOn) {
    SendString("Q");
    WaitFor("Command");
    ComputerOn = 0;
  }
  if (Sector == CurrSector && !AskSector(&Sector)) return;
  if (Sector != QuashSector) TotalMines = 0;
  QuashSector = static_cast<int16_t>(Sector);
  while (FireDisruptor(Sector) && !EscMsg(1500, "stop quashing mines.")) {
  }
  if (WaitFor("Selection")) SendString("Q");
  if (!RefusalSaid()) SilentIOn = GuiActive;  // the status is read again after a firing
}
