// The three buttons over the bottom panel: each chooses what the panel shows (equipment, devices
// or the holds) and lights alone.
#include "db/settings.h"
#include "gui/handlers.h"
#include "gui/handlers_internal.h"
#include "gui/mouse.h"
#include "gui/panel.h"

namespace {

void ChooseBottomPanel(int16_t index) {
  mHide();
  SoundSelected();
  for (int16_t i = EquipmentB; i <= HoldsB; ++i)
    if (Lit(i)) Buttons[i]->ShowOff();
  BottomPanelShowing = index;
  Buttons[index]->ShowOn();
  Panels[BottomP]->Show();
  RefreshReadouts();
  mShow();
}

}  // namespace

void EquipmentButton(BUTTON*) {
  ChooseBottomPanel(EquipmentB);
}
void DevicesButton(BUTTON*) {
  ChooseBottomPanel(DevicesB);
}
void HoldsButton(BUTTON*) {
  ChooseBottomPanel(HoldsB);
}
