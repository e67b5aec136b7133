// Draws the grid onto the host terminal, in its top-left corner, the way tmux draws a pane: a
// shadow copy holds what the host shows, and a render emits only the cells that differ from it,
// plus the cursor. Whole-grid scrolls since the last render are replayed on the host with a
// scroll region, so streaming text moves rows instead of redrawing them.
//
// A host with fewer rows than the grid (80x24 for the 25-row screen) shows a view of it that
// follows the cursor, as tmux shows a window larger than its client: the view moves only as far
// as it must to hold the cursor, so text streaming on the bottom row shows the bottom rows and a
// menu drawn from the top with the cursor there shows the top rows. A moved view is redrawn
// against the shadow, row by row.
//
// Invariant: for each host row r not marked unknown, shadow[r] is exactly what the host shows
// there; it stands for grid row top + r. The host cursor position and colours are tracked, or -1
// when not known.
//
// A host narrower than 80 columns or lower than 24 rows would hide the prompt or the status line
// without a word, so it shows what size is needed instead, until a resize makes it large enough.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "platform/console_internal.h"
#include "platform/cp437.h"

namespace {
ConsoleGrid& g = console_grid;
constexpr int kNeedRows = 24;  // one row fewer than the grid: the view follows the cursor

struct Host {
  ConsoleCell shadow[kConsoleMaxRows][kConsoleCols];
  bool unknown[kConsoleMaxRows];
  bool full;                // clear the host and draw everything
  int cols, rows;           // host terminal size
  int drawn_rows;           // grid rows at the last render
  int top;                  // grid row shown on the host's first row
  int cx, cy;               // host cursor, -1 when unknown
  int attr;                 // host colours as a PC attribute, -1 when unknown
  int cursor_x, cursor_y;   // where the grid cursor was last placed
  bool notice;              // the host shows a notice, not the grid
  std::string notice_text;  // which one
} h = {{}, {}, true, 80, 25, 25, 0, -1, -1, -1, -1, -1, false, {}};

// Shown instead of the grid while set (the program is drawing elsewhere, in its window).
std::string host_notice;

// PC colour bits -> ANSI colour number (the same swap of bits 0 and 2 both ways).
constexpr int kPcToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

struct Sgr {
  char s[16];
  uint8_t len;
};

constexpr Sgr MakeSgr(int attr) {
  Sgr r{};
  const int fg = kPcToAnsi[attr & 7], bg = kPcToAnsi[(attr >> 4) & 7];
  const char head[] = "\x1b[0;";
  for (int i = 0; i < 4; ++i) r.s[r.len++] = head[i];
  r.s[r.len++] = (attr & 8) ? '9' : '3';  // bright foreground as 90-97
  r.s[r.len++] = static_cast<char>('0' + fg);
  r.s[r.len++] = ';';
  r.s[r.len++] = '4';
  r.s[r.len++] = static_cast<char>('0' + bg);
  if (attr & 0x80) {
    r.s[r.len++] = ';';
    r.s[r.len++] = '5';
  }
  r.s[r.len++] = 'm';
  return r;
}

constexpr std::array<Sgr, 256> MakeSgrTable() {
  std::array<Sgr, 256> t{};
  for (int a = 0; a < 256; ++a) t[a] = MakeSgr(a);
  return t;
}
constexpr std::array<Sgr, 256> kSgr = MakeSgrTable();

void AppendInt(std::string* out, int v) {
  char buf[12];
  int n = 0;
  do buf[n++] = static_cast<char>('0' + v % 10);
  while ((v /= 10) > 0);
  while (n > 0) out->push_back(buf[--n]);
}

void MoveTo(std::string* out, int x, int y) {
  out->append("\x1b[");
  AppendInt(out, y + 1);
  out->push_back(';');
  AppendInt(out, x + 1);
  out->push_back('H');
  h.cx = x;
  h.cy = y;
}

void SetAttr(std::string* out, uint8_t attr) {
  if (h.attr == attr) return;
  out->append(kSgr[attr].s, kSgr[attr].len);
  h.attr = attr;
}

void PutCell(std::string* out, ConsoleCell c) {
  SetAttr(out, c.attr);
  const Cp437Utf8Seq& u = Cp437Utf8(c.ch);
  out->append(u.bytes, u.len);
  if (++h.cx >= h.cols) h.cx = -1;  // the host's own wrap rules differ: place it anew
}

// Cells the host already shows right of its cursor are rewritten rather than jumped over when
// that is shorter than a cursor move.
bool BridgeGap(std::string* out, int x, int y) {
  if (h.cy != y || h.cx < 0 || x <= h.cx || x - h.cx > 4) return false;
  for (int i = h.cx; i < x; ++i)
    if (h.shadow[y][i].attr != h.attr || h.unknown[y]) return false;
  for (int i = h.cx; i < x;) PutCell(out, h.shadow[y][i++]);
  return true;
}

// Host row y shows grid row top + y.
void DrawRow(std::string* out, int y, int cols) {
  for (int x = 0; x < cols; ++x) {
    const ConsoleCell c = g.cell[h.top + y][x];
    ConsoleCell& s = h.shadow[y][x];
    if (!h.unknown[y] && s.ch == c.ch && s.attr == c.attr) continue;
    if ((h.cx != x || h.cy != y) && !BridgeGap(out, x, y)) MoveTo(out, x, y);
    PutCell(out, c);
    s = c;
  }
  h.unknown[y] = false;
}

void ClearHost(std::string* out) {
  out->append("\x1b[0m\x1b[H\x1b[2J");
  h.attr = -1;
  h.cx = h.cy = 0;
  std::fill(h.unknown, h.unknown + kConsoleMaxRows, true);
  h.full = false;
  h.drawn_rows = g.rows;
  h.cursor_x = h.cursor_y = -1;
}

// The grid scrolled n times: scroll the visible rows on the host too and shift the shadow.
void ScrollHost(std::string* out, int n, int visible) {
  if (n >= visible) {
    std::fill(h.unknown, h.unknown + visible, true);
    return;
  }
  out->append("\x1b[0m\x1b[1;");  // default colours, so the new lines carry none of ours
  AppendInt(out, visible);
  out->append("r\x1b[");
  AppendInt(out, visible);
  out->append(";1H");
  out->append(static_cast<size_t>(n), '\n');
  out->append("\x1b[r");
  h.attr = -1;
  h.cx = h.cy = -1;
  for (int y = 0; y + n < visible; ++y) {
    std::memcpy(h.shadow[y], h.shadow[y + n], sizeof h.shadow[y]);
    h.unknown[y] = h.unknown[y + n];
  }
  std::fill(h.unknown + visible - n, h.unknown + visible, true);
}

// The notice, word-wrapped to the host's width and clipped to its height, on a cleared host.
void DrawNotice(std::string* out, const std::string& notice) {
  const char* text = notice.c_str();
  out->append("\x1b[0m\x1b[H\x1b[2J");
  const char* p = text;
  for (int row = 1; *p && row <= h.rows; ++row) {
    size_t n = strlen(p);
    if (n > static_cast<size_t>(h.cols)) {
      n = static_cast<size_t>(h.cols);
      while (n > 0 && p[n] != ' ') --n;
      if (n == 0) n = static_cast<size_t>(h.cols);  // a word wider than the host is cut
    }
    out->append("\x1b[");
    AppendInt(out, row);
    out->append(";1H");
    out->append(p, n);
    p += n;
    while (*p == ' ') ++p;
  }
  h.notice = true;
  h.notice_text = notice;
  h.full = false;
  h.attr = -1;
  h.cx = h.cy = -1;
}

// The first grid row of a view of `visible` rows that holds the cursor: the current one when it
// does, else moved just far enough.
int ViewTop(int visible) {
  int top = std::clamp(h.top, 0, g.rows - visible);
  if (g.y < top) top = g.y;
  if (g.y >= top + visible) top = g.y - visible + 1;
  return top;
}

void PlaceCursor(std::string* out, bool drew) {
  const int x = std::min(g.x, h.cols - 1), y = std::min(g.y - h.top, h.rows - 1);
  if (!drew && x == h.cursor_x && y == h.cursor_y) return;
  if (h.cx != x || h.cy != y) MoveTo(out, x, y);
  h.cursor_x = x;
  h.cursor_y = y;
}
}  // namespace

void ConsoleRenderReset(int host_cols, int host_rows) {
  h.cols = std::max(1, host_cols);
  h.rows = std::max(1, host_rows);
  h.full = true;
  h.top = 0;  // a new host: the view is placed anew around the cursor
  h.cx = h.cy = -1;
  h.attr = -1;
}

void ConsoleHostNotice(const char* text) {
  host_notice = text ? text : "";
}

void ConsoleRender(std::string* out) {
  std::string too_small;
  const std::string* notice = &host_notice;
  if (h.cols < kConsoleCols || h.rows < kNeedRows) {
    char text[128];
    snprintf(text, sizeof text,
             "Zorvane Helper needs a terminal of at least %dx%d (this one is %dx%d).", kConsoleCols,
             kNeedRows, h.cols, h.rows);
    too_small = text;
    notice = &too_small;
  }
  if (!notice->empty()) {
    if (h.full || !h.notice || h.notice_text != *notice) DrawNotice(out, *notice);
    g.scrolled = 0;
    std::fill(g.dirty, g.dirty + kConsoleMaxRows, false);
    if (g.bell) out->push_back('\a');
    g.bell = false;
    return;
  }
  if (h.notice) {
    h.notice = false;
    h.full = true;
  }
  const size_t start = out->size();
  const int visible = std::min(g.rows, h.rows), cols = std::min(kConsoleCols, h.cols);
  const int top = ViewTop(visible);
  // A moved view compares every row with what the host shows; the scrolls are in that.
  const bool moved = top != h.top;
  h.top = top;
  if (h.full || g.rows != h.drawn_rows)
    ClearHost(out);
  else if (g.scrolled > 0 && !moved)
    ScrollHost(out, g.scrolled, visible);
  g.scrolled = 0;
  for (int y = 0; y < visible; ++y)
    if (moved || g.dirty[top + y] || h.unknown[y]) DrawRow(out, y, cols);
  std::fill(g.dirty, g.dirty + kConsoleMaxRows, false);
  PlaceCursor(out, out->size() != start);
  if (g.bell) out->push_back('\a');
  g.bell = false;
}

int ConsoleRenderViewTop() {
  return h.top;
}
