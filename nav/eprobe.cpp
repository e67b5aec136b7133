// E: launching the game's exploration probe at a target chosen by one of four methods. After a
// launch AutoLaunchOn stays set and the next command prompt launches again with the same method
// (InputSector) until the player stops it, the probes run out or a launch fails.
//
// A candidate target is never a sector visited this session or marked inaccessible. The probe
// search cannot be abandoned with ESC.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "comm/ansi.h"
#include "comm/inputline.h"
#include "comm/stream.h"
#include "db/state.h"
#include "gui/cmdsfind.h"
#include "gui/mouse.h"
#include "gui/panels.h"
#include "gui/terminal.h"
#include "nav/nav.h"
#include "nav/search.h"
#include "platform/clock.h"
#include "platform/console.h"

namespace {

const char* const kMethods[4] = {
    " 0 - Randomly chosen unexplored sectors with no known warp paths.",
    " 1 - Randomly chosen isolated sectors not already visited this session.",
    " 2 - Chosen to pass thru the most sectors not already visited this session.",
    " 3 - Sequentially chosen isolated sectors keeping track of last target.",
};

const char kLaunchList[4][20] = {"Selection", "Command", "don't have any", ""};
const char kTargetList[4][20] = {"Probe Path", "Don't know how", "Invalid Entry", ""};

bool Candidate(int s) {
  return !(Sectors[s].Switch2 & VisitedSw) && !(Sectors[s].Switch & UnAccessSw);
}

// Opens the game's deployment menu up to the target prompt; false when the game refused.
bool OpenLaunch() {
  SendString("D");
  if (!WaitFor("Deployment")) return false;
  int r = LookForMany(3, kLaunchList);
  if (r == 3) {
    SayRefusal();
    SendString("Q");
  }
  if (r != 1) return false;
  SendString("E");
  static const char kProbeOffer[2][20] = {"Target Sector", "don't have any"};
  const int target = LookForMany(2, kProbeOffer);
  if (target == 1) return true;
  if (target == 2) SayRefusal();
  if (WaitFor("<Q>uit")) SendString("Q");
  return false;
}

// Methods 0 and 1: sectors with at most one known warp out and exactly Mode known warps in.
int ByInDegree(int Mode) {
  for (int s = 1; s <= NumSectors; s++) {
    for (int i = 0; i < MaxWarps; i++) {
      int w = WarpOf(s, i);
      if (w == 0) break;
      if (w <= NumSectors) Sectors[w].Counter++;
    }
  }
  auto fits = [Mode](int s) {
    return Candidate(s) && WarpOf(s, 1) == 0 && Sectors[s].Counter == Mode;
  };
  int n = 0;
  for (int s = 1; s <= NumSectors; s++) n += fits(s);
  AnsiPrint("1;33m");
  Puts("");
  Printff(Mode == 0 ? "Sector chosen from %d sectors that have no known sectors warping to them."
                    : "Sector chosen from %d sectors that have one known sector warping to them.",
          n);
  if (n == 0) return 0;
  int j = rand() % n + 1;
  for (int s = 1; s <= NumSectors; s++)
    if (fits(s) && --j == 0) return s;
  return 0;
}

void ProbeRecursive(int Sector, int Level, int Count) {
  int NextLevel = Level + 1;
  int NextCount = Count + !(Sectors[Sector].Switch2 & VisitedSw);
  Sectors[Sector].Counter = static_cast<int8_t>(NextCount);
  Sectors[Sector].Flag = static_cast<int8_t>(NextLevel);
  if (NextLevel >= 24) return;
  for (int i = 0; i < MaxWarps; i++) {
    int next = WarpOf(Sector, i);
    if (next == 0) break;
    if (next > NumSectors) continue;
    const SECTORS& n = Sectors[next];
    if (!(n.Switch & AvoidedSw) && (n.Flag == 0 || n.Flag > NextLevel))
      ProbeRecursive(next, NextLevel, NextCount);
  }
}

// Method 2: the target whose route passes the most sectors not visited this session.
int MostNew() {
  int start = ValidSector(CurrSector) ? CurrSector : 1;
  ProbeRecursive(start, 0, 0);
  int target = start, best = Sectors[start].Counter;
  for (int s = 1; s <= NumSectors; s++) {
    if (Candidate(s) && Sectors[s].Counter > best) {
      best = Sectors[s].Counter;
      target = s;
    }
  }
  AnsiPrint("1;33m");
  Printff("\nSector chosen so probe will %s %d new sectors.", "visit", best);
  return target;
}

// Method 3: the next dead end after the last target; -1 (no target this time) after the last
// sector, when the scan starts again.
int NextInSequence() {
  for (;;) {
    LastProbedSector++;
    if (LastProbedSector > NumSectors || LastProbedSector < 1) {
      LastProbedSector = 1;
      return -1;
    }
    int s = LastProbedSector;
    if (Candidate(s) && WarpOf(s, 0) != 0 && WarpOf(s, 1) == 0) return s;
  }
}

int ChooseTarget(int Mode) {
  ClearFlag();
  SetAllCounters(0);
  switch (Mode) {
    case 0:
    case 1:
      return ByInDegree(Mode);
    case 2:
      return MostNew();
    case 3:
      return NextInSequence();
    default:
      return -1;
  }
}

// The method a click on the menu picked, or -1 when it hit none (in text mode nothing is hit:
// the strip's slots are not on the text screen).
int ClickedMethod() {
  SubCommand = 0;
  if (!GuiModeOn || !CmdsFind(MouseX, MouseY) || SubCommand < '0' || SubCommand > '9') return -1;
  return SubCommand - '0';
}

}  // namespace

void PreLaunchEprobe() {
  ClearCrt();
  CmdsType = 5;
  memset(CmdsArray, 0, sizeof CmdsArray);
  AnsiPrint("1;36m");
  int first = GuiModeOn ? CrtMin + 2 : CrtMax - 5;
  for (int m = 0; m < 4; m++) {
    gotoxy(CrtStart, first + m);
    Printf(kMethods[m]);
    CmdsArray[2 + m] = kMethods[m][1];
  }
  int method;
  do {
    gotoxy(CrtStart, CrtMax);
    AnsiPrint("1;33m");
    Printf("Select E-probe targeting method: ");
    if (WaitKeyOrClick()) {
      if (!GetInputLine(1)) return;
      method = InputNumberValue();
    } else if ((method = ClickedMethod()) < 0) {
      method = 5;  // asks again
    }
  } while (method > 4);
  InputSector = static_cast<int16_t>(method);
  LaunchEprobe(method);
}

void LaunchEprobe(int Mode) {
  if (ComputerOn) {
    SendString("Q");
    WaitFor("Command");
    ComputerOn = 0;
  }
  AutoLaunchOn = 0;
  if (!OpenLaunch()) return;
  int target = ChooseTarget(Mode);
  AnsiPrint("0m");
  char keys[12] = "!";
  if (target >= 0) snprintf(keys, sizeof keys, "%d!", target);
  SendString(keys);
  int r = LookForMany(3, kTargetList);
  if (r == 2 || r == 3) {
    if (WaitFor("<Q>uit")) SendString("Q");
    return;
  }
  Time = static_cast<int32_t>(ClockTime());
  AutoLaunchOn = 1;
  Eprobes--;
  RefreshReadouts();
}
