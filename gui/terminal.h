// The terminal: all screen output of the helper, in text mode or on the graphics terminal, and
// the text bounds the rest of the program positions its output with.
#pragma once
#include <cstdint>
#include <string>

#include "platform/graphics.h"

extern int16_t GuiActive, GraphicsOn, GuiModeOn, WinModeOn, OldGuiMode, MapOn, ListOn;
extern int16_t OutTextOn, ZVAnsiOn, EGAModeOn;
extern int16_t CmdsType, CommandLineOff;
extern int CrtStart, CrtLast, CrtMid, CrtMin, CrtMax;
extern int WinStart, WinLast, WinMin, WinMax, MaxCol, ColWidth;
extern int MaxX, MaxY, GraphMode;
extern palettetype pal;                           // the palette as the driver reported it at start
extern int WinLeft, WinRight, WinTop, WinBottom;  // the window area in pixels
extern int WinWidth, WinHeight;
extern unsigned WinSize;
extern void* WinArea;  // one image of the window area, for composing it off screen
extern int CrtIncr, CrtLines, CrtLeft, CrtRight, CrtBottom, CrtTop;
extern int CrtIndex, CrtPos;
extern char* CrtArea[8];
constexpr int CrtSize = 1000;
extern char LastPutChar;
extern int StoreX, StoreY;

int GraphicsInit();
int Graphinit();
void SetGuiPalette();  // the five colours the GUI changes, by the palette read at start
void TextMode();
void GraphicsMode();
void RestoreMode();
void PutChar(char ch);
void CrtScroll();
void Puts(const char* text);
void Printf(const char* text);
void CrtClear();
void ClearCrt();
void ClearCrt2();
void ClearWin();
void ClearScreen();
void EraseEol();
void ErrorExit(const char* text);

// printf-style formatting into a bounded buffer, then Printf (which itself interprets no '%').
void Printff(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The window that shows the framebuffer. GraphicsMode opens it; without one (no display, or no
// window backend) it says why and the helper stays in text mode. TextMode closes it.
extern bool (*GraphicsWindowOpen)(std::string* why);
extern void (*GraphicsWindowClose)();
bool NoGraphicsWindow(std::string* why);  // the default opener
// What the host terminal shows while graphics mode is showing.
extern const char kInWindowNotice[];

// Draws the console's cells that changed since the last call into page 0, as 8x16 glyphs in
// their attribute's colours. Text output in graphics mode calls it; a window may call it before
// it presents a frame (cheap when nothing changed).
void GraphicsConsoleDraw();
// Clears a rectangle of page 0 (absolute pixels, inclusive) and the console cells wholly inside
// it, so that text written there again is drawn again.
void GraphicsClearArea(int left, int top, int right, int bottom);
// The drawn cells are forgotten: the next draw takes the page as it is (blank where the console
// is blank).
void GraphicsConsoleForget();

void TerminalReset();
