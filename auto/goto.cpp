// The go-to: a chain of single moves toward GoToSector, one per command prompt. GoToCommand
// asks the game for the route and makes the first move; at each later prompt the prompt
// handler calls DeployScanTime (deploy, trade, scan, offer the stop, move on) and, while the
// automatic exploration runs, AutoExploreTime (pick the next target on arrival).
//
// GoToSectors holds the route after the current sector in travel order; GoToIndex is the next
// entry. The route is followed by a 0 when it is shorter than the table, so a route that runs
// out before the ship arrives is asked for again instead of reading an older route's sectors.
#include <cstdio>
#include <cstring>

#include "auto/automation.h"
#include "auto/keys.h"
#include "auto/waits.h"
#include "comm/ansi.h"
#include "comm/async.h"
#include "comm/stream.h"
#include "db/settings.h"
#include "db/state.h"
#include "gui/terminal.h"
#include "nav/nav.h"
#include "screens/screens.h"

namespace {

constexpr int kRouteMax = sizeof GoToSectors / sizeof GoToSectors[0];

bool IsWarp(int from, int to) {
  if (!ValidSector(from)) return false;
  for (int k = 0; k < MaxWarps; k++) {
    int w = WarpOf(from, k);
    if (w == 0) return false;
    if (w == to) return true;
  }
  return false;
}

int16_t NextOnRoute() {
  return GoToIndex < kRouteMax ? GoToSectors[GoToIndex] : 0;
}

void StopGoTo() {
  AutoGotoOn = AutoExploreOn = 0;
}

// The game lists its shortest route with "> " before every sector after the first, then a
// menu that is left without using the game's own auto-pilot. False when there is no route.
bool AskRoute() {
  static const char kRouteTexts[3][20] = {"> ", "have NO", "<M>"};
  SendNumber(GoToSector);
  for (bool reading = true; reading;) {
    switch (LookForMany(3, kRouteTexts)) {
      case 1: {
        int16_t s = 0;
        if (!GetNumber(&s)) {
          reading = false;
          break;
        }
        if (GoToIndex < kRouteMax) GoToSectors[GoToIndex++] = s;
        if (ModemData == '>') Async_Putback(Port, '>');
        break;
      }
      case 2:
        SayRefusal();
        StopGoTo();
        return false;
      default:
        reading = false;
    }
  }
  if (GoToIndex < kRouteMax) GoToSectors[GoToIndex] = 0;
  if (WaitFor("<Q>uit")) SendString("Q");
  if (WaitFor("Energy")) TildeFcn();
  WaitFor("Command");
  return true;
}

bool WantFighters(const SECTORS& s) {
  bool trades = s.PortType[0] == 'B' || s.PortType[0] == 'S';
  bool lane = s.Switch & LaneSw;
  switch (DeployFighters) {
    case 1:
      return trades;
    case 2:
      return true;
    case 3:
      return !lane && trades;
    case 4:
      return !lane;
    default:
      return false;
  }
}

bool StopOffered() {
  char text[40];
  snprintf(text, sizeof text, "stop in this sector (%d)", CurrSector);
  if (!EscMsg(1000, text)) return false;
  StopGoTo();
  return true;
}

}  // namespace

void GoToCommand(int Sector) {
  if (ComputerOn) {
    SendString("Q");
    WaitFor("Command");
    ComputerOn = 0;
  }
  if (Sector != CurrSector) GoToSector = static_cast<int16_t>(Sector);
  if (GoToSector == 0 || GoToSector == CurrSector) return;
  GoToIndex = 0;
  GoToSectors[0] = 0;
  if (IsWarp(CurrSector, GoToSector)) {
    GoToSectors[0] = GoToSector;
    GoToSectors[1] = 0;
  } else if (!AskRoute()) {
    return;
  }
  GoToIndex = 0;
  if (GoToSectors[0] == 0) {  // the route reply was cut short: nothing to follow
    StopGoTo();
    return;
  }
  if (DensityScanOK(0))
    IssueGoTo(0);
  else
    StopGoTo();
}

void IssueGoTo(int GoToNext) {
  if (AutoExploreOn && HaltTurn && CurrTurns <= HaltTurn) {
    AnsiPrint("0;1;35m");
    Printf("Halt turn treshold reached.  Exploring halted. \n");
    AnsiPrint("0m");
    AutoExploreOn = 0;
    return;
  }
  CurrTurns -= 1;
  int next = GoToNext;
  if (next == 0) {
    next = NextOnRoute();
    if (GoToIndex < kRouteMax) GoToIndex++;
  }
  SendNumber(next);
  if (!IsWarp(CurrSector, next)) return;
  const int moved = FirstOf("Turn Deducted", "have NO");
  if (moved == 2) SayRefusal();
  if (moved != 1) StopGoTo();
}

void DeployScanTime() {
  if (!ValidSector(CurrSector)) return;
  const SECTORS& here = Sectors[CurrSector];
  if (DeployFighters && here.Fighters == 0 && WantFighters(here)) DeployFighter();
  if (TradeAlongOn && TradePortOn && !strchr(here.Percentage, '0') && !(here.Switch & BustedSw)) {
    MakeTrade(CurrSector, CurrSector);
    WaitFor("Command");  // the trade's prompt is no answer to the next step's keys
    AnsiPrint("0m");
  }
  TradePortOn = 0;
  if (GoToSector == CurrSector) {
    AutoGotoOn = 0;
    return;
  }
  const int16_t next = NextOnRoute();
  bool next_known = ValidSector(next) && (Sectors[next].Switch & ExploredSw) &&
                    !(Sectors[next].Switch & MergedSw);
  if (UnexploredCount > 0 && HoloScanOn && GHoloScanOn && AutoGotoOn &&
      (UnexploredCount > 1 || next_known)) {
    HoloScan();  // the scan ends with a prompt, which brings the go-to back here
    return;
  }
  if (StopOffered()) return;
  if (next == 0)
    GoToCommand(GoToSector);
  else if (DensityScanOK(0))
    IssueGoTo(0);
  else
    StopGoTo();
}

void AutoExploreTime() {
  if (GoToSector != CurrSector) return;
  if (UnexploredCount >= AutoExploreOn && HoloScanOn) {
    HoloScan();
    return;
  }
  if (StopOffered()) return;
  PreExploreRecursive(AutoExploreOn);
}
