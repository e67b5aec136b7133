// The capture file: the game's text as a plain text file for the whole session.
#include "comm/capture.h"

#include <cstring>

FILE* CaptureFile;
char CapPath[16] = "./CAPTURE.TXT";

bool CaptureOpen() {
  CaptureClose();
  CaptureFile = fopen(CapPath, "w");
  if (!CaptureFile) return false;
  // Written out at every line end: `tail -f` follows the session, and a crash loses at most
  // the line being received.
  setvbuf(CaptureFile, nullptr, _IOLBF, BUFSIZ);
  return true;
}

void CaptureClose() {
  if (CaptureFile) fclose(CaptureFile);
  CaptureFile = nullptr;
}

void CaptureReset() {
  CaptureClose();
  strcpy(CapPath, "./CAPTURE.TXT");
}
