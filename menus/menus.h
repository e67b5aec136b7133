// Text-mode menus and option screens: the run time options, the sector marks, the command menu
// with the specialised-pairs prompt, and the notes editor.
#pragma once
#include <cstdint>

#include "gui/cmdsfind.h"

// --- command menu ---------------------------------------------------------------------------
// CmdsType (which menu the graphics terminal shows) lives with the terminal, the slots and the
// click on them with the mouse.
extern int16_t LineNumber;  // next slot while drawing
extern int16_t MenuIndex;   // entries drawn so far; picks the colour

void DisplayMenu();
void MenuItem(int Type, int Advanced, char Command, const char* Text);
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
