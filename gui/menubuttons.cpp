// The five menu buttons: the game's computer and main menus (full-screen text, so the text
// screen shows them) and the helper's command menu by page in the terminal strip. The chosen
// one stays lit until another is chosen or its menu leaves the strip.
#include "gui/handlers.h"
#include "gui/handlers_internal.h"
#include "gui/terminal.h"

namespace {

void Chosen(BUTTON* b) {
  SoundSelected();
  CmdsButtonsOff(b);
}

void HelperMenu(BUTTON* b, int16_t page) {
  Chosen(b);
  CmdsType = page;
  HandlerCommand('?');
}

}  // namespace

void CmdsButtonsOff(BUTTON* Button) {
  for (int16_t i = ZVComputerB; i <= ZVHMiscCmdsB; ++i)
    if (Lit(i)) Buttons[i]->ShowOff();
  if (Button) Button->ShowOn();
}

void ZVComputerButton(BUTTON* b) {
  Chosen(b);
  TextMode();
  HandlerSend("C");
  if (ICmdSent && GuiWaitFor && GuiWaitFor("Computer")) HandlerSend("?");
}

void ZVMainCmdsButton(BUTTON* b) {
  Chosen(b);
  TextMode();
  HandlerSend("?");
}

void ZVHScriptsButton(BUTTON* b) {
  HelperMenu(b, 1);
}
void ZVHDatabaseButton(BUTTON* b) {
  HelperMenu(b, 2);
}
void ZVHMiscCmdsButton(BUTTON* b) {
  HelperMenu(b, 3);
}
