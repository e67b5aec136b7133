// The capture file: the game's text without escape sequences, carriage returns or backspaces.
#pragma once
#include <cstdio>

extern FILE* CaptureFile;
extern char CapPath[16];

// Opens CapPath anew (text, truncating), written out at every line end; false when it cannot
// be created.
bool CaptureOpen();
void CaptureClose();
// The receiver's per-character call: inline, since no capture file is the usual case.
inline void CaptureChar(char c) {
  if (CaptureFile && c != '\r' && c != '\b') fputc(c, CaptureFile);
}
void CaptureReset();
