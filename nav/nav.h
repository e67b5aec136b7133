// Searches over the warp graph and the sector reports: the commands the command table calls,
// and the result list that the map and the mouse read afterwards.
//
// The result list: ClickList[k][r] is the sector printed in result column k on window line
// WinMin + r (0 = none); GraphArray[0] is CurrSector and GraphArray[1..ArrayIndex-1] the
// sectors of the page shown (the route, for a destination search); ListSector[0..Level] is the
// route of the last result (the start sector first).
#pragma once
#include <cstdint>

constexpr int MaxListCols = 5;   // result columns of the text screen (the graphics window has 3)
constexpr int MaxListRows = 25;  // window lines a column can record
constexpr int MaxListSector = 25;

extern int16_t AdjacentWidth;  // column width of the adjacent-sector display

// --- search state, kept between commands for "&" --------------------------------------------
extern int16_t PreSector, SearchLevel, SearchLevel2, MaxLevel;
extern int16_t NumFound, MaxFound, LastFound;
extern int16_t ListSector[MaxListSector];
extern char PrevPort[12];
extern int16_t ClickList[MaxListCols][MaxListRows];
extern int16_t ArrayIndex, InIndex;
extern int16_t IsolatedCount;
extern int16_t Found[6], PreFound[6];

// --- path search ----------------------------------------------------------------------------
void PreRecursive(int Sector);
void Recursive(int Sector, int Level);
void DisplaySector(int Sector);
int ListFind(int x, int y);
void NoInfoMsg();
void MinMaxMsg();

// --- destination, exploration, fighters, probes ----------------------------------------------
int GetDestSector();
void PreDestinationRecursive(int Sector);
void PreExploreRecursive(int Mode);
// The go-to with scanning that e hands its target to when RTO 10 is on; set by the automation.
// Without it the target is typed to the game, which moves the ship by its own means.
extern void (*ExploreGoTo)(int Sector);
void PreFighterRecursive();
void PreLaunchEprobe();
void LaunchEprobe(int Mode);

// --- adjacency, isolation, one-way warps -----------------------------------------------------
void AdjacentSectors(int Sector, int Warp);
void IsolatedInitial();
void Isolated(int Sector);
int IsolatedRecursive(int Sector, int Sector1, int Count);
void DeeplyIsolated(int Depth);
int CheckOneWay(int Sector1, int Sector2);
void InitOneWays();

// --- pairs and ports -------------------------------------------------------------------------
int CrossTrade(int Sector1, int Sector2);
int CrossTradeX(int Level, int Sector2);
int TestPercent1(int Sector1, int Sector2, int Index);
int TestPercent2(int Sector1, int Sector2, const char* Type);
int CompareType(int Sector);
void PortSectors(int Sector);
void KnownPorts();

// --- sector reports and notations ------------------------------------------------------------
void DisplayInfo(int Sector);
void WarpInfoDisplay(int Sector);
void Notations(int Sector);
void SearchNotations();
void KnownSectors();
void ResetExplored();

// Back to the start values (tests start clean).
void NavReset();
