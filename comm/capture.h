// The capture file: the game's text without escape sequences, carriage returns or backspaces.
#pragma once
#include <cstdio>

extern FILE* CaptureFile;
extern char CapPath[16];

// Opens CapPath anew (text, truncating); false when it cannot be created.
bool CaptureOpen();
void CaptureClose();
void CaptureChar(char c);
void CaptureReset();
