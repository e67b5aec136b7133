// The command menu. In text mode it fills the screen with every command in two columns, each
// lower-case letter beside its upper-case partner; in graphics mode it shows one group (scripts,
// database, miscellaneous) in the terminal strip, where CmdsArray records each slot's letter so
// that a click can be turned back into a command. Entries marked advanced are left out while
// AdvancedOn is clear; those commands still run when typed.
#include <cstdio>
#include <cstring>

#include "comm/ansi.h"
#include "db/settings.h"
#include "db/state.h"
#include "gui/terminal.h"
#include "menus/menus.h"
#include "platform/console.h"

int16_t LineNumber;
int16_t MenuIndex;

namespace {

enum { Scripts = 1, Database = 2, Misc = 3 };

struct MenuEntry {
  char command;
  int type;
  bool advanced;
  const char* text;
};

const MenuEntry Menu[] = {
    {'a', Database, false, "Display Adjacent sectors"},
    {'A', Scripts, true, "Attack ship or fighters"},
    {'b', Misc, false, "Enter/edit Bbs file notes"},
    {'B', Scripts, true, "Buy for and/or sell from planet"},
    {'c', Misc, false, "Enter/edit Configuration notes"},
    {'C', Scripts, true, "Colonize planet"},
    {'d', Database, false, "Display Destination path"},
    {'D', Misc, true, "Shell to DOS"},
    {'e', Scripts, false, "Explore closest unexplored sector"},
    {'E', Scripts, true, "Launch Exploration probe"},
    {'f', Database, true, "Display Fighter hops and paths"},
    {'F', Scripts, true, "Deploy Fighter(s)"},
    {'g', Scripts, true, "Go to and deploy/trade/scan"},
    {'G', Misc, true, "Display Graphical view "},
    {'h', Scripts, true, "Haul from planet to planet"},
    {'i', Database, false, "Display Isolated sectors *"},
    {'I', Database, true, "Show deeply Isolated sectors"},
    {'k', Misc, false, "Get Known sector warps using CIM"},
    {'M', Misc, true, "Merge another traders database"},
    {'n', Misc, false, "Enter Notation characters"},
    {'N', Misc, false, "Search for Notation characters"},
    {'o', Misc, true, "Change Run Time Options"},
    {'O', Database, true, "Display Oneway outgoing warps *"},
    {'p', Database, false, "Display specific Port sectors *"},
    {'q', Misc, false, "Quit ZV Helper but not ZV"},
    {'Q', Scripts, true, "Quash mines with disruptors"},
    {'r', Misc, false, "Record product quantity using CIM"},
    {'t', Scripts, false, "Initiate Trade, buy most expensive"},
    {'T', Scripts, false, "Initiate Trade, buy less expensive"},
    {'u', Database, false, "Display Unexplored sectors *"},
    {'w', Database, false, "Display Warp information"},
    {'x', Database, false, "Display cross trading pairs *"},
    {'X', Database, true, "Display specialized pairs *"},
    {'&', Database, false, nullptr},  // its text names the continuation's length
    {'?', Misc, false, "Display menu of commands"},
};

constexpr int ReleaseMajor = 1, ReleaseMinor = 2;

void GraphicsSlot(int Type) {
  int L = CmdsTypeLines[Type - 1];
  int slot = LineNumber;
  gotoxy(L > 0 && slot >= L ? CrtMid : CrtStart, CrtMin + (L > 0 ? slot % L : slot));
}

}  // namespace

void MenuItem(int Type, int Advanced, char Command, const char* Text) {
  if (Advanced && !AdvancedOn) return;
  if (GuiModeOn) {
    if (Type != CmdsType || LineNumber >= MaxCmdsSlots) return;
    CmdsArray[LineNumber] = Command;
    GraphicsSlot(Type);
    LineNumber++;
  } else if (static_cast<unsigned char>(Command) > 96 || Command == '&') {
    Printf("\n");
  } else {
    gotoxy(41, wherey());
  }
  if (Command != ' ' && Command != '\xff') {
    AnsiPrint("1;37m");
    Printff("/%c  ", Command);
  }
  MenuIndex++;
  AnsiPrint(AnsiMenu[MenuIndex % 7]);
  Printf(Text);
}

void DisplayMenu() {
  AnsiPrint("40m");
  LineNumber = MenuIndex = 0;
  if (CmdsType == 0) TextMode();
  if (!GuiModeOn) {
    ClearScreen();
    gotoxy(25, 2);
    AnsiPrint("1;37m");
    Printff("Zorvane Helper %d.%d Menu", ReleaseMajor, ReleaseMinor);
    if (!AdvancedOn) {
      gotoxy(26, 3);
      Printf("(without advanced commands)");
    }
    gotoxy(1, AdvancedOn ? 3 : 4);
  } else {
    // Not ClearCrt: that drops the menu chosen (CmdsType), which says which entries to draw,
    // and its button's light. Slots of an earlier menu go.
    ClearCrt2();
    LastPutChar = 0;
    memset(CmdsArray, 0, sizeof CmdsArray);
  }
  char next[40];
  snprintf(next, sizeof next, "Display next %s sectors for *", GuiModeOn ? "three" : "five");
  for (const MenuEntry& e : Menu) MenuItem(e.type, e.advanced, e.command, e.text ? e.text : next);
  // The player scripts are our own addition: a line of their own below the table, and none in
  // the graphics strip's menus.
  if (!GuiModeOn) {
    Printf("\n");
    AnsiPrint("1;37m");
    Printf("/L  ");
    MenuIndex++;
    AnsiPrint(AnsiMenu[MenuIndex % 7]);
    Printf("Run a player script");
  }
}

void MenusReset() {
  memset(CmdsArray, 0, sizeof CmdsArray);
  LineNumber = MenuIndex = 0;
}
