// Buying for a planet: fly to a port, sell what the holds carry, buy the chosen product, fly
// home, put it down, and take up the planet's stock of what the port bought, to sell there on
// the next cycle. Each cycle starts landed on the home planet.
#include <cstring>

#include "auto/automation.h"
#include "auto/cycles.h"
#include "auto/waits.h"
#include "comm/ansi.h"
#include "comm/stream.h"
#include "db/settings.h"
#include "db/state.h"
#include "gui/panels.h"
#include "gui/terminal.h"

namespace {

int heist_port;  // the port's sector, for the menu's check

bool PortSells(int b) {
  return b == 0 || Sectors[heist_port].PortType[b - 1] == 'S';
}

// The port's trade dialogue. *Sold is the product sold (1-based); false ends the command.
bool TradeAtPort(int BuyProduct, int* Sold) {
  SendString("P");
  if (!WaitFor("Selection")) return false;  // a wait fails only on ESC: the command ends
  SendString("T");
  if (!WaitFor("Units of")) return false;
  for (;;) {
    int n = LookForMany(7, ProductList);
    if (n == 7) SayRefusal();
    if (n == 0 || n == 7) return false;  // abandoned, or "NO Trading"
    if (n == BuyProduct) {
      if (!WaitFor("wish to Buy")) return false;
      GetSendHolds();
      strcpy(CurrProduct, Product[n - 1].CurrName);
      break;
    }
    int offer = FirstOf("wish to Sell", "wish to Buy");
    if (offer == 0) return false;
    if (offer == 2) {
      SendString("0!");
      continue;
    }
    *Sold = n;
    GetSendHolds();
    strcpy(CurrProduct, "Empty");
    if (BuyProduct == 0) break;
  }
  int answer;
  while ((answer = FirstOf("wish to Buy", "Command")) == 1) SendString("0!");
  return answer == 2;
}

enum Step { kGoOn, kStop, kEnd };  // kEnd: the command ends without the halt message

Step HeistCycle(int Home, int Port, int BuyProduct, int* SellProduct) {
  if (!LeavePlanet() || SpaceOn) return kStop;
  if (!CycleMove(Port, TransWarpingOn) || SpaceOn) return kStop;
  if (!TradeAtPort(BuyProduct, SellProduct)) return kEnd;
  RefreshReadouts();
  if (!CycleMove(Home, TransWarpingOn) || !LandOnPlanet(OnPlanetNumber)) return kStop;
  if (SpaceOn) return kEnd;
  if (BuyProduct) {
    if (!InventoryTransfer(Product[BuyProduct - 1].PlanetCmd, "D")) return kStop;
    strcpy(CurrProduct, "Empty");
  }
  if (*SellProduct) {
    if (!InventoryTransfer(Product[*SellProduct - 1].PlanetCmd, "U")) return kStop;
    strcpy(CurrProduct, Product[*SellProduct - 1].CurrName);
  }
  RefreshReadouts();
  if (TransWarpingOn) InventoryTransfer("E", "U");
  return kGoOn;
}

}  // namespace

void BuyHeist(int Sector) {
  if (ComputerOn) {
    SendString("Q");
    WaitFor("Command");
    ComputerOn = 0;
  }
  if (!ValidSector(Sector)) return;
  TransWarpingOn = TransWarpOn && Sectors[CurrSector].Fighters && Sectors[Sector].Fighters;
  AnsiPrint("0;1;35m");
  Printff("\n\nWhich product do you want to %s? \n", "buy");
  Puts("  0 - None, selling only");
  for (int i = 0; i < 3; i++)
    if (Sectors[Sector].PortType[i] == 'S') Printff("  %d - %s\n", i + 1, Product[i].Name);
  heist_port = Sector;
  int BuyProduct = ChooseDigit(PortSells);
  AnsiPrint("0m");
  if (BuyProduct < 0) return;
  Puts("");
  int SellProduct = 0;
  const int home = CurrSector;
  int cycles = 0;
  while (cycles != HaltCycle) {
    Step step = HeistCycle(home, Sector, BuyProduct, &SellProduct);
    if (step == kEnd) return;
    if (step == kStop) break;
    cycles++;
    if (!WaitFor("Selection")) break;
    if (CycleStopOffered("stop buying/selling product.  Cycles: %d", cycles)) {
      SendString("!");
      RefreshReadouts();
      break;
    }
  }
  if (cycles == HaltCycle) CycleHalted("\nHalt cycle reached.  Buying/Selling product halted.  \n");
}
