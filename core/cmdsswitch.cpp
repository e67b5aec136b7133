// The command table. n is InputSector, dest is DestSector; a number typed as "0" turns some
// letters into their marking dialogs.
#include "core/cmdsswitch.h"

#include <cstring>

#include "auto/automation.h"
#include "comm/ansi.h"
#include "comm/async.h"
#include "comm/refusal.h"
#include "comm/stream.h"
#include "core/cmdline.h"
#include "core/exitcode.h"
#include "db/settings.h"
#include "dbfiles/datafile.h"
#include "dbfiles/merge.h"
#include "dbfiles/zvcomm1.h"
#include "gui/mouse.h"
#include "gui/terminal.h"
#include "map/map.h"
#include "menus/menus.h"
#include "nav/nav.h"
#include "platform/console.h"
#include "platform/process.h"

namespace {

// Tests the typed text because CheckKey has usually replaced a zero InputSector with the current
// sector by now. Only a single "0" counts; "00" does not.
bool ZeroTyped() {
  return strcmp(InputLine, "0") == 0;
}

// Blanks the two cells left of the cursor and leaves it on the first: from column 10 it clears 8
// and 9 and stops at 8. Near the left edge it starts at column 1.
void CancelSlash() {
  int x = wherex() > 2 ? wherex() - 2 : 1;
  gotoxy(x, wherey());
  Printf("  ");
  gotoxy(x, wherey());
}

void ToggleOutText() {
  OutTextOn = !OutTextOn;
  DisplayMenu();
}

// Repeats the listing that PreCommand names: i goes back to Isolated, anything else to
// PreRecursive.
void Continue() {
  if (PreCommand == 'i')
    Isolated(InputSector);
  else
    PreRecursive(InputSector);
}

void SendSlash() {
  SendString("/");
}

void Attack() {
  if (ZeroTyped())
    MarkAvoided();
  else
    AttackShip();
}

void Probe() {
  if (ZeroTyped())
    Unaccessable();
  else
    PreLaunchEprobe();
}

void Safe() {
  if (ZeroTyped()) MarkSafe();
}

// CheckKey zeroes CmdsType before it reads a command, so type 4 has to be set after that to bypass
// the prompt.
void Specialized() {
  if (CmdsType == 4)
    PreRecursive(InputSector);
  else
    SpecializedPrompt(InputSector);
}

void Explore() {
  if (ZeroTyped())
    ResetExplored();
  else
    PreExploreRecursive(InputSector);
}

void Goto() {
  // The current sector goes on toward the old target; with none there is nothing to start.
  const int target = InputSector != CurrSector ? InputSector : GoToSector;
  // The target only decides whether to start; GoToCommand still receives InputSector. In sector 5,
  // a plain g with GoToSector 0 returns here with AutoGotoOn untouched, while with GoToSector 90
  // it goes on.
  if (target <= 0) return;
  AutoGotoOn = 1;
  GoToCommand(InputSector);
}

// Depth is cleared on this route; the O and u rows call PreRecursive without touching it.
void Cross() {
  Depth = 0;
  PreRecursive(InputSector);
}

void ConfigNotesEdit() {
  EditNotes(ConfigNotes, "Configuration File Notes", 20);
  SaveCFGdata();
}

// Adapts a function that takes a sector to the table's argument-free run pointer. InputSector is
// read when the command runs, not when the table is built, and the lambdas capture nothing, so
// they convert to plain pointers.
void N(void (*f)(int)) {
  f(InputSector);
}

}  // namespace

// Keys are case-sensitive and the first match wins, so each key needs a single row. Rows that
// share a function, such as t and T, pass it the same argument; the letter itself is not handed
// over. The two flags are text_mode_first and restore; q needs no restore because ExitCode does
// not return.
const CommandEntry CommandTable[] = {
    {1, nullptr, CancelSlash, false, false},
    {'#', nullptr, ToggleOutText, false, false},
    {'&', "Display next %s sectors for *", Continue, false, false},
    {'/', nullptr, SendSlash, false, false},
    {'?', "Display menu of commands", DisplayMenu, false, false},
    {'A', "Attack ship or fighters", Attack, false, false},
    {'B', "Buy for and/or sell from planet", [] { N(BuyHeist); }, false, false},
    {'C', "Colonize planet", [] { N(Colonize); }, false, false},
    {'D', "Shell to DOS", ShellDOS, true, true},
    {'E', "Launch Exploration probe", Probe, false, false},
    {'F', "Deploy Fighter(s)", DeployFighter, false, false},
    {'G', "Display Graphical view ", GraphStart, false, false},
    {'I', "Show deeply Isolated sectors", [] { N(DeeplyIsolated); }, true, false},
    {'M', "Merge another traders database", MergeData, true, false},
    {'N', "Search for Notation characters", SearchNotations, true, false},
    {'O', "Display Oneway outgoing warps *", [] { N(PreRecursive); }, false, false},
    {'Q', "Quash mines with disruptors", [] { N(QuashMines); }, false, false},
    {'S', nullptr, Safe, false, false},
    {'T', "Initiate Trade, buy less expensive", [] { N(AutoTrade); }, false, false},
    {'X', "Display specialized pairs *", Specialized, false, false},
    {'a', "Display Adjacent sectors", [] { AdjacentSectors(InputSector, ContWarp); }, true, false},
    {'b', "Enter/edit Bbs file notes",
     [] { EditNotes(DataBaseNotes[0], "Data Base Notes", NumNoteLines); }, true, true},
    {'c', "Enter/edit Configuration notes", ConfigNotesEdit, true, true},
    {'d', "Display Destination path", [] { N(PreDestinationRecursive); }, false, false},
    {'e', "Explore closest unexplored sector", Explore, false, false},
    {'f', "Display Fighter hops and paths", PreFighterRecursive, false, false},
    {'g', "Go to and deploy/trade/scan", Goto, false, false},
    {'h', "Haul from planet to planet", [] { N(Hauling); }, false, false},
    {'i', "Display Isolated sectors *", [] { N(Isolated); }, false, false},
    {'k', "Get Known sector warps using CIM", KnownSectors, true, true},
    {'n', "Enter Notation characters", [] { N(Notations); }, false, false},
    {'o', "Change Run Time Options", RunTimeOptions, true, true},
    {'p', "Display specific Port sectors *", [] { N(PortSectors); }, false, false},
    {'q', "Quit ZV Helper but not ZV", ExitCode, true, false},
    {'r', "Record product quantity using CIM", KnownPorts, true, true},
    {'t', "Initiate Trade, buy most expensive", [] { N(AutoTrade); }, false, false},
    {'u', "Display Unexplored sectors *", [] { N(PreRecursive); }, false, false},
    {'w', "Display Warp information", [] { N(WarpInfoDisplay); }, false, false},
    {'x', "Display cross trading pairs *", Cross, false, false},
};
const int CommandCount = sizeof CommandTable / sizeof CommandTable[0];

void CmdsSwitch() {
  RoutineScope routine;
  if (GuiModeOn) mHide();
  for (int k = 0; k < CommandCount; k++) {
    const CommandEntry& e = CommandTable[k];
    if (e.key != Command) continue;
    if (e.text_mode_first) TextMode();
    e.run();
    if (e.restore) RestoreMode();
    break;
  }
  if (SpaceOn != 2 && !(Command && strchr("12BCFELQTegjktz", Command))) CommandLine();
  AnsiPrint("0m");
  if (!GuiModeOn || AutoGotoOn || AutoExploreOn || AutoLaunchOn)
    mHideOn = 1;
  else
    mShow();
}

// Switches modes itself, which is why row G has both flags off. CheckKey sets both sectors alike
// for a single number, so "5G" maps around sector 5 while "5,90G" takes the path branch.
void GraphStart() {
  TextMode();
  if (DestSector && DestSector != InputSector)
    PreDestinationRecursive(InputSector);
  else
    GraphicsMap(InputSector, 0);
  RestoreMode();
}

void ShellDOS() {
  SaveData();
  ClearScreen();
  ConsoleKeepLastWords();  // on the shell's screen when it starts
  AnsiPrint("1;33;40m");
  Puts("Type exit to return...");  // a Unix shell knows no EXIT
  ProcessShell();
}
