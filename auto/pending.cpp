// Automation routines not written yet: the commands are accepted and do nothing.
#include "auto/automation.h"

void AttackFightersTime() {}
void AttackShip() {}
void BuyHeist(int) {}
void Colonize(int) {}
void DeployFighter() {}
void GoToCommand(int) {}
void Hauling(int) {}
void QuashMines(int) {}
void AutoTrade(int) {}
