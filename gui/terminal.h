// The terminal: all screen output of the helper, in text mode or (later) on the graphics
// terminal, and the text bounds the rest of the program positions its output with.
#pragma once
#include <cstdint>

extern int16_t GuiActive, GraphicsOn, GuiModeOn, WinModeOn, OldGuiMode, MapOn, ListOn;
extern int16_t OutTextOn, ZVAnsiOn, EGAModeOn;
extern int16_t CmdsType, CommandLineOff;
extern int CrtStart, CrtLast, CrtMid, CrtMin, CrtMax;
extern int WinStart, WinLast, WinMin, WinMax, MaxCol, ColWidth;
extern int MaxX, MaxY;
extern int WinLeft, WinRight, WinTop, WinBottom;  // the window area in pixels
extern int CrtIncr, CrtLines, CrtLeft, CrtRight, CrtBottom, CrtTop;
extern int CrtIndex, CrtPos;
extern char* CrtArea[8];
constexpr int CrtSize = 1000;
extern char LastPutChar;
extern int StoreX, StoreY;

int GraphicsInit();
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

void TerminalReset();
