// The sector map is not drawn yet.
#include "map/map.h"

void GraphicsMap(int, int) {}
int SectorFind(int, int) { return 0; }
