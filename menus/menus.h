// Text-mode menus and option screens.
#pragma once

void DisplayMenu();
void MarkAvoided();
void Unaccessable();
void MarkSafe();
void SpecializedPrompt(int Sector);
void EditNotes(char* Notes, const char* Title, int Lines);
void RunTimeOptions();
int CmdsFind(int x, int y);
