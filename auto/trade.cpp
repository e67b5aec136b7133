// Trading at the game's ports: one complete trade (MakeTrade) and the shuttle between two ports
// (AutoTrade, the t and T commands). Every quantity is the one the game proposes in brackets,
// or 0 to decline; there is no haggling. The game's screens are read by the routine's own waits,
// so the trigger table does not see them.
#include <cstdlib>
#include <cstring>

#include "auto/automation.h"
#include "auto/waits.h"
#include "comm/ansi.h"
#include "comm/stream.h"
#include "db/settings.h"
#include "db/state.h"
#include "gui/panels.h"
#include "gui/terminal.h"
#include "platform/clock.h"
#include "screens/screens.h"
#include "sound/bugle.h"

int16_t TransWarpingOn;

namespace {

constexpr int kSellOnly = 99;
constexpr int kNoChoice = -1;

bool goods_moved;  // the trade under way sold or bought some units

// The game's proposed quantity accepted; it counts when it is more than none.
void AcceptHolds() {
  GetSendHolds();
  if (atol(Holds) > 0) goods_moved = true;
}

bool Sells(const char* PortType) {
  for (int i = 0; i < MaxTypes; i++)
    if (PortType[i] == 'S') return true;
  return false;
}

bool Carrying() {
  return ProductIndex >= 0 && ProductIndex < MaxTypes;
}

// The product to buy at Sector so that it can be sold at OtherSector (see t and T).
int ChooseBuy(int Sector, int OtherSector) {
  const char* here = Sectors[Sector].PortType;
  if (Command == 'T') {
    for (int i = 0; i < MaxTypes; i++)
      if (here[i] == 'S') return i;
    return kNoChoice;
  }
  if (!Sells(here)) return kSellOnly;
  const char* there = Sectors[OtherSector].PortType;
  if (OtherSector != Sector && !Sells(there)) return kSellOnly;
  for (int i = MaxTypes - 1; i >= 0; i--) {
    if (here[i] != 'S' || Product[i].Quantity < CurrHolds) continue;
    if (OtherSector == Sector) return i;
    uint16_t q = Sectora[OtherSector].Quantities[i];
    if (there[i] == 'B' && (q >= CurrHolds || q == 0)) return i;
  }
  return kNoChoice;
}

void LeavePort(const char* message, const char* name) {
  SendString("Q");
  Printff(message, name);
}

// Every sell prompt accepts the proposed quantity; the selling ends where the buying (or, at a
// port that sells nothing, the closing text) begins.
// False when the player gave up.
bool Sell(const char* PortType) {
  if (strcmp(CurrProduct, "Empty") == 0) return true;
  const char* end = Sells(PortType) ? "We are Selling" : "Your";
  int found;
  while ((found = FirstOf("wish to Sell", end)) == 1) AcceptHolds();
  strcpy(CurrProduct, "Empty");
  return found != 0;
}

// Offers of other products are declined until the chosen one comes; then every further offer.
bool Buy(int BuyIndex) {
  if (BuyIndex < MaxTypes) {
    const PRODUCT& p = Product[BuyIndex];
    int found;
    while ((found = FirstOf("wish to Buy", p.Name)) == 1) SendString("0!");
    if (found == 0) return false;
    strcpy(CurrProduct, p.CurrName);
    CurrEmpty = 0;
    if (!WaitFor("wish to Buy")) return false;
    AcceptHolds();
  }
  int found;
  while ((found = FirstOf("wish to Buy", "ank")) == 1) SendString("0!");
  return found == 2;
}

}  // namespace

void GetSendHolds() {
  char word[64];
  if (!WaitFor("[") || !GetString(word)) return;
  size_t n = strnlen(word, sizeof Holds - 1);  // the game's number fits; a longer word is cut
  memcpy(Holds, word, n);
  Holds[n] = 0;
  SendString(Holds);
  SendString("!");
}

int MakeTrade(int Sector, int OtherSector) {
  static const char kTurnTexts[3][20] = {"Turn Deducted", "Any Turns Left", "NO Trading"};
  if (SpaceOn) return 0;
  goods_moved = false;
  strcpy(OldProduct, CurrProduct);
  SendString("P");
  if (!OutpostTradeFcn(Sector) || !WaitFor("Selection >]")) return 0;
  delay(500);
  AnsiPrint("1;35m");
  SetProductIndex();
  const char* port = Sectors[Sector].PortType;
  if (Carrying() && port[ProductIndex] != 'B') {
    LeavePort("\nOutpost is not buying %s.", Product[ProductIndex].Name);
    return 0;
  }
  if (Carrying() && Product[ProductIndex].Quantity < CurrHolds) {
    LeavePort("\nNot enough %s available.", Product[ProductIndex].Name);
    return 0;
  }
  if (ProductIndex == 6 || ProductIndex == 9) {
    SendString("Q");  // holds of unknown content or colonists: nothing to trade them for
    return 0;
  }
  int BuyIndex = ChooseBuy(Sector, OtherSector);
  if (BuyIndex == kNoChoice) {
    LeavePort("\nNot enough product available to fill holds.%s", "");
    return 0;
  }
  SendString("T");
  const int turn = LookForMany(3, kTurnTexts);
  if (turn >= 2) SayRefusal();
  if (turn != 1) return 0;
  CurrTurns -= 1;
  RefreshGauges();
  if (!Sell(port) || !Buy(BuyIndex)) return 0;
  if (LookFor("increased by:", "(?=hel")) {
    int32_t gained;
    if (GetLong(&gained)) Experience += gained;
  }
  RefreshReadouts();
  return 1;
}

void AutoTrade(int Sector) {
  if (Sector == CurrSector) {
    MakeTrade(Sector, Sector);
    return;
  }
  const int16_t home = CurrSector;
  TradeSector = static_cast<int16_t>(Sector);
  TransWarpingOn = TransWarpOn && Sectors[home].Fighters && Sectors[Sector].Fighters;
  int idle_trades = 0;  // trades in a row in which no units changed hands
  for (;;) {
    if (!MoveToSector(TradeSector, TransWarpingOn)) {
      TradeSector = CurrSector;  // where the ship is is read again from the next sector screen
      break;
    }
    const int16_t other = TradeSector == home ? static_cast<int16_t>(Sector) : home;
    if (!MakeTrade(TradeSector, other) || !WaitFor("p) ")) break;
    if (CurrTurns <= HaltTurn) {
      AnsiPrint("0;1;35m");
      Printf("Halt turn treshold reached. \n");
      Bugle();
      break;
    }
    idle_trades = goods_moved ? 0 : idle_trades + 1;
    if (idle_trades == 2) {  // a whole lap: the turns would go for nothing
      AnsiPrint("0;1;35m");
      Printf("\nNeither port bought or sold anything in a whole lap.  Trading halted. \n");
      Bugle();
      break;
    }
    if (EscMsg(1000, "stop trading.")) break;
    TradeSector = other;
    if (!WaitFor("Command")) break;
  }
  CurrSector = TradeSector;
  RefreshReadouts();
}
