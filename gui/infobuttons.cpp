// The speed and info buttons under the left column: the strip's scrolling slowed or quickened,
// and the silent refresh of the ship's status, lit from its start to the prompt after it.
#include <cstdint>

#include "db/settings.h"
#include "gui/handlers.h"
#include "gui/handlers_internal.h"
#include "gui/terminal.h"

void SpeedButton(BUTTON* b) {
  if (ButtonSide == 1 && CrtSpeed == 0) return;
  b->ShowOn();
  SoundSelected();
  // The "-" end slows the strip down; no upper limit but the 16 bits the option is kept in.
  if (ButtonSide == 2) {
    if (CrtSpeed < INT16_MAX) ++CrtSpeed;
  } else if (CrtSpeed > 0) {
    --CrtSpeed;
  }
  b->ShowOff();
}

void InfoButton(BUTTON*) {
  if (!ICmdSent) return;
  SoundSelected();
  SetInfoButton();
}

void SetInfoButton() {
  if (GuiModeOn && Buttons[InfoB]) Buttons[InfoB]->ShowOn();
  if (GuiSilentInfo) GuiSilentInfo();
}
