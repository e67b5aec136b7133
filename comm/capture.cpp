// The capture file: the game's text as a plain text file for the whole session.
#include "comm/capture.h"

#include <cstring>

FILE* CaptureFile;
char CapPath[16] = "./CAPTURE.TXT";

bool CaptureOpen() {
  CaptureClose();
  CaptureFile = fopen(CapPath, "w");
  return CaptureFile != nullptr;
}

void CaptureClose() {
  if (CaptureFile) fclose(CaptureFile);
  CaptureFile = nullptr;
}

void CaptureReset() {
  CaptureClose();
  strcpy(CapPath, "./CAPTURE.TXT");
}
