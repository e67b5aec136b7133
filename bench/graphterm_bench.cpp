// The graphics terminal: a strip scroll on each path (the redraw of eight full lines), and a
// game line put character by character through the console path with its cells drawn.
#include <chrono>
#include <cstdio>
#include <string>

#include "gui/terminal.h"
#include "support/session.h"

namespace {

bool OpenOk(std::string*) {
  return true;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void Measure(const char* name, bool drawn) {
  OpenTestSession();
  GraphicsWindowOpen = OpenOk;
  OutTextOn = drawn ? 1 : 0;
  GraphicsMode();
  if (!GuiModeOn) {
    printf("%s: graphics mode not entered\n", name);
    CloseTestSession();
    return;
  }
  const std::string line(76, 'W');
  for (int i = 0; i < 8; i++) Puts(line.c_str());
  const int rounds = 500;
  double put = 0, scroll = 0;
  for (int r = 0; r < rounds; r++) {
    auto start = std::chrono::steady_clock::now();
    for (char c : line) PutChar(c);
    put += Seconds(start);
    start = std::chrono::steady_clock::now();
    CrtScroll();
    scroll += Seconds(start);
  }
  printf("%s: one scroll %.3f ms, one 76-character line put %.3f ms\n", name,
         1000 * scroll / rounds, 1000 * put / rounds);
  CloseTestSession();
}

}  // namespace

int main() {
  Measure("console path", false);
  Measure("drawn path", true);
}
