// Searches over the warp graph and the sector reports.
#pragma once
#include <cstdint>

extern int16_t Depth;          // route steps back to the first port of a pair
extern int16_t AdjacentWidth;  // column width of the adjacent-sector display

void PreRecursive(int Sector);
void Isolated(int Sector);
void DeeplyIsolated(int Sector);
void PreLaunchEprobe();
void SearchNotations();
void PreDestinationRecursive(int Sector);
void PreExploreRecursive(int Sector);
void ResetExplored();
void PreFighterRecursive();
void AdjacentSectors(int Sector, int Cont);
void KnownSectors();
void Notations(int Sector);
void PortSectors(int Sector);
void KnownPorts();
void WarpInfoDisplay(int Sector);
int ListFind(int x, int y);
