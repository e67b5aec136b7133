// The graphics terminal: a strip scroll on each path (the redraw of eight full lines), and a
// game line put character by character through the console path with its cells drawn; and the
// panels: the whole screen frame (RefreshGui) and the ship's readouts (RefreshReadouts).
#include <chrono>
#include <cstdio>
#include <string>

#include "gui/panels.h"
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

template <typename F>
double MsPer(int rounds, F f) {
  const auto start = std::chrono::steady_clock::now();
  for (int r = 0; r < rounds; r++) f();
  return 1000 * Seconds(start) / rounds;
}

void MeasurePanels() {
  OpenTestSession();
  GraphicsWindowOpen = OpenOk;
  GraphicsMode();
  if (!GuiModeOn) {
    printf("panels: graphics mode not entered\n");
    CloseTestSession();
    return;
  }
  printf("panels: RefreshGui %.3f ms, RefreshReadouts %.3f ms\n", MsPer(200, RefreshGui),
         MsPer(2000, RefreshReadouts));
  CloseTestSession();
}

}  // namespace

int main() {
  Measure("console path", false);
  Measure("drawn path", true);
  MeasurePanels();
}
