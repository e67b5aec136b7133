// The sector map: the layout of a neighbourhood (or a route) on a hexagonal grid of cells, its
// drawing in the GUI's window or on the whole screen, and the mouse and keys that steer it.
//
// The grid is column-major (position = column * NumRows + row); odd columns sit half a row
// lower, so every cell touches six others. Position 0 is never occupied: 0 means no position.
// A sector's Flag holds its cell (read as unsigned 8-bit, 0 = not placed) and its Counter the
// number of non-zero entries of its warp list, both rebuilt by every layout.
#pragma once
#include <cstdint>
#include <string>

#include "db/state.h"

struct BUTTON;
struct BOX;

struct GRID {
  int16_t Sector;  // 0 empty; -1 the cell a sector was pushed out of
  int16_t Face;    // the adjacency entry the sector was placed through
  int16_t XCord, YCord;
};
struct SLOPE {
  int16_t XComp, YComp;
  int16_t XLeft, YLeft, XRight, YRight;  // the arrow head's two strokes
  int16_t DeltaX, DeltaY;                // from a cell centre to the edge of its box
};

constexpr int MaxPositions = 187;  // the full-screen grid, 17 x 11
constexpr int NumAdjacent = 20;

// --- layout ----------------------------------------------------------------------------------
extern GRID Grid[MaxPositions];
extern int16_t Adjacent[NumAdjacent];
extern SLOPE Slopes[8];
extern int16_t NumCols, NumRows, NumPositions, MidCol, MidRow, MidPosition;
extern int16_t NumLevels, XSpacing, YSpacing, XRadius, YRadius, ExtendOn, LanesOnlyOn, BoxesOn;
extern int16_t InSector, InDepth, MapWidth, MapHeight;
extern int16_t InitFace, MidXCord, MidYCord;
extern long MinCore;

void BuildMap();
void InitMidCords();
void InitCords();
void InitSlopes();
void ComputeDelta(int Slope, int FromPosition, int ToPosition);
void DetermineAdjacents(int Position);
int SelectAdjacent(int FromPosition);
int Connected(int Sector1, int Sector2);
int WarpCountSort(const void* a, const void* b);
void OrderWarps(int* Warps, int Count);
// The cell of a placed sector, 0 if none.
inline int PositionOf(int Sector) {
  return static_cast<uint8_t>(Sectors[Sector].Flag);
}

// --- view ------------------------------------------------------------------------------------
extern int16_t MapLeft, MapTop, MapRight, MapBottom, ReturnOn, BoxWidth;
extern int16_t Sign, NumbersOn, CharFactor;
extern BOX* ActionBox;
extern int16_t NumActionBoxes;

void GraphicsMap(int Sector, int Depth);
// The parts of GraphicsMap: the rectangle and grid of either map, then the layout and drawing.
void MapWindowGeometry();
void MapFullScreenGeometry();
void MapShow(int Sector, int Depth);
// Draws the window map (Full 0) or the full-screen map centred on Sector without a display and
// writes page 0 as a palette PNG. False with the reason when it cannot.
bool MapPicture(int Sector, int Full, const std::string& path, std::string* error);
void Process();
void MouseActivity();
int SectorFind(int x, int y);  // the sector under the click at (x, y), 0 if none
void Relayout();               // BuildMap, InitMidCords, InitCords, InitSlopes, DrawMap
void DrawMap();
void DrawSector(int Position);
void DrawLine(int FromPosition, int ToPosition);
void PrintDetail();
// Empties the port detail's panel below the action boxes, whatever an earlier redraw left.
void ClearDetail();
void GetInfo();
void BoxesBox();
void ExtendBox();
void LanesBox();
void NumberBox();
void SectorBox();
void LevelBox();
void ScaleBox();
void InitActionBoxes();
void CreateActionIcon(int Box);

// The window map's buttons; core hands them to the GUI's tables at start-up.
void MapButtonClick(BUTTON*);
void ExtendButtonClick(BUTTON*);
void SectorButtonClick(BUTTON*);
void LevelButtonClick(BUTTON*);
void ScaleButtonClick(BUTTON*);
void NumbersButtonClick(BUTTON*);
void MapInstallButtons();

// Back to the start values (tests start clean).
void MapReset();
