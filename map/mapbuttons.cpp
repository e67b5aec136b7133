// The window map's buttons. Each clicks, draws into the window area, and shows the button
// pressed while the map is redrawn: the toggles show the state they are about to produce,
// the steppers go down in the button's right half and up anywhere else.
#include "gui/button.h"
#include "gui/mapbuttons.h"
#include "gui/panels.h"
#include "gui/terminal.h"
#include "gui/zvhmisc.h"
#include "map/map.h"
#include "nav/nav.h"

namespace {

void Start() {
  SoundSelected();
  setviewport(WinLeft, WinTop, WinRight, WinBottom, 1);
}

int Step() {
  return ButtonSide == 2 ? -1 : 1;
}

void Toggle(BUTTON* b, int16_t flag, void (*toggle)()) {
  Start();
  if (!flag)
    b->ShowOn();
  else
    b->ShowOff();
  toggle();
  if (flag)
    b->ShowOff();
  else
    b->ShowOn();
}

}  // namespace

void NumbersButtonClick(BUTTON* b) {
  Toggle(b, NumbersOn, NumberBox);
}

void ExtendButtonClick(BUTTON* b) {
  Toggle(b, ExtendOn, ExtendBox);
}

void SectorButtonClick(BUTTON* b) {
  Start();
  b->ShowOn();
  InSector = static_cast<int16_t>(InSector + Step());
  InIndex = static_cast<int16_t>(InIndex + Step());
  SectorBox();
  b->ShowOff();
}

void LevelButtonClick(BUTTON* b) {
  Start();
  b->ShowOn();
  NumLevels = static_cast<int16_t>(NumLevels + Step());
  LevelBox();
  b->ShowOff();
}

void ScaleButtonClick(BUTTON* b) {
  Start();
  b->ShowOn();
  Sign = static_cast<int16_t>(Step());
  ScaleBox();
  b->ShowOff();
}

void MapButtonClick(BUTTON* b) {
  Start();
  InSector = (DigitsValue >= 1 && DigitsValue <= NumSectors) ? DigitsValue : CurrSector;
  b->ShowOn();
  InDepth = 0;
  Relayout();
  b->ShowOff();
}

void MapInstallButtons() {
  GuiMapButtons = MapButtonHandlers{MapButtonClick,   ExtendButtonClick, SectorButtonClick,
                                    LevelButtonClick, ScaleButtonClick,  NumbersButtonClick};
}
