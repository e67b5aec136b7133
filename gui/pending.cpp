// Stand-ins for the GUI functions and button handlers not built yet: they do nothing.
#include "gui/handlers.h"
#include "gui/panels.h"

// The empty body still gives callers of the function declared in panels.h something to link
// against. A working body must replace this line, not join it, since two external definitions of
// one signature clash.
void AutoPilotFcn() {}
void ButtonsOff() {}

// The parameter is unnamed because the handlers here never read it, so a pointer to the incomplete
// type BUTTON is enough.
void EquipmentButton(BUTTON*) {}
void DevicesButton(BUTTON*) {}
void HoldsButton(BUTTON*) {}
void CurrSectorButton(BUTTON*) {}
void EnterButton(BUTTON*) {}
void PortButton(BUTTON*) {}
void LandButton(BUTTON*) {}
void PairsButton(BUTTON*) {}
void TradeButton(BUTTON*) {}
void GotoButton(BUTTON*) {}
void ExploreButton(BUTTON*) {}
void AttackButton(BUTTON*) {}
void ClearButton(BUTTON*) {}
void MoveButton(BUTTON*) {}
void ScanButton(BUTTON*) {}
void DeployButton(BUTTON*) {}
void StepButton(BUTTON*) {}
void ExpressButton(BUTTON*) {}
void JumpButton(BUTTON*) {}
void AvoidButton(BUTTON*) {}
void MoveScanButton(BUTTON*) {}
void MoveQuitButton(BUTTON*) {}
void MinesButton(BUTTON*) {}
void FightersButton(BUTTON*) {}
void DisruptorsButton(BUTTON*) {}
void EprobesButton(BUTTON*) {}
void GenesisButton(BUTTON*) {}
void DeployQuitButton(BUTTON*) {}
void DynamicButton(BUTTON*) {}
void EnhancedButton(BUTTON*) {}
void MRIButton(BUTTON*) {}
void PlanetButton(BUTTON*) {}
void ScanQuitButton(BUTTON*) {}
// With a void return, the caller gets no sign that the click sent no key and lit nothing.
void ZVComputerButton(BUTTON*) {}
void ZVMainCmdsButton(BUTTON*) {}
void ZVHScriptsButton(BUTTON*) {}
void ZVHDatabaseButton(BUTTON*) {}
void ZVHMiscCmdsButton(BUTTON*) {}
void SpeedButton(BUTTON*) {}
void InfoButton(BUTTON*) {}
