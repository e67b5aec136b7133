// The "X" sub-menu: which kind of trading pair to list. Typed as an optional number and a type
// letter ("2M": industrial/mineral pairs with two sectors between the ports); in graphics mode
// the types are also menu slots that a click selects.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "comm/ansi.h"
#include "comm/inputline.h"
#include "db/state.h"
#include "gui/mouse.h"
#include "gui/terminal.h"
#include "menus/menus.h"
#include "nav/nav.h"
#include "platform/console.h"

namespace {

// Slot order: the left column (0-5), then the right (6-11). The letter is the text's second
// character.
const char* const PairTypes[12] = {
    " x - Standard pairs",
    " s - Spice Sell/Buy:   xxxxS - xxxxB",
    " a - Firearm Sell/Buy: xxxSx - xxxBx",
    " i - Industrials Sell/Buy: xxS - xxB",
    " f - Farming Prd Sell/Buy: xSx - xBx",
    " m - Mineral Ore Sell/Buy: Sxx - Bxx",
    " I - Industrial/Farming:   xBS - xSB",
    " M - Industrial/Mineral:   BxS - SxB",
    " F - Farming/Mineral:      BSx - SBx",
    " b - Class 8 and 1-7:      BBB - xxx",
    " B - Class 8 and 7:        BBB - SSS",
    " e - Class 7 and 2,3,4,8:  SSS - xxB",
};
const int TextOrder[12] = {0, 6, 7, 8, 1, 2, 3, 4, 5, 9, 10, 11};
constexpr int NextSlot = 12;
const char* const NextText = " & - Next three sectors";

void ShowSlot(int slot, const char* text) {
  gotoxy(slot < 6 ? CrtStart : CrtMid, CrtMin + (slot < 6 ? slot : slot - 6));
  CmdsArray[slot] = text[1];
  Printf(text);
}

void ShowTypes() {
  ClearCrt();
  if (GuiModeOn) {
    CmdsType = 4;
    memset(CmdsArray, 0, sizeof CmdsArray);
  } else {
    gotoxy(1, 7);
    AnsiPrint("1;32m");
    Printf("Enter type as i, I, 1M, etc. where a leading number is the ");
    Printf("number of intervening sectors between nonadjacent trading pairs. ");
    AnsiPrint("1;35m");
    Printf("\nThe types are:\n");
  }
  AnsiPrint("1;36m");
  for (int k = 0; k < 12; k++) {
    if (GuiModeOn)
      ShowSlot(k, PairTypes[k]);
    else
      Puts(PairTypes[TextOrder[k]]);
  }
}

bool Chosen() {
  return SubCommand == 27 || Command == '&' || (SubCommand && strchr("xIFMsaifmbBeSR", SubCommand));
}

}  // namespace

void SpecializedPrompt(int Sector) {
  ShowTypes();
  mShow();
  SubCommand = 0;
  do {
    gotoxy(CrtStart, CrtMax);
    AnsiPrint("1;33m");
    Printf("Select trading pair type to display: ");
    AnsiPrint("0m");
    EraseEol();
    if (WaitKeyOrClick()) {
      GetInputNumber(&SubCommand);
      // Any depth beyond the longest route finds nothing; it only has to stay a depth.
      Depth = static_cast<int16_t>(std::min(InputNumberValue(), INT16_MAX - 1) + 1);
    } else if (CmdsFind(MouseX, MouseY)) {
      AnsiPrint("1;36m");
      ShowSlot(NextSlot, NextText);
    }
  } while (!Chosen());
  mHide();
  if (SubCommand != 27) PreRecursive(Sector);
}
