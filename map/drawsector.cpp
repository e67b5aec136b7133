// One sector of the map: an ellipse in its port's colour (thick for the centre, doubled for a
// dead end) with its number, port letters and notation in the small stroked font, and its
// marks above the number: "ftr" for deployed fighters, the days since a robbery, or both.
#include <cstdio>
#include <cstring>

#include "comm/ansi.h"
#include "map/map.h"
#include "platform/graphics.h"

namespace {

void UserSize(int factor, int divisor) {
  settextstyle(SMALL_FONT, HORIZ_DIR, USER_CHAR_SIZE);
  setusercharsize(factor, divisor, factor, divisor);
}

void Text(int x, int y, int color, const char* text) {
  setcolor(color);
  outtextxy(x, y, text);
}

bool DeadEnd(int S) {
  const int16_t* w = Sectora[S].WarpTo;
  if (w[0] == 0) return false;
  for (int k = 1; k < MaxWarps; k++)
    if (w[k] != 0) return false;
  return true;
}

}  // namespace

void DrawSector(int Position) {
  const int x = Grid[Position].XCord, y = Grid[Position].YCord, S = Grid[Position].Sector;
  const SECTORS& s = Sectors[S];
  settextjustify(CENTER_TEXT, CENTER_TEXT);
  UserSize(CharFactor, 100);
  const int port_color = GPortColor[SelectColor(S)];
  setcolor((s.Switch & BustedSw) ? GPortColor[1] : port_color);
  setfillstyle(EMPTY_FILL, 0);
  setlinestyle(SOLID_LINE, 0, S == InSector ? THICK_WIDTH : NORM_WIDTH);
  fillellipse(x, y, XRadius, YRadius);
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  if (DeadEnd(S)) ellipse(x, y, 0, 360, XRadius - 3, YRadius - 3);

  char number[8];
  snprintf(number, sizeof number, "%d", S);
  if (NumbersOn) {
    UserSize(CharFactor, S < 1000 ? 65 : 75);
    Text(x, y - 2, WHITE, number);
    return;
  }
  const int h = textheight("T");
  Text(x, y - 2 - h / 2, WHITE, number);
  char port[sizeof s.PortType];
  memcpy(port, s.PortType, sizeof port);
  port[sizeof port - 1] = 0;
  Text(x, y + h / 2 - 2, port_color, port);
  char note[sizeof s.Notation];
  memcpy(note, s.Notation, sizeof note);
  note[sizeof note - 1] = 0;
  if (strcmp(note, "   ") != 0) Text(x, y + 3 * h / 2 - 2, LIGHTCYAN, note);

  const int marks = y - 2 - 3 * h / 2;
  char days[8];
  snprintf(days, sizeof days, "%d", RunDay - s.RobDay);
  if (s.Fighters != 0 && s.RobDay != 0) {
    Text(x - textwidth("T"), marks, LIGHTRED, "f");
    Text(x + textwidth("T"), marks, LIGHTGREEN, days);
  } else if (s.Fighters != 0) {
    Text(x, marks, LIGHTRED, "ftr");
  } else if (s.RobDay != 0) {
    Text(x, marks, LIGHTGREEN, days);
  }
}
