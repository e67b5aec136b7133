// Terminal output in both modes and the text bounds of both. Text mode writes through the
// console as DOS's text-mode standard output did ('\n' becomes CR LF). In graphics mode the
// game's text goes to the eight-line strip at the bottom, kept in a ring of line buffers and
// redrawn whole at each scroll, through the console (drawn in 8x16 cells) or drawn in the 8x8
// font. The strip's console cells reach page 0 at the window's next frame (its present draws
// them first): a flood of text costs the cells' updates, and the pixels once a frame.
#include "gui/terminal.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "gui/handlers.h"
#include "gui/links.h"
#include "gui/mouse.h"
#include "gui/panels.h"
#include "gui/textout.h"
#include "db/settings.h"
#include "db/state.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/waitinput.h"
#include "platform/window.h"

int16_t GuiActive = 1, GraphicsOn, GuiModeOn, WinModeOn, OldGuiMode, MapOn, ListOn;
int16_t OutTextOn, ZVAnsiOn, EGAModeOn;
int16_t CmdsType, CommandLineOff;
int CrtStart = 1, CrtLast = 80, CrtMid = 41, CrtMin = 1, CrtMax = 25;
int WinStart = 1, WinLast = 80, WinMin = 1, WinMax = 23, MaxCol = 5, ColWidth = 15;
int MaxX = 639, MaxY = 479;
int WinLeft = 128, WinRight = 639 - 128, WinTop = 14, WinBottom = 303;
int CrtIncr = 16, CrtLines = 8, CrtLeft = 15, CrtRight, CrtBottom, CrtTop;
int CrtIndex, CrtPos;
char* CrtArea[8];
char LastPutChar;
int StoreX, StoreY;

const char kInWindowNotice[] =
    "Zorvane Helper is in its graphics window (keys typed here still reach it).";

namespace {
char crt_store[8][CrtSize];
void DropTerminalClick(int, bool, int, int) {}

bool DrawnPath() {
  return GuiModeOn && OutTextOn && !ZVAnsiOn;
}

// On the console path the current line holds what the strip's bottom row shows, so that the
// redraw after a scroll shows it again: text written elsewhere (the window area's listings, the
// menus in the strip) is not part of it, and a character written over one already shown (the
// number being typed, the search level, a carriage return and new text) takes its place.
// col_start[c] is where the character shown in column c of the line lies in the buffer (after any
// escape sequence before it); CrtCol columns are stored. An escape sequence written before the
// line's end cuts the line there. A move to the right stores no gap.
int col_start[80];
int CrtCol;

void StoreShown(int col, char c, bool shown) {
  if (col < CrtCol && shown) {
    CrtArea[CrtIndex][col_start[col]] = c;
    return;
  }
  if (col < CrtCol) {
    CrtPos = col_start[col];
    CrtCol = col;
  }
  if (CrtPos >= CrtSize - 1) return;
  if (shown && CrtCol < 80) col_start[CrtCol++] = CrtPos;
  CrtArea[CrtIndex][CrtPos++] = c;
  CrtArea[CrtIndex][CrtPos] = 0;
}

// The stream reader erases instead of writing a cursor or erase sequence's final letter, which
// leaves the sequence unfinished at the line's end: it goes, from its ESC. A finished sequence
// before it (a colour) stays, so the redraw shows the text after it in that colour. A sequence
// runs from its ESC to a letter other than '[', as the stream reader reads it.
void CutHangingSequence() {
  const char* line = CrtArea[CrtIndex];
  int open = -1;
  for (int k = CrtCol > 0 ? col_start[CrtCol - 1] + 1 : 0; k < CrtPos; k++) {
    if (open < 0 && line[k] == 27)
      open = k;
    else if (open >= 0 && line[k] >= 'A' && line[k] != '[')
      open = -1;
  }
  if (open >= 0) CrtPos = open;
}

// The cursor is on the row being written, where the current line is shown.
bool OnBottomRow() {
  return wherey() == CrtMax;
}

void FullViewport() {
  setviewport(0, 0, MaxX, MaxY, 1);
}

// The speed setting's pause: the line just ended is shown now, the window's clicks and its
// close are taken meanwhile, and an abandon ends it. A close leaves graphics mode at once.
void ScrollPause(int64_t ms) {
  WindowPresent();  // draws the console's cells first
  const int64_t end = ClockMs() + ms;
  while (GuiModeOn && WaitAbandon() == Abandon::None) {
    const int64_t left = end - ClockMs();
    if (left <= 0) return;
    WaitInput(static_cast<int>(left < 100 ? left : 100));
  }
}
}  // namespace

void StdoutWrite(const char* text, size_t len) {
  // DOS text-mode streams turned each '\n' into CR LF.
  size_t start = 0;
  for (size_t k = 0; k < len; k++) {
    if (text[k] == '\n') {
      ConsoleWrite(text + start, k - start);
      ConsoleWrite("\r\n", 2);
      start = k + 1;
    }
  }
  ConsoleWrite(text + start, len - start);
}

void StdoutPutc(char c) {
  if (c == '\n')
    ConsoleWrite("\r\n", 2);
  else
    ConsoleWrite(&c, 1);
}

static void SetTextBounds() {
  CrtStart = 1, CrtLast = 80, CrtMid = 41, CrtMin = 1, CrtMax = 25;
  WinStart = 1, WinLast = 80, WinMin = 1, WinMax = 23, MaxCol = 5, ColWidth = 15;
}

static void SetGraphicsBounds() {
  CrtStart = 3, CrtLast = 78, CrtMid = 41, CrtMin = 22, CrtMax = 29;
  WinStart = 18, WinLast = 64, WinMin = 2, WinMax = 19, MaxCol = 3, ColWidth = 15;
}

void TextMode() {
  if (GuiModeOn) {
    mHide();
    restorecrtmode();
    if (GraphicsWindowClose) GraphicsWindowClose();
    ConsoleHostNotice(nullptr);
    ConsoleSetMouseHandler(nullptr);
  }
  // Setting the video mode clears the screen; already in text mode, the screen is kept, so that
  // a scroll key or a function key does not wipe what the player is reading.
  if (GuiModeOn || ConsoleRows() != 25) textmode(3);
  SetTextBounds();
  OldGuiMode = GuiModeOn;
  GuiModeOn = WinModeOn = MapOn = ListOn = 0;
}

void GraphicsMode() {
  if (!GuiActive || GuiModeOn) return;
  if (!GraphicsOn && !GraphicsInit()) return;
  // Without a window the text screen is kept as it is: the player reads why, once.
  std::string why;
  if (!GraphicsWindowOpen(&why)) {
    if (wherex() > 1) StdoutPutc('\n');
    StdoutWrite(why.data(), why.size());
    StdoutPutc('\n');
    GuiActive = 0;
    return;
  }
  textmode(64);
  setgraphmode(GraphMode);
  setbkcolor(0);
  FullViewport();
  clearviewport();
  GraphicsConsoleForget();
  SetGuiPalette();
  settextstyle(SMALL_FONT, HORIZ_DIR, USER_CHAR_SIZE);
  setusercharsize(1, 1, 1, 1);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  settextjustify(CENTER_TEXT, CENTER_TEXT);
  settextjustify(LEFT_TEXT, TOP_TEXT);
  SetGraphicsBounds();
  gotoxy(CrtStart, CrtMax);
  OldGuiMode = GuiModeOn;
  GuiModeOn = 1;
  WinModeOn = 1;
  CmdsType = 0;
  // The terminal would show the 30-row grid behind the strip; the player looks at the window.
  ConsoleHostNotice(kInWindowNotice);
  // A click on the terminal's notice is in text cells, not on the panels: it is dropped.
  ConsoleSetMouseHandler(DropTerminalClick);
  RefreshGui();
  if (GuiGraphicsMap) GuiGraphicsMap(CurrSector, 0);
  CrtScroll();
  mShow();
}

void RestoreMode() {
  if (OldGuiMode == GuiModeOn) return;
  if (OldGuiMode == 1)
    GraphicsMode();
  else
    TextMode();
}

void PutChar(char c) {
  int x = wherex();
  if (x > CrtLast) return;
  if (x < CrtStart) gotoxy(CrtStart, wherey());
  if (wherey() > CrtMax) gotoxy(wherex(), CrtMax);
  // The drawn path writes the strip's bottom line only; text placed elsewhere (a listing in the
  // window area, a menu in the strip) goes to its cells through the console.
  if (GuiModeOn && (!DrawnPath() || !OnBottomRow())) {
    const int col = wherex() - CrtStart, row = wherey();
    const bool bottom = OnBottomRow();
    StdoutPutc(c);
    // The strip's text reaches the page at the next frame; elsewhere (a listing in the window
    // area) at once, so that what is drawn over it later (the map) stays on top.
    if (row < CrtMin) GraphicsConsoleDraw();
    if (c != '\r') LastPutChar = c;
    const bool shown = wherex() - CrtStart == col + 1 && wherey() == row;
    if (CrtArea[0] && c != '\r' && bottom) StoreShown(col, c, shown);
    return;
  }
  if (!DrawnPath()) {
    StdoutPutc(c);
  } else if (static_cast<unsigned char>(c) >= 32 && static_cast<unsigned char>(c) <= 127) {
    settextjustify(LEFT_TEXT, TOP_TEXT);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 0);
    setcolor(LIGHTGRAY);
    setviewport(CrtLeft, CrtBottom - CrtIncr, CrtRight, CrtBottom, 1);
    const char one[2] = {c, 0};
    outtextxy(8 * CrtPos + 1, 2, one);
  }
  if (c != '\r') LastPutChar = c;
  if (CrtArea[0] && c != '\r' && CrtPos < CrtSize - 1) CrtArea[CrtIndex][CrtPos++] = c;
  // The cursor keeps pace with the drawn column, so that an erase from the cursor (a prompt's
  // input, the command line) starts where the drawn text ends; it stays inside the strip, as a
  // drawn line longer than the strip is kept and clipped, not dropped.
  if (DrawnPath() && c != '\r') gotoxy(std::min(CrtStart + CrtPos, CrtLast), CrtMax);
}

void CrtScroll() {
  if (LastPutChar == '\n') return;
  LastPutChar = '\n';
  if (!GuiModeOn) {
    StdoutPutc('\n');
    return;
  }
  // The pointer would be drawn over by the redraw: park it above the strip.
  if (mPos()->row > CrtTop) mMove(StoreX, StoreY);
  if (CmdsType != 0) CmdsButtonsOff(nullptr);  // the menu scrolls out of the strip
  CmdsType = 0;
  FullViewport();
  if (CrtSpeed > 0) {
    ScrollPause(int64_t(CrtSpeed) * 25);
    if (!GuiModeOn) {  // the window went during the pause: the line ends on the text screen
      StdoutPutc('\n');
      return;
    }
  }
  if (CrtPos != 0) {
    CrtArea[CrtIndex][CrtPos] = 0;
    CrtPos = CrtCol = 0;
    CrtIndex = (CrtIndex + 1) % 8;
    CrtArea[CrtIndex][0] = 0;
    const bool drawn = DrawnPath();
    if (drawn) {
      settextjustify(LEFT_TEXT, TOP_TEXT);
      settextstyle(DEFAULT_FONT, HORIZ_DIR, 0);
      setcolor(LIGHTGRAY);
    }
    for (int i = 0; i < 8; i++) {
      const int top = CrtTop + CrtIncr * i;
      GraphicsClearArea(CrtLeft, top, CrtRight, top + CrtIncr - 1);
      CrtIndex = (CrtIndex + 1) % 8;
      if (drawn) {
        outtextxy(1, 2, CrtArea[CrtIndex]);
        continue;
      }
      gotoxy(CrtStart, CrtMin + i);
      if (ZVAnsiOn)
        ConsolePuts("\x1b[1m");
      else if (AnsiOn)
        ConsolePuts("\x1b[0m");
      // The strip clips what is longer than its width: the console would wrap it.
      for (const char* p = CrtArea[CrtIndex]; *p && wherex() <= CrtLast; p++) StdoutPutc(*p);
    }
  }
  FullViewport();
  gotoxy(CrtStart, CrtMax);
}

// A line end in the window area moves down a row there; in the strip it scrolls the strip.
static void NewLine() {
  if (wherey() < CrtMin)
    StdoutPutc('\n');
  else
    CrtScroll();
}

void Puts(const char* text) {
  if (!GuiModeOn) {
    StdoutWrite(text, strlen(text));
    StdoutPutc('\n');
    return;
  }
  for (const char* p = text;; p++) {
    if (*p == 0) {
      NewLine();
      return;
    }
    if (*p == '\n')
      NewLine();
    else
      PutChar(*p);
  }
}

void Printf(const char* text) {
  if (!GuiModeOn) {
    StdoutWrite(text, strlen(text));
    return;
  }
  for (const char* p = text; *p; p++) {
    if (*p == '\n')
      NewLine();
    else
      PutChar(*p);
  }
}

void Printff(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof text, format, args);
  va_end(args);
  Printf(text);
}

void CrtClear() {
  if (GraphicsOn) GraphicsClearArea(CrtLeft, CrtTop, CrtRight, CrtBottom);
  for (int i = 0; i < 8; i++) {
    CrtArea[i] = crt_store[i];
    CrtArea[i][0] = 0;
  }
  CrtIndex = 0;
  CrtPos = CrtCol = 0;
}

// The terminal strip in graphics mode (with any command buttons on it), the screen in text mode.
static void ClearTerminal() {
  if (GuiModeOn) {
    mHide();
    if (CmdsType != 0) CmdsButtonsOff(nullptr);
    CmdsType = 0;
    CrtClear();
    mShow();
  } else {
    clrscr();
  }
}

void ClearCrt() {
  ClearTerminal();
  LastPutChar = 0;
  gotoxy(CrtStart, CrtMax);
}

void ClearCrt2() {
  mHide();
  CrtClear();
  mShow();
}

static void ClearWindowArea() {
  GraphicsClearArea(WinLeft, WinTop, WinRight, WinBottom);
}

void ClearWin() {
  if (GuiModeOn) {
    mHide();
    ClearWindowArea();
    mShow();
  } else {
    clrscr();
  }
  MapOn = ListOn = 0;
}

void ClearScreen() {
  if (GuiModeOn) {
    mHide();
    if (CmdsType != 0) CmdsButtonsOff(nullptr);
    CmdsType = 0;
    CrtClear();
    ClearWindowArea();
    mShow();
  } else {
    clrscr();
  }
  MapOn = ListOn = 0;
}

void EraseEol() {
  if (!GuiModeOn) {
    clreol();
    return;
  }
  int x = wherex();
  const int col = x < CrtStart ? 0 : x - CrtStart;
  if (CrtArea[0] && !DrawnPath() && OnBottomRow()) {
    // Cut at the cursor's column, and before an escape sequence left hanging at the line's end.
    if (col < CrtCol) {
      CrtPos = col_start[col];
      CrtCol = col;
    } else {
      CutHangingSequence();
    }
    CrtArea[CrtIndex][CrtPos] = 0;
  } else if (CrtArea[0] && DrawnPath() && OnBottomRow()) {
    // Drawn glyphs are pixels the console's blanks below would not repaint: they go here, with
    // the line's characters from the cursor on.
    if (col < CrtPos) CrtPos = col;
    CrtArea[CrtIndex][CrtPos] = 0;
    const int top = CrtBottom - CrtIncr;
    GraphicsClearArea(CrtLeft + 8 * col + 1, top, CrtRight, top + CrtIncr - 1);
    FullViewport();
  }
  // The stream reader ends a cursor or erase sequence here instead of on the console, which is
  // left inside it and would take the blanks as part of it: a control byte ends it.
  ConsolePutc('\0');
  while (wherex() < WinLast) ConsolePutc(' ');
  gotoxy(x, wherey());
  GraphicsConsoleDraw();
}

void ErrorExit(const char* text) {
  StdoutWrite(text, strlen(text));
  StdoutPutc('\n');
  StdoutWrite("Press any key to return.\n", 25);
  getch();
}

void TerminalReset() {
  GraphicsReset();
  GraphicsConsoleForget();
  GraphicsWindowOpen = NoGraphicsWindow;
  GraphicsWindowClose = nullptr;
  GuiGraphicsMap = nullptr;
  ConsoleSetMouseHandler(nullptr);
  GuiSetProductIndex = nullptr;
  GuiLostCount = nullptr;
  GuiLinksReset();
  GraphMode = 0;
  pal = palettetype{};
  WinArea = nullptr;
  WinSize = 0;
  MaxX = 639, MaxY = 479;
  GuiActive = 1;
  GraphicsOn = GuiModeOn = WinModeOn = OldGuiMode = MapOn = ListOn = 0;
  OutTextOn = ZVAnsiOn = EGAModeOn = 0;
  CmdsType = CommandLineOff = 0;
  SetTextBounds();
  CrtRight = MaxX - 16;
  WinLeft = 128, WinRight = MaxX - 128, WinTop = 14, WinBottom = 303;
  WinWidth = WinRight - WinLeft + 1, WinHeight = WinBottom - WinTop + 1;
  CrtIncr = 16, CrtLines = 8, CrtLeft = 15;
  CrtBottom = MaxY - CrtIncr + 1;
  CrtTop = CrtBottom - CrtIncr * CrtLines;
  for (auto& a : CrtArea) a = nullptr;
  CrtIndex = CrtPos = CrtCol = 0;
  LastPutChar = 0;
  StoreX = StoreY = 0;
}
