// The map's state and its start values. None of the map settings is saved: every run starts
// with the same neighbourhood size, spacing and switches.
#include <cstring>

#include "gui/zvhmisc.h"
#include "map/map.h"

// Holds the one copy of the layout and view values that the map code shares through map.h. The
// start values stand twice, as initialisers here and again in MapReset, so a changed default must
// be changed in both.
GRID Grid[MaxPositions];
int16_t Adjacent[NumAdjacent];
SLOPE Slopes[8];
// The values depend on each other: 11 columns of 9 rows give 99 positions, and column 5, row 4 is
// position 5 * 9 + 4 = 49.
int16_t NumCols = 11, NumRows = 9, NumPositions = 99, MidCol = 5, MidRow = 4, MidPosition = 49;
int16_t NumLevels = 3, XSpacing = 60, YSpacing = 66, XRadius = 20, YRadius = 22;
int16_t ExtendOn, LanesOnlyOn, BoxesOn = 1;
int16_t InSector, InDepth, MapWidth = 384, MapHeight = 290;
int16_t InitFace, MidXCord, MidYCord;
long MinCore;

int16_t MapLeft = 128, MapTop = 14, MapRight = 511, MapBottom = 303, ReturnOn = 1, BoxWidth = 70;
int16_t Sign = 1, NumbersOn, CharFactor = 120;
BOX* ActionBox;
int16_t NumActionBoxes;

void MapReset() {
  memset(Grid, 0, sizeof Grid);
  memset(Adjacent, 0, sizeof Adjacent);
  memset(Slopes, 0, sizeof Slopes);
  NumCols = 11, NumRows = 9, NumPositions = 99, MidCol = 5, MidRow = 4, MidPosition = 49;
  NumLevels = 3, XSpacing = 60, YSpacing = 66, XRadius = 20, YRadius = 22;
  ExtendOn = LanesOnlyOn = 0;
  BoxesOn = 1;
  InSector = InDepth = 0;
  MapWidth = 384, MapHeight = 290;
  InitFace = MidXCord = MidYCord = 0;
  MinCore = 0;
  MapLeft = 128, MapTop = 14, MapRight = 511, MapBottom = 303, ReturnOn = 1, BoxWidth = 70;
  Sign = 1, NumbersOn = 0, CharFactor = 120;
  delete ActionBox;
  // MapShow and Process delete this pointer too, so it may not be left dangling.
  ActionBox = nullptr;
  NumActionBoxes = 0;
}
