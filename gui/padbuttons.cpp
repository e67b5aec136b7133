// The buttons around the number display: the current sector into it, its number sent to the
// game, and the clear button, which also drops the lost-data notice from the sub-command panel.
#include "gui/handlers.h"
#include "gui/handlers_internal.h"
#include "gui/panel.h"

void CurrSectorButton(BUTTON*) {
  SoundSelected();
  DisplayDigitsValue(CurrSector);
}

void EnterButton(BUTTON*) {
  SoundSelected();
  HandlerSendNumber(DigitsValue);
}

void ClearButton(BUTTON* b) {
  b->ShowOn();
  SoundSelected();
  DisplayDigitsValue(0);
  b->ShowOff();
  if (GuiClearLost) GuiClearLost();
  if (OwnersOff()) Panels[MoveP]->Show();
}
