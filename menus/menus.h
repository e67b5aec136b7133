// Text-mode menus and option screens: the run time options, the sector marks, the command menu
// with the specialised-pairs prompt, and the notes editor.
#pragma once
#include <cstdint>

// --- command menu ---------------------------------------------------------------------------
// CmdsType (which menu the graphics terminal shows) lives with the terminal.
constexpr int MaxCmdsSlots = 20;
extern char CmdsArray[MaxCmdsSlots];    // command letter of each slot drawn in graphics mode
extern const int16_t CmdsTypeLines[5];  // rows per column of menu types 1 to 5
extern int16_t LineNumber;              // next slot while drawing
extern int16_t MenuIndex;               // entries drawn so far; picks the colour

void DisplayMenu();
void MenuItem(int Type, int Advanced, char Command, const char* Text);
// A click at (x, y) on the menu shown in the terminal: sets the command and its sectors, 1.
int CmdsFind(int x, int y);
void SpecializedPrompt(int Sector);

// --- sector marks ---------------------------------------------------------------------------
void Unaccessable();
void MarkAvoided();
void MarkSafe();
void MarkMessage(const char* Text);

// --- run time options -----------------------------------------------------------------------
void RunTimeOptions();
void GetMinPercent();
void HaltAtTurn();
void HaltAtCycle();
void GetDeployFighters();
void GetTradeAlong();
void GetDensityThreshold();
void GetExploreScanning();
void GetAttackFighters();
void GetDeployFighters2();
void GetIssueCommands();

// --- notes ----------------------------------------------------------------------------------
// Edits Lines lines of 81 bytes (80 characters and a zero) at Notes; Lines is 20 or more.
void EditNotes(char* Notes, const char* Title, int Lines);
void PrintPage(int Offset, const char* Notes, int X, int Y);

void MenusReset();
