// Test-only stand-in for the console's test backend until platform/console.cpp is merged: a
// plain 80x25 grid with the cursor moves, clears and wrap the helper's output uses, and the key
// queue with the exhausted hook. Drop this file once the console lands.
#include <cstring>
#include <deque>
#include <string>

#include "platform/console.h"

namespace {
// Keeps a screen in memory and a queue of keys, so that tests can run the helper without a
// terminal. Written bytes go through Put, which places characters in the grid or collects an
// escape sequence for Sequence to carry out; both share the cursor with gotoxy and the clear
// calls. Keys pushed by a test come back from getch in order, and kbhit asks the exhausted hook
// when none are left. The mouse calls ignore events and report no clicks.
constexpr int kCols = 80;
int rows = 25;
// Has room for the 30 rows textmode can select; indices start at 0, while the cursor and the
// callers' coordinates start at 1.
ConsoleCell grid[30][kCols];
int cx = 1, cy = 1, attr = 7, saved_x = 1, saved_y = 1;
std::deque<int> keys;
bool (*exhausted)() = nullptr;
std::string esc;
bool in_esc = false;

void Clear(int from_row, int to_row) {
  for (int y = from_row; y <= to_row; y++)
    for (int x = 0; x < kCols; x++) grid[y - 1][x] = {' ', static_cast<uint8_t>(attr)};
}
void Scroll() {
  memmove(grid[0], grid[1], sizeof(ConsoleCell) * kCols * (rows - 1));
  for (int x = 0; x < kCols; x++) grid[rows - 1][x] = {' ', static_cast<uint8_t>(attr)};
}
// The column is kept; on the bottom row the text moves up and the cursor stays.
void LineFeed() {
  if (cy == rows)
    Scroll();
  else
    cy++;
}
// Reads up to four numbers from esc: "5;10" with H gives row 5, column 10, and a missing or zero
// number counts as 1. Finals without a case, such as m for colours, leave the cells and attr as
// they are.
void Sequence(char final) {
  int n[4] = {0, 0, 0, 0}, k = 0;
  for (char c : esc) {
    if (c >= '0' && c <= '9') n[k] = n[k] * 10 + (c - '0');
    if (c == ';' && k < 3) k++;
  }
  switch (final) {
    case 'H': case 'f': cy = n[0] ? n[0] : 1; cx = n[1] ? n[1] : 1; break;
    case 'A': cy -= n[0] ? n[0] : 1; break;
    case 'B': cy += n[0] ? n[0] : 1; break;
    case 'C': cx += n[0] ? n[0] : 1; break;
    case 'D': cx -= n[0] ? n[0] : 1; break;
    case 'J': Clear(1, rows); cx = cy = 1; break;
    case 'K': for (int x = cx; x <= kCols; x++) grid[cy - 1][x - 1] = {' ', 7}; break;
    case 's': saved_x = cx; saved_y = cy; break;
    case 'u': cx = saved_x; cy = saved_y; break;
  }
  // Relative moves can run past an edge, and cells are indexed from the cursor without a further
  // check.
  if (cx < 1) cx = 1;
  if (cx > kCols) cx = kCols;
  if (cy < 1) cy = 1;
  if (cy > rows) cy = rows;
}
void Put(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  // The state outlives the call, so a sequence may be split over several writes.
  if (in_esc) {
    if (u == '[' && esc.empty()) return;
    if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')) {
      Sequence(static_cast<char>(u));
      in_esc = false;
    } else if (esc.size() < 32) {
      esc += static_cast<char>(u);
    }
    return;
  }
  switch (u) {
    case 27: in_esc = true; esc.clear(); return;
    case '\r': cx = 1; return;
    case '\n': LineFeed(); return;
    case '\b': if (cx > 1) cx--; return;
    case 7: return;
  }
  // The wrap waits for the next printable character: the 80th leaves cx at 81, so a carriage
  // return and line feed after a full row move down one row, not two.
  if (cx > kCols) {
    cx = 1;
    LineFeed();
  }
  grid[cy - 1][cx - 1] = {u, static_cast<uint8_t>(attr)};
  cx++;
}
}  // namespace

int kbhit() {
  // A true answer from the hook becomes an Esc, which is how an abandoned wait ends. The hook may
  // instead push keys itself and return false; the queue is checked again afterwards, so they are
  // seen at once.
  if (keys.empty() && exhausted && exhausted()) keys.push_back(27);
  return !keys.empty();
}
int getch() {
  // An empty queue yields Esc instead of blocking, since nothing else could supply a key during
  // the call.
  if (keys.empty()) return 27;
  int k = keys.front();
  keys.pop_front();
  return k;
}
void gotoxy(int x, int y) {
  cx = x < 1 ? 1 : x > kCols ? kCols : x;
  cy = y < 1 ? 1 : y > rows ? rows : y;
}
int wherex() { return cx; }
int wherey() { return cy; }
void clrscr() {
  Clear(1, rows);
  cx = cy = 1;
}
void clreol() {
  for (int x = cx; x <= kCols; x++) grid[cy - 1][x - 1] = {' ', static_cast<uint8_t>(attr)};
}
void textmode(int mode) { rows = mode == 64 ? 30 : 25; }
void textattr(int a) { attr = a; }
void textbackground(int) {}
// Cells are copied row by row with both corners included, so dest needs width times height cells;
// puttext reads the same layout.
int gettext(int left, int top, int right, int bottom, ConsoleCell* dest) {
  for (int y = top; y <= bottom; y++)
    for (int x = left; x <= right; x++) *dest++ = grid[y - 1][x - 1];
  return 1;
}
int puttext(int left, int top, int right, int bottom, const ConsoleCell* src) {
  for (int y = top; y <= bottom; y++)
    for (int x = left; x <= right; x++) grid[y - 1][x - 1] = *src++;
  return 1;
}
void ConsoleWrite(const char* data, size_t len) {
  for (size_t i = 0; i < len; i++) Put(data[i]);
}
void ConsolePutc(char c) { Put(c); }
void ConsolePuts(const char* text) { ConsoleWrite(text, strlen(text)); }
bool ConsoleOpenTerminal(std::string* error) {
  if (error) *error = "no terminal in tests";
  return false;
}
void ConsoleOpenTest() {
  rows = 25;
  attr = 7;
  // All 30 rows are cleared, though 25 are in use, so a later switch to 30 rows shows no old text.
  // The exhausted hook is left installed.
  Clear(1, 30);
  cx = cy = 1;
  keys.clear();
  in_esc = false;
}
void ConsoleClose() {}
void ConsoleSuspend() {}
void ConsoleResume() {}
void ConsoleFlush() {}
int ConsoleInputFd() { return -1; }
void ConsoleReadInput() {}
int ConsolePendingEscMs() { return -1; }
void ConsolePushKey(int key) { keys.push_back(key); }
void ConsolePushExtended(int scan) {
  // Two entries, as getch delivers an extended key: first 0, then the scan code.
  keys.push_back(0);
  keys.push_back(scan);
}
void ConsolePushKeys(const std::string& k) {
  // Without the cast, bytes above 127 could turn into negative keys where char is signed.
  for (char c : k) keys.push_back(static_cast<unsigned char>(c));
}
size_t ConsoleKeysQueued() { return keys.size(); }
void ConsoleSetExhaustedHook(bool (*hook)()) { exhausted = hook; }
ConsoleCell ConsoleCellAt(int x, int y) { return grid[y - 1][x - 1]; }
// Trailing blanks are dropped, so a row has 80 characters only when its last column is filled.
std::string ConsoleRowText(int y) {
  std::string s;
  for (int x = 0; x < kCols; x++) s += static_cast<char>(grid[y - 1][x].ch);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}
int ConsoleRows() { return rows; }
int ConsoleAttr() { return attr; }
void ConsoleSetMouseHandler(void (*)(int, bool, int, int)) {}
void ConsoleMouseReporting(bool) {}

// The pointing device, with no clicks ever (the automation tests use the keyboard).
#include "platform/mousedev.h"
namespace {
bool mouse_present = false;
int mouse_shown = 0;
}  // namespace
void MouseDevReset() { mouse_shown = 0; }
bool MouseDevPresent() { return mouse_present; }
void MouseDevSetPresent(bool present) { mouse_present = present; }
void MouseDevEvent(int, bool, int, int) {}
int MouseDevHeld() { return 0; }
int MouseDevReleased(int, int* x, int* y) {
  *x = *y = 0;
  return 0;
}
void MouseDevPos(int* x, int* y) { *x = *y = 0; }
void MouseDevMove(int, int) {}
void MouseDevShow() { mouse_shown++; }
void MouseDevHide() { mouse_shown--; }
int MouseDevShown() { return mouse_shown; }
void MouseDevRange(int, int, int, int) {}
