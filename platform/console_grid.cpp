// The text screen: 80 columns of (character, attribute) cells by 25 or 30 rows, with the cursor
// and current attribute, and the Borland run-time calls over it (1-based, whole screen as the
// window). Writing in column 80 moves the cursor to the next line at once (the BIOS teletype's
// wrap); a line feed on the bottom row scrolls the whole grid, filling with the current attribute.
#include <algorithm>
#include <cstring>

#include "platform/console_internal.h"

namespace {
// Built at compile time so that the screen is valid before any static initialiser writes to it.
constexpr ConsoleGrid InitialGrid() {
  ConsoleGrid grid{};
  for (auto& row : grid.cell)
    for (auto& c : row) c = ConsoleCell{' ', 7};
  for (bool& d : grid.dirty) d = true;
  grid.rows = 25;
  grid.mode = 3;
  grid.attr = 7;
  return grid;
}
}  // namespace

ConsoleGrid console_grid = InitialGrid();

namespace {
ConsoleGrid& g = console_grid;
int last_mode = 3;  // for textmode(LASTMODE)

void MarkRows(int top, int bottom) {
  for (int y = top; y <= bottom; ++y) g.dirty[y] = true;
}

int RowsForMode(int mode) {
  return mode == 64 ? 30 : 25;
}

bool ValidRect(int left, int top, int right, int bottom) {
  return left >= 1 && left <= right && right <= kConsoleCols && top >= 1 && top <= bottom &&
         bottom <= g.rows;
}
}  // namespace

void ConsoleGridReset() {
  last_mode = 3;
  g.rows = 25;
  g.mode = 3;
  g.x = g.y = 0;
  g.saved_x = g.saved_y = 0;
  g.attr = 7;
  g.reversed = false;
  g.bell = false;
  g.scrolled = 0;
  for (int y = 0; y < kConsoleMaxRows; ++y) ConsoleGridErase(y, 0, kConsoleCols);
}

void ConsoleGridErase(int y, int x0, int x1) {
  const ConsoleCell blank{' ', g.attr};
  std::fill(g.cell[y] + x0, g.cell[y] + x1, blank);
  g.dirty[y] = true;
}

void ConsoleGridTouchAll() {
  MarkRows(0, kConsoleMaxRows - 1);
}

void ConsoleGridLineFeed() {
  if (g.y + 1 < g.rows) {
    ++g.y;
    return;
  }
  std::memmove(g.cell[0], g.cell[1], sizeof g.cell[0] * (g.rows - 1));
  ConsoleGridErase(g.rows - 1, 0, kConsoleCols);
  MarkRows(0, g.rows - 1);
  if (g.scrolled < g.rows) ++g.scrolled;
}

void ConsoleGridPutRun(const uint8_t* text, size_t len) {
  while (len > 0) {
    size_t room = static_cast<size_t>(kConsoleCols - g.x);
    size_t n = len < room ? len : room;
    ConsoleCell* c = g.cell[g.y] + g.x;
    const uint8_t a = g.attr;
    for (size_t i = 0; i < n; ++i) c[i] = ConsoleCell{text[i], a};
    g.dirty[g.y] = true;
    g.x += static_cast<int>(n);
    text += n;
    len -= n;
    if (g.x == kConsoleCols) {
      g.x = 0;
      ConsoleGridLineFeed();
    }
  }
}

void ConsoleGridPutGlyph(uint8_t glyph) {
  g.cell[g.y][g.x] = ConsoleCell{glyph, g.attr};
  g.dirty[g.y] = true;
  if (++g.x == kConsoleCols) {
    g.x = 0;
    ConsoleGridLineFeed();
  }
}

void gotoxy(int x, int y) {
  g.x = std::clamp(x, 1, kConsoleCols) - 1;
  g.y = std::clamp(y, 1, g.rows) - 1;
}

int wherex() {
  return g.x + 1;
}
int wherey() {
  return g.y + 1;
}

void clrscr() {
  for (int y = 0; y < g.rows; ++y) ConsoleGridErase(y, 0, kConsoleCols);
  g.x = g.y = 0;
}

void clreol() {
  ConsoleGridErase(g.y, g.x, kConsoleCols);
}

// Setting a video mode clears the screen and the run time returns to normal video.
void textmode(int mode) {
  if (mode == -1) mode = last_mode;  // LASTMODE
  last_mode = g.mode;
  g.mode = mode;
  g.rows = RowsForMode(mode);
  g.attr = 7;
  g.reversed = false;
  for (int y = 0; y < kConsoleMaxRows; ++y) ConsoleGridErase(y, 0, kConsoleCols);
  g.x = g.y = 0;
  g.saved_x = g.saved_y = 0;
  g.scrolled = 0;
}

void textattr(int attr) {
  g.attr = static_cast<uint8_t>(attr);
}

void textbackground(int colour) {
  g.attr = static_cast<uint8_t>((g.attr & 0x8F) | ((colour & 7) << 4));
}

int gettext(int left, int top, int right, int bottom, ConsoleCell* dest) {
  if (!dest || !ValidRect(left, top, right, bottom)) return 0;
  const int w = right - left + 1;
  for (int y = top - 1; y < bottom; ++y, dest += w) std::copy_n(g.cell[y] + left - 1, w, dest);
  return 1;
}

int puttext(int left, int top, int right, int bottom, const ConsoleCell* src) {
  if (!src || !ValidRect(left, top, right, bottom)) return 0;
  const int w = right - left + 1;
  for (int y = top - 1; y < bottom; ++y, src += w) std::copy_n(src, w, g.cell[y] + left - 1);
  MarkRows(top - 1, bottom - 1);
  return 1;
}

ConsoleCell ConsoleCellAt(int x, int y) {
  if (x < 1 || x > kConsoleCols || y < 1 || y > g.rows) return ConsoleCell{0, 0};
  return g.cell[y - 1][x - 1];
}

std::string ConsoleRowText(int y) {
  if (y < 1 || y > g.rows) return "";
  std::string s;
  for (const ConsoleCell& c : g.cell[y - 1]) s += static_cast<char>(c.ch);
  size_t end = s.find_last_not_of(' ');
  s.erase(end == std::string::npos ? 0 : end + 1);
  return s;
}

int ConsoleRows() {
  return g.rows;
}
int ConsoleAttr() {
  return g.attr;
}
