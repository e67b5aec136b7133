// What the console's own files share: the cell grid the interpreter writes and the renderer
// reads, and the entry points the tests use to feed terminal input and read rendered output.
//
// Invariants: 0 <= x < kConsoleCols and 0 <= y < rows at all times (0-based inside; the DOS calls
// convert). A row whose dirty flag is clear has not changed since the renderer last drew it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/console.h"

constexpr int kConsoleCols = 80;
constexpr int kConsoleMaxRows = 30;

struct ConsoleGrid {
  ConsoleCell cell[kConsoleMaxRows][kConsoleCols];
  bool dirty[kConsoleMaxRows];
  int rows;              // 25, or 30 after textmode(64)
  int mode;              // the text mode last set
  int x, y;              // cursor, 0-based
  int saved_x, saved_y;  // ESC[s
  uint8_t attr;          // current attribute
  bool reversed;         // SGR 7 in effect (so a second 7 does not swap back)
  int scrolled;          // whole-grid scrolls since the renderer last drew (capped at rows)
  bool bell;             // a BEL waits to be passed to the host
};
extern ConsoleGrid console_grid;

// console_grid.cpp
void ConsoleGridReset();
void ConsoleGridPutRun(const uint8_t* text, size_t len);  // glyphs at the cursor, wrapping
void ConsoleGridPutGlyph(uint8_t glyph);                   // one, as the game's stream sends
void ConsoleGridLineFeed();                               // down one row, scrolling at the bottom
void ConsoleGridErase(int y, int x0, int x1);             // cells [x0, x1) of row y, current attr
void ConsoleGridTouchAll();

// ansisys.cpp
void ConsoleParserReset();

// console_lastwords.cpp
extern bool console_last_words_on;
void ConsoleLastWordsByte(uint8_t c);
void ConsoleLastWordsHandOver();  // writes what is kept to standard error and stops keeping

// console_keys.cpp
void ConsoleKeysReset();
void ConsoleDeliverMouse(int button, bool pressed, int col, int row);  // 1-based cells

// Terminal input as if read from the host at now_ms: keys go to the key queue, clicks to the
// mouse handler. ConsoleInputTick delivers a lone ESC whose time has come.
void ConsoleFeedInput(const char* data, size_t len, int64_t now_ms);
void ConsoleInputTick(int64_t now_ms);
int ConsolePendingEscMsAt(int64_t now_ms);

// console_term.cpp: the host terminal backend.
bool ConsoleTerminalActive();  // open, not suspended, its input not gone
void ConsoleTerminalPoll();    // kbhit's cheap check: reads keys and flushes when they are due
// Writes to standard error without ever blocking for long: a terminal or pipe that does not
// take the text within a moment loses the rest.
void ConsoleWriteStandardError(const char* data, size_t len);

// console_render.cpp: brings a host screen of the given size up to date with the grid.
// After ConsoleRenderReset the host is assumed unknown and the next render clears and draws all.
void ConsoleRenderReset(int host_cols, int host_rows);
void ConsoleRender(std::string* out);  // appends the escape sequences to *out
// The grid row (0-based) the host's first row showed at the last render: 0 unless the host has
// fewer rows than the grid.
int ConsoleRenderViewTop();
