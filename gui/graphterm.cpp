// The console in graphics mode: its cells drawn into page 0 as 8x16 glyphs in the attribute's
// colours, the way the PC's console drew text on a graphics screen. Only cells that changed
// since they were last drawn are painted, so the panels around the text are left alone.
#include <cstring>

#include "gui/terminal.h"
#include "platform/console.h"

namespace {

constexpr int kCols = 80, kRows = 30, kCellW = 8, kCellH = 16;
constexpr ConsoleCell kBlankCell{' ', 0x00};  // a cell whose pixels are all background 0

// What the pixels of each cell show now. A cell is only painted when its look differs.
ConsoleCell drawn[kRows][kCols];

const PsfFont* blank_font = nullptr;
bool blank_glyph[256];  // glyphs without a lit pixel

void LearnBlanks(const PsfFont* font) {
  if (font == blank_font) return;
  blank_font = font;
  for (int c = 0; c < 256; c++) {
    const uint8_t* g = PsfGlyph(*font, c);
    bool blank = true;
    for (int r = 0; g && r < font->height; r++) blank = blank && g[r] == 0;
    blank_glyph[c] = blank;
  }
}

int Fg(ConsoleCell c) {
  return c.attr & 0x0F;
}
int Bg(ConsoleCell c) {
  return (c.attr >> 4) & 0x07;
}  // the blink bit draws nothing

// Two cells look alike when they paint the same pixels.
bool SameLook(ConsoleCell a, ConsoleCell b) {
  if (Bg(a) != Bg(b)) return false;
  bool a_blank = blank_glyph[a.ch] || Fg(a) == Bg(a);
  bool b_blank = blank_glyph[b.ch] || Fg(b) == Bg(b);
  if (a_blank || b_blank) return a_blank && b_blank;
  return a.ch == b.ch && Fg(a) == Fg(b);
}

void PaintCell(const PsfFont& font, int col, int row, ConsoleCell c) {
  const uint8_t* g = PsfGlyph(font, c.ch);
  int x0 = col * kCellW, y0 = row * kCellH;
  for (int r = 0; r < kCellH; r++) {
    uint8_t bits = g && r < font.height ? g[r] : 0;
    for (int k = 0; k < kCellW; k++) putpixel(x0 + k, y0 + r, (bits & (0x80 >> k)) ? Fg(c) : Bg(c));
  }
}

}  // namespace

void GraphicsConsoleForget() {
  for (auto& row : drawn)
    for (auto& c : row) c = kBlankCell;
}

void GraphicsConsoleDraw() {
  const PsfFont* font = GraphicsConsoleFont();
  if (!font || !GraphicsInGraphMode()) return;
  LearnBlanks(font);
  int rows = ConsoleRows();
  if (rows > kRows) rows = kRows;
  if (rows > (getmaxy() + 1) / kCellH) rows = (getmaxy() + 1) / kCellH;
  ConsoleCell grid[kRows][kCols];
  gettext(1, 1, kCols, rows, &grid[0][0]);
  bool saved = false;
  int page = 0, cx = 0, cy = 0;
  viewporttype view{};
  for (int y = 0; y < rows; y++) {
    if (memcmp(grid[y], drawn[y], sizeof grid[y]) == 0) continue;
    for (int x = 0; x < kCols; x++) {
      ConsoleCell c = grid[y][x];
      if (c.ch == drawn[y][x].ch && c.attr == drawn[y][x].attr) continue;
      if (!SameLook(c, drawn[y][x])) {
        if (!saved) {
          // The console paints the shown page in screen coordinates, whatever the GUI has set.
          saved = true;
          page = GraphicsActivePage();
          getviewsettings(&view);
          cx = getx(), cy = gety();
          setactivepage(0);
          setviewport(0, 0, getmaxx(), getmaxy(), 1);
        }
        PaintCell(*font, x, y, c);
      }
      drawn[y][x] = c;
    }
  }
  if (saved) {
    setactivepage(page);
    setviewport(view.left, view.top, view.right, view.bottom, view.clip);
    moveto(cx, cy);
  }
}

void GraphicsClearArea(int left, int top, int right, int bottom) {
  setviewport(left, top, right, bottom, 1);
  clearviewport();
  // The cells wholly inside lose their text too, in the console and in what is drawn.
  int c0 = (left + kCellW - 1) / kCellW, c1 = (right + 1) / kCellW - 1;
  int r0 = (top + kCellH - 1) / kCellH, r1 = (bottom + 1) / kCellH - 1;
  if (c0 < 0) c0 = 0;
  if (r0 < 0) r0 = 0;
  if (c1 >= kCols) c1 = kCols - 1;
  if (r1 >= kRows) r1 = kRows - 1;
  if (c0 > c1 || r0 > r1) return;
  if (GuiModeOn && r1 < ConsoleRows()) {
    ConsoleCell blanks[kCols];
    for (auto& b : blanks) b = ConsoleCell{' ', 0x07};
    for (int r = r0; r <= r1; r++) puttext(c0 + 1, r + 1, c1 + 1, r + 1, blanks);
  }
  for (int r = r0; r <= r1; r++)
    for (int c = c0; c <= c1; c++) drawn[r][c] = kBlankCell;
}
