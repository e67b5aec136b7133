// Searches and reports not written yet: the commands are accepted and do nothing.
#include "nav/nav.h"

void PreRecursive(int) {}
void Isolated(int) {}
void DeeplyIsolated(int) {}
void PreLaunchEprobe() {}
void SearchNotations() {}
void PreDestinationRecursive(int) {}
void PreExploreRecursive(int) {}
void ResetExplored() {}
void PreFighterRecursive() {}
void AdjacentSectors(int, int) {}
void KnownSectors() {}
void Notations(int) {}
void PortSectors(int) {}
void KnownPorts() {}
void WarpInfoDisplay(int) {}
int ListFind(int, int) { return 0; }
