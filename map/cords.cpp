// Pixel centres of the cells, inside the map's viewport. The drawing is shifted so that the
// occupied cells (pushed-out cells included) sit in the middle of the map rectangle.
#include "gui/terminal.h"
#include "map/map.h"

namespace {

// Half rows: a cell in column c, row r covers 2r + c % 2 to 2r + c % 2 + 2.
int TopHalfRow() {
  for (int r = 0; r < NumRows; r++)
    for (int odd = 0; odd < 2; odd++)
      for (int c = odd; c < NumCols; c += 2)
        if (Grid[c * NumRows + r].Sector != 0) return 2 * r + odd;
  return -1;
}

int BottomHalfRow() {
  for (int r = NumRows - 1; r >= 0; r--)
    for (int odd = 1; odd >= 0; odd--)
      for (int c = odd; c < NumCols; c += 2)
        if (Grid[c * NumRows + r].Sector != 0) return 2 * r + odd + 2;
  return -1;
}

}  // namespace

void InitMidCords() {
  MidXCord =
      static_cast<int16_t>((WinModeOn || (BoxesOn && InDepth == 0)) ? MapWidth / 2 : MaxX / 2);
  MidYCord = static_cast<int16_t>(MapHeight / 2);
  int low = -1, high = -1;
  for (int p = 0; p < NumPositions; p++) {
    if (Grid[p].Sector == 0) continue;
    if (low < 0) low = p;
    high = p;
  }
  if (low < 0) return;
  const int c1 = low / NumRows, c2 = high / NumRows;
  MidXCord = static_cast<int16_t>(MidXCord - XSpacing * (c1 + c2 - (NumCols - 1)) / 2);
  const int h1 = TopHalfRow(), h2 = BottomHalfRow();
  MidYCord = static_cast<int16_t>(MidYCord - YSpacing * (h1 + h2 - 2 * NumRows) / 4);
}

void InitCords() {
  for (int p = 0; p < NumPositions; p++) {
    const int c = p / NumRows, r = p % NumRows;
    Grid[p].XCord = static_cast<int16_t>(MidXCord + (c - MidCol) * XSpacing);
    Grid[p].YCord =
        static_cast<int16_t>(MidYCord + (r - MidRow) * YSpacing + (c & 1 ? YSpacing / 2 : 0));
  }
}
