// The automation routines that play the game.
#pragma once

void AttackFightersTime();
void AttackShip();
void BuyHeist(int Sector);
void Colonize(int Sector);
void DeployFighter();
void GoToCommand(int Sector);
void Hauling(int Sector);
void QuashMines(int Sector);
void AutoTrade(int Sector);
