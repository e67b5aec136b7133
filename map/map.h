// The sector map.
#pragma once

void GraphicsMap(int Sector, int Mode);
int SectorFind(int x, int y);
