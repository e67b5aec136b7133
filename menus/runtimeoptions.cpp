// The run time options screen: the numbered list with the current values, the choice prompt and
// one prompt per option. The values live in db/settings and are kept per BBS in the data file;
// "d" and "f" at the choice prompt toggle two settings that are neither listed nor saved.
//
// Every numeric prompt starts from its Enter value, so an empty entry stores the listed default
// and not the previous value; an entry out of range is asked again. ESC counts as Enter.
#include <cctype>

#include "comm/ansi.h"
#include "comm/inputline.h"
#include "db/settings.h"
#include "gui/mouse.h"
#include "gui/terminal.h"
#include "menus/menus.h"
#include "platform/console.h"

namespace {

// Indexed by DeployFighters. The texts start in lower case because the list puts them after "For
// /g command" or "For /g and /e commands".
const char* const DeployOptions[5] = {
    "DO NOT deploy fighters", "deploy fighters in sectors with ports",
    "deploy fighters in all sectors", "deploy fighters in sectors with ports except MSLs",
    "deploy fighters in all sectors except MSLs"};
// Indexed by TradeAlongOn and read after Do(): 0 gives "DO NOT trade or steal", 1 "DO trade", 2
// "DO steal". Any nonzero value counts as on there, so the table's order and Do() have to stay in
// step.
const char* const TradeAlongText[3] = {"trade or steal", "trade", "steal"};
// Indexed by DeployMode. GetDeployFighters2 prints the same table as its menu, so a changed entry
// count also means changing the loop bound 9 and the answer range 0-8 there.
const char* const DeployModeText[9] = {
    "Personal Defensive", "Personal Offensive", "Team Defensive",
    "Team Offensive",     "Negative Defensive", "Negative Offensive",
    "Positive Defensive", "Positive Offensive", "Recon"};
const char* const IssueOptions[4] = {"always", "all except G", "only I command", "never"};

// Values come from the data file: one out of a table's range shows as an empty text.
template <int N>
const char* Pick(const char* const (&table)[N], int i) {
  // N is deduced from the table passed in, so the bound follows the table's size:
  // Pick(TradeAlongText, 3) gives "" instead of reading past the third entry.
  return i >= 0 && i < N ? table[i] : "";
}

// The wording depends on option 10: with ExploreScanningOn set, the /g options are announced as
// applying to /e too. Called at print time, so the texts change as soon as that option does.
const char* W() {
  return ExploreScanningOn ? "and /e commands" : "command";
}
const char* Do(int on) {
  return on ? "DO" : "DO NOT";
}

void Say(const char* colour, const char* text) {
  AnsiPrint(colour);
  Printf(text);
}

// Reads at (1, row) until the entry is empty or its value lies in lo..hi.
int AskNumber(int row, int width, int enter, int lo, int hi) {
  // Each retry puts the cursor back at the same place. The enter value is returned without a range
  // check, so callers have to pass one that is valid for their setting.
  for (;;) {
    gotoxy(1, row);
    // The order matters: a refused entry (ESC) returns before InputLine is looked at.
    if (!GetInputLine(width) || InputLine[0] == 0) return enter;
    int v = InputNumberValue();
    if (v >= lo && v <= hi) return v;
  }
}

void Start(int row) {
  ClearScreen();
  gotoxy(1, row);
}

// --- the list ---------------------------------------------------------------------------------

struct OptionRow {
  // The number the user types, not the row's position. Numbers without a row, such as 4 or 13, are
  // accepted by ReadChoice and match nothing.
  int number;
  const char* label;
  const char* colour;
  // Prints the value as it is at the time of the call. The lambdas capture nothing, which is what
  // lets them convert to plain function pointers.
  void (*show)();
  // Either a full prompt or, for options 11 and 12, a plain toggle whose only feedback is the
  // redrawn list.
  void (*change)();
};

const OptionRow Options[] = {
    {1, "\n 1   ", "1;35m",
     [] { Printff("For /X, /x and /p commands minimum quantity is %d.", MinQuantity); },
     GetMinPercent},
    {2, "\n 2   ", "1;36m", [] { Printff("Halt /t command at turn %d. ", HaltTurn); }, HaltAtTurn},
    {3, "\n 3   ", "1;31m", [] { Printff("Halt /B and /C commands after cycle %d. ", HaltCycle); },
     HaltAtCycle},
    {6, "\n 6   ", "1;35m",
     [] { Printff("For /g %s %s.", W(), Pick(DeployOptions, DeployFighters)); }, GetDeployFighters},
    {7, "\n 7   ", "1;32m",
     [] {
       Printff("For /g %s %s %s along the way.", W(), Do(TradeAlongOn),
               Pick(TradeAlongText, TradeAlongOn));
     },
     GetTradeAlong},
    {8, "\n 8   ", "1;36m",
     [] { Printff("For /g %s the Dynamic scan number is %d.", W(), DensityThreshold); },
     GetDensityThreshold},
    {10, "\n 10  ", "1;33m",
     [] { Printff("%s deploy/trade/scan when using the /e command.", Do(ExploreScanningOn)); },
     GetExploreScanning},
    {11, "\n 11  ", "1;34m",
     [] {
       Printff("%s stop at sector preceeding unexplored sector when using /e command.",
               Do(EHoloStopOn));
     },
     [] { EHoloStopOn = !EHoloStopOn; }},
    {12, "\n 12  ", "1;32m",
     [] { Printff("%s MRI scan unexplored sectors when using the /g command.", Do(GHoloScanOn)); },
     [] { GHoloScanOn = !GHoloScanOn; }},
    {16, "\n 16  ", "1;33m",
     [] { Printff("Use %d fighters to attack enemy fighters encountered.", AttackFighters); },
     GetAttackFighters},
    {17, "\n 17  ", "1;31m",
     [] {
       Printff("For /F, /g and /e commands deploy %d fighters in %s mode.", DeployNumbFighters,
               Pick(DeployModeText, DeployMode));
     },
     GetDeployFighters2},
    {18, "\n 18  ", "1;35m",
     [] {
       Printff("At startup, starbase or planet issue ZV commands: %s.",
               Pick(IssueOptions, IssueCommands));
     },
     GetIssueCommands},
};

// Redraws everything on each pass, which is how a change becomes visible, including rows whose
// wording depends on another option.
void ShowList() {
  ClearScreen();
  Say("0;37m", "\n        All Run Time Options are retained between sessions in the ");
  Printf("\n        BBS data file and thus can be different for each games.");
  gotoxy(1, 7);
  Say("1;32m", "\nRun Time Options:\n");
  for (const OptionRow& o : Options) {
    Say("1;37m", o.label);
    AnsiPrint(o.colour);
    o.show();
  }
}

// 0 closes the screen: an empty entry, a click, ESC, or anything that is not a number.
int ReadChoice() {
  for (;;) {
    gotoxy(1, 23);
    Say("1;36m", "Enter number (1-18) of run time option to change.  Press Enter when done.\n");
    if (!WaitKeyOrClick()) return 0;
    if (!GetInputLine(2)) return 0;
    // There is no return after a toggle: the same entry is still read as a number below. A lone
    // "d" has no number and yields 0, so it flips DebugOn and then closes the screen.
    if (InputLine[0] == 'd') DebugOn = !DebugOn;
    if (InputLine[0] == 'f') FlickerFreeOn = !FlickerFreeOn;
    int v = InputNumberValue();
    // 19 to 99 fall through and are asked again.
    if (v >= 0 && v <= 18) return v;
  }
}

}  // namespace

void RunTimeOptions() {
  for (;;) {
    ShowList();
    int n = ReadChoice();
    if (n == 0) return;
    // The numbers in the table are unique, so at most one handler runs. When none matches, the
    // outer loop simply shows the list again.
    for (const OptionRow& o : Options)
      if (o.number == n) o.change();
  }
}

// --- the prompts --------------------------------------------------------------------------------

void GetMinPercent() {
  Start(14);
  AnsiPrint("1;32m");
  Printff("\n\nPrevious minimum quantity was %d.", MinQuantity);
  Say("1;35m", "\n\nEnter minimum quantity (0-9999).  (Enter = 0%)\n");
  // The entry row is wherever the prompt text ended, unlike the fixed rows of the other prompts. A
  // stored 0 makes TestPercent1 and TestPercent2 pass without looking at any quantity.
  MinQuantity = static_cast<uint16_t>(AskNumber(wherey(), 4, 0, 0, 9999));
}

void HaltAtTurn() {
  Start(12);
  AnsiPrint("1;32m");
  Printff("\n\nPrevious halt at turn number was %d.", HaltTurn);
  Say("1;31m", "\n\nThe process may actually stop with one less turn\t\nthan the value you enter.");
  Say("1;35m", "\n\nEnter turn number (0-9999) at which the /t command ");
  Printf("\nwill automatically stop its process.  (Enter=0)\n ");
  HaltTurn = static_cast<int16_t>(AskNumber(21, 4, 0, 0, 9999));
  Printf("\n\n");
}

void HaltAtCycle() {
  Start(14);
  AnsiPrint("1;32m");
  Printff("\n\nPrevious halt after cycle number was %d.", HaltCycle);
  Say("1;35m", "\n\nEnter number of cycles (1-999) after which the /B and /C commands  ");
  Printf("\nwill automatically stop their process.  (Enter=1)\n ");
  // The range starts at 0 although the prompt says 1: a typed 0 is taken and turned into 1 by the
  // next line instead of being asked again. So 0 stores 1, 250 stores 250.
  int v = AskNumber(21, 3, 1, 0, 999);
  HaltCycle = static_cast<int16_t>(v == 0 ? 1 : v);
  Printf("\n\n");
}

void GetDeployFighters() {
  Start(12);
  AnsiPrint("1;32m");
  Printff("\n\nFor the /g %s enter:  (Enter=2)\n", W());
  Say("1;36m", "\n 0 - to have no fighters deployed along the way. ");
  Printf("\n 1 - to have fighters deployed in sectors with ports. ");
  Printf("\n 2 - to have fighters deployed in all sectors. ");
  // The answer is stored as the index into DeployOptions, so the three prompt lines must keep the
  // order of that table's first three entries.
  DeployFighters = static_cast<int16_t>(AskNumber(21, 1, 2, 0, 2));
}

void GetTradeAlong() {
  Start(12);
  AnsiPrint("1;32m");
  Printff("\n\nFor the /g %s enter:  (Enter=1)\n", W());
  Say("1;36m", "\n 0 - to not trade along the way. ");
  Printf("\n 1 - to trade along the way. ");
  TradeAlongOn = static_cast<int16_t>(AskNumber(21, 1, 1, 0, 1));
}

void GetDensityThreshold() {
  Start(8);
  AnsiPrint("1;32m");
  Printff("\n\nPrevious Dynamic scan number was %d.\n", DensityThreshold);
  // The digit in each text is the value that gets stored, so the texts and the upper limit 5 in
  // AskNumber below belong together.
  static const char* const levels[] = {
      "\n0 - Don't Dynamic scan.",
      "\n1 - Scan and stop for Outpost, Planet, Vessel or Anomaly.",
      "\n2 - Scan and stop for Planet, Vessel or Anomaly.",
      "\n3 - Scan and stop for Vessel or Anomaly.",
      "\n4 - Scan and stop for Anomaly.",
      "\n5 - Scan but don't stop."};
  AnsiPrint("1;36m");
  for (const char* l : levels) Printf(l);
  AnsiPrint("1;35m");
  Printff("\n\nEnter Dynamic scan number (0-5) for the /g %s.  (Enter=0)\n ", W());
  DensityThreshold = static_cast<int16_t>(AskNumber(21, 1, 0, 0, 5));
}

void GetExploreScanning() {
  ClearScreen();
  Say("1;32m",
      "\n\nWith this option set on, you can use the /e command to explore the ZV universe ");
  Printf("\nsafe in the knowledge that unexplored sectors will not be entered when their ");
  Printf("\nDynamic scan is at or above the level set in a preceeding RTO.");
  Say("1;36m", "\n\nThe previous three RTOs also apply to the /e command when this option is on. ");
  Say("1;33m",
      "\n\nWhen this option is on, entering /2e initiates the automatic exploration of the");
  Printf("\nZV universe!  Exploration continues from one unexplored sector to another until");
  Printf("\nyou press ESC when prompted or a situation requiring your attention arises. ");
  Printf("\nReenter /2e to restart the process.  A ship equipped with a MRI Scanner");
  Printf("\nwill scan when two or more unexplored sectors are adjacent.  The #2 RTO  ");
  Printf("\ncan be set to stop at a specified turn number.  Bugle calls are NOT sounded ");
  Printf("\nwhen attention is required. ");
  Say("1;31m",
      "\n\nEntering /1e, /3e, /4e, etc. is like entering /2e except scanning is done when ");
  Printf("\none, three, four, etc or more unexplored sectors are adjacent.  Entering /7e");
  Printf("\nwill thus autoexplore without any MRI scanning.");
  Say("1;35m",
      "\n\nDo you want to deploy/trade/scan when using the /e command  (y/n, Enter=yes)\n");
  for (;;) {
    int k = getch();
    // A zero announces an extended key such as an arrow or function key. Its second code has to be
    // read and dropped, or it could be taken for a typed letter.
    if (k == 0) {
      getch();
      continue;
    }
    // Enter and ESC leave the loop for the default after it; y and n return from inside the loop.
    if (k == '\r' || k == 27) break;
    // getch does not echo, so printable keys are shown here, before tolower, in the case they were
    // typed. Keys other than y and n are echoed too, and the loop waits on.
    if (k >= ' ' && k < 127) {
      char echo[2] = {static_cast<char>(k), 0};
      Printf(echo);
    }
    k = tolower(k);
    if (k == 'y' || k == 'n') {
      ExploreScanningOn = k == 'y';
      return;
    }
  }
  ExploreScanningOn = 1;
}

void GetAttackFighters() {
  Start(12);
  AnsiPrint("1;32m");
  Printff("\n\nPrevious attack fighters was %d.", AttackFighters);
  Say("1;33m", "\n\nWhen using the /g and /e commands you can have ZV Helper automatically ");
  Printf("\nattack enemy fighter encountered.  Enter zero to not attack enemy fighters.");
  Say("1;35m", "\n\nEnter the number of attack fighters. (0-9999).  (Enter=5)\n ");
  AttackFighters = static_cast<int16_t>(AskNumber(21, 4, 5, 0, 9999));
  Printf("\n\n");
}

void GetDeployFighters2() {
  Start(2);
  Say("1;33m", "The following prompts affects how fighters are deployed when using ");
  Printf("\nthe /F, /g and /e commands.");
  AnsiPrint("1;32m");
  Printff("\n\nPrevious number of fighters deployed was %d.", DeployNumbFighters);
  Say("1;35m", "\n\nEnter the number of fighters to deploy (1-9999).  (Enter=1)\n ");
  // Stored before the mode is asked: ESC at the second prompt does not undo it, but sets the mode
  // to its own default. A typed 0 is below the lower limit and is asked again.
  DeployNumbFighters = static_cast<int16_t>(AskNumber(9, 4, 1, 1, 9999));

  AnsiPrint("1;32m");
  Printff("\n\n\nFighters were previously deployed in %s mode.", Pick(DeployModeText, DeployMode));
  Say("1;36m", "\n\nModes are:");
  // Two modes per line: 0 and 1, 2 and 3, up to 8 alone. The inner test keeps the last pass from
  // reading DeployModeText[9].
  for (int m = 0; m < 9; m += 2) {
    Printff("\n%d - %s     ", m, DeployModeText[m]);
    if (m + 1 < 9) {
      // The longest left entry, "0 - Personal Defensive" with its five spaces, takes 27 columns,
      // so the right column starts just after it.
      gotoxy(28, wherey());
      Printff("%d - %s     ", m + 1, DeployModeText[m + 1]);
    }
  }
  Say("1;35m", "\n\nEnter fighter mode (0-8).  (Enter=2)\n ");
  DeployMode = static_cast<int16_t>(AskNumber(23, 1, 2, 0, 8));
}

void GetIssueCommands() {
  Start(8);
  static const char* const why[] = {
      "ZVHelper issues some ZV commands to keep itself oriented.\n",
      "The ZV G, V and I commands are issued at startup while the \n",
      "ZV I command is issued after leaving a Starbase or planet.\n",
      "If you set this options so ZVH does not issue the ZV G command\n",
      "then you MUST do so yourself at an opportune time so ZVH \n",
      "operates correctly!  \n"};
  AnsiPrint("1;35m");
  for (const char* l : why) Printf(l);
  Say("1;32m", "\nEnter your choice (0-1) (Enter=0)\n");
  Say("1;36m", "\n 0 - always issue startup and I commands. ");
  Printf("\n 1 - issue all but G command at startup. ");
  // Accepts up to 3 though the prompt offers 0 and 1. With DebugOn off, 2 or 3 is stored as 1;
  // with it on, a typed 3 is kept and listed as "never".
  int v = AskNumber(23, 1, 0, 0, 3);
  // 2 and 3 leave the program disoriented: only for debugging.
  IssueCommands = static_cast<int16_t>(!DebugOn && v > 1 ? 1 : v);
}
