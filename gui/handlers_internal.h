// What the button handlers share: keys to the game, the pad's number as a sector, the owners
// of the sub-command panel, and a slash command run as if typed.
#pragma once
#include <cstdio>

#include "db/state.h"
#include "gui/button.h"
#include "gui/links.h"
#include "gui/panels.h"

inline void HandlerSend(const char* keys) {
  if (GuiSendString) GuiSendString(keys);
}

// The number in decimal, then Enter.
inline void HandlerSendNumber(int n) {
  char keys[16];
  std::snprintf(keys, sizeof keys, "%d!", n);
  HandlerSend(keys);
}

inline bool PadValid() {
  return DigitsValue >= 1 && DigitsValue <= NumSectors;
}
inline int16_t PadOrCurrent() {
  return PadValid() ? DigitsValue : CurrSector;
}

inline bool Lit(int16_t index) {
  return Buttons[index] && Buttons[index]->Bon;
}
inline bool OwnersOff() {
  return !Lit(MoveB) && !Lit(DeployB) && !Lit(ScanB);
}

inline void HandlerCommand(char letter) {
  Command = letter;
  if (GuiCmdsSwitch) GuiCmdsSwitch();
}
