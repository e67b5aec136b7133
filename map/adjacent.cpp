// The cells around a position: the six touching ones clockwise from the upper left, then
// fourteen further out. Odd columns sit half a row lower, so a row offset depends on the
// column's parity. An entry is 0 when its cell lies outside the grid.
#include "map/map.h"

namespace {

struct Offset {
  int col, even_row, odd_row;
};
constexpr Offset kAdjacent[NumAdjacent] = {
    {-1, -1, 0},  {0, -1, -1}, {1, -1, 0}, {1, 0, 1}, {0, 1, 1},  {-1, 0, 1},   {-2, 0, 0},
    {-1, -2, -1}, {1, -2, -1}, {2, 0, 0},  {1, 1, 2}, {-1, 1, 2}, {-2, -2, -2}, {-1, -3, -2},
    {1, -3, -2},  {2, -2, -2}, {2, 2, 2},  {1, 2, 3}, {-1, 2, 3}, {-2, 2, 2},
};

bool Free(int position) {
  return position != 0 && Grid[position].Sector == 0;
}

}  // namespace

void DetermineAdjacents(int Position) {
  const int col = Position / NumRows, row = Position % NumRows;
  for (int k = 0; k < NumAdjacent; k++) {
    const Offset& o = kAdjacent[k];
    const int c = col + o.col, r = row + ((col & 1) ? o.odd_row : o.even_row);
    const bool inside = c >= 0 && c < NumCols && r >= 0 && r < NumRows;
    Adjacent[k] = static_cast<int16_t>(inside ? c * NumRows + r : 0);
  }
}

int SelectAdjacent(int FromPosition) {
  for (; InitFace < 6; InitFace++)
    if (Free(Adjacent[InitFace])) return Adjacent[InitFace];
  for (InitFace = 0; InitFace < NumAdjacent; InitFace++)
    if (Free(Adjacent[InitFace])) return Adjacent[InitFace];
  // Crowded: the nearest free cell in position order, alternately after and before.
  for (int d = 1; FromPosition + d < NumPositions || FromPosition - d > 0; d++) {
    const int up = FromPosition + d, down = FromPosition - d;
    if (up < NumPositions && Grid[up].Sector == 0) return up;
    if (down > 0 && Grid[down].Sector == 0) return down;
  }
  return 0;
}
