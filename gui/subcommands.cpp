// The three owners of the sub-command panel (move, deploy, scan) and their sub-buttons. At most
// one owner is lit; while it is, the panel shows its set and the player answers the game's
// questions with them. The sets overlap on the panel, so every sub-button hears a click there
// and only those of the lit owner act.
#include "gui/handlers.h"
#include "gui/handlers_internal.h"
#include "gui/mouse.h"
#include "gui/panel.h"

namespace {

// The panel emptied and the owner's set drawn off.
void ShowSet(int16_t first, int16_t last) {
  Panels[MoveP]->Show();
  for (int16_t i = first; i <= last; ++i) Buttons[i]->ShowOff();
}

// A sub-button's click: nothing unless its owner is lit; else the sound, the pointer hidden
// until the command prompt where the answer fills the screen, the light and the key.
bool SubButton(BUTTON* b, int16_t owner, bool hide, const char* key) {
  if (!Lit(owner)) return false;
  SoundSelected();
  if (hide) HideMouse();
  b->ShowOn();
  HandlerSend(key);
  return true;
}

}  // namespace

void MoveButton(BUTTON* b) {
  if (!ICmdSent || !PadValid() || !OwnersOff()) return;
  SoundSelected();
  ShowSet(StepB, MoveQuitB);
  b->ShowOn();
  HandlerSendNumber(DigitsValue);
}

void DeployButton(BUTTON* b) {
  if (!ICmdSent || !OwnersOff()) return;
  SoundSelected();
  b->ShowOn();
  ShowSet(MinesB, DeployQuitB);
  HandlerSend("D");
}

void ScanButton(BUTTON* b) {
  if (!ICmdSent || !OwnersOff()) return;
  SoundSelected();
  b->ShowOn();
  ShowSet(DynamicB, ScanQuitB);
  HandlerSend("S");
}

void StepButton(BUTTON* b) {
  SubButton(b, MoveB, false, "M");
}
void ExpressButton(BUTTON* b) {
  SubButton(b, MoveB, true, "X");
}
void AvoidButton(BUTTON* b) {
  SubButton(b, MoveB, false, "A");
}
void MoveScanButton(BUTTON* b) {
  SubButton(b, MoveB, false, "S");
}
void MoveQuitButton(BUTTON* b) {
  SubButton(b, MoveB, true, "Q");
}

void JumpButton(BUTTON* b) {
  // Without the drive or the energy for it the game says so and offers its route menu again:
  // the player goes on from there with the panel's buttons.
  static const char kJumpAnswers[3][20] = {"Turn", "No Droid", "Insufficient"};
  if (!SubButton(b, MoveB, true, "H") || !GuiLookForMany) return;
  const int answer = GuiLookForMany(3, kJumpAnswers);
  if (answer == 1 && GuiSendByte) GuiSendByte(' ');
  if (answer == 3 && GuiSayRefusal) GuiSayRefusal();
}

void MinesButton(BUTTON* b) {
  SubButton(b, DeployB, false, "M");
}
void FightersButton(BUTTON* b) {
  SubButton(b, DeployB, false, "F");
}
void DisruptorsButton(BUTTON* b) {
  SubButton(b, DeployB, false, "D");
}
void EprobesButton(BUTTON* b) {
  SubButton(b, DeployB, false, "E");
}
void GenesisButton(BUTTON* b) {
  SubButton(b, DeployB, false, "G");
}
void DeployQuitButton(BUTTON* b) {
  SubButton(b, DeployB, true, "Q");
}

void DynamicButton(BUTTON* b) {
  SubButton(b, ScanB, true, "D");
}
void EnhancedButton(BUTTON* b) {
  SubButton(b, ScanB, true, "E");
}
void PlanetButton(BUTTON* b) {
  SubButton(b, ScanB, true, "P");
}
void ScanQuitButton(BUTTON* b) {
  SubButton(b, ScanB, true, "Q");
}

void MRIButton(BUTTON* b) {
  // The sector screens of the scan redraw the map around the ship's sector.
  if (SubButton(b, ScanB, true, "M")) ScanFromSector = CurrSector;
}

void AutoPilotFcn() {
  if (!Lit(MoveB)) return;
  // Express stays lit while the game flies the route.
  for (int16_t i = StepB; i <= MoveQuitB; ++i)
    if (i != ExpressB && Lit(i)) Buttons[i]->ShowOff();
}
