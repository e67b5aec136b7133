// The functions the GUI's buttons call, one per button, each given the button clicked.
#pragma once

struct BUTTON;

void EquipmentButton(BUTTON*);
void DevicesButton(BUTTON*);
void HoldsButton(BUTTON*);
void CurrSectorButton(BUTTON*);
void DigitsButton(BUTTON*);
void EnterButton(BUTTON*);
void MapButton(BUTTON*);
void PortButton(BUTTON*);
void LandButton(BUTTON*);
void PairsButton(BUTTON*);
void TradeButton(BUTTON*);
void GotoButton(BUTTON*);
void ExploreButton(BUTTON*);
void AttackButton(BUTTON*);
void ClearButton(BUTTON*);
void MoveButton(BUTTON*);
void ScanButton(BUTTON*);
void DeployButton(BUTTON*);
void StepButton(BUTTON*);
void ExpressButton(BUTTON*);
void JumpButton(BUTTON*);
void AvoidButton(BUTTON*);
void MoveScanButton(BUTTON*);
void MoveQuitButton(BUTTON*);
void MinesButton(BUTTON*);
void FightersButton(BUTTON*);
void DisruptorsButton(BUTTON*);
void EprobesButton(BUTTON*);
void GenesisButton(BUTTON*);
void DeployQuitButton(BUTTON*);
void DynamicButton(BUTTON*);
void EnhancedButton(BUTTON*);
void MRIButton(BUTTON*);
void PlanetButton(BUTTON*);
void ScanQuitButton(BUTTON*);
void ZVComputerButton(BUTTON*);
void ZVMainCmdsButton(BUTTON*);
void ZVHScriptsButton(BUTTON*);
void ZVHDatabaseButton(BUTTON*);
void ZVHMiscCmdsButton(BUTTON*);
void ExtendButton(BUTTON*);
void SectorButton(BUTTON*);
void LevelButton(BUTTON*);
void ScaleButton(BUTTON*);
void NumbersButton(BUTTON*);
void SpeedButton(BUTTON*);
void InfoButton(BUTTON*);

// The menu buttons that are lit go off, and Button (if any) lights.
void CmdsButtonsOff(BUTTON* Button);
// The silent refresh of the ship's status, with the info button lit in graphics mode.
void SetInfoButton();
