// The automation routines that play the game: trading, the planet cycles, moves and go-tos with
// their scans, fighters, mines and attacks. They type keystrokes and wait for the game's texts;
// a result of 0 means the game did not show what was expected (or the player pressed ESC), and
// the routine stops with the game left at whatever prompt it shows.
#pragma once
#include <cstdint>

// --- trading ----------------------------------------------------------------------------
void AutoTrade(int Sector);
int MakeTrade(int Sector, int OtherSector);
void GetSendHolds();

// --- planets ----------------------------------------------------------------------------
int LandOnPlanet(int PlanetNumber);
int LeavePlanet();
int InventoryTransfer(const char* Item, const char* UpDn);
void Colonize(int Sector);
void BuyHeist(int Sector);
void Hauling(int DestPlanet);

// --- movement, go-to and scanning ----------------------------------------------------------
int MoveToSector(int Sector, int UseZVD);
void GoToCommand(int Sector);
void IssueGoTo(int GoToNext);
void DeployScanTime();
void AutoExploreTime();
void HoloScan();
int DensityScanOK(int Mode);

// --- fighters, mines and attacks ---------------------------------------------------------
void DeployFighter();
void QuashMines(int Sector);
void AttackFightersTime();
void AttackShip();

extern int16_t MovedToSector;   // the sector the game showed last during MoveToSector
extern int16_t TransWarpingOn;  // the shuttle of the running routine uses the hyper drive
extern int32_t MyFighters;      // fighters the game offers for a ship attack
extern int16_t TotalMines;      // mines destroyed in QuashSector so far

// Points the prompt handler's continuation hooks at the go-to and exploration steps. Called
// once at start-up, before the main loop.
void AutoInstallHooks();

// Back to the start values (tests start clean).
void AutomationReset();
