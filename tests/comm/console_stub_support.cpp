// Test-only stand-in for the console calls that waitinput.cpp makes, until the console lands.
// Drop this file once platform/console*.cpp is merged.
#include "platform/console.h"

void ConsoleFlush() {}
int ConsoleInputFd() {
  return -1;
}
void ConsoleReadInput() {}
int ConsolePendingEscMs() {
  return -1;
}
