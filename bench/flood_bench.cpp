// A flood of sector screens: 100 000 of the practice game's sector displays (a 1000-sector
// universe, seed 1) through the main loop, once in text mode and once in graphics mode (the
// framebuffer without a window: what the helper itself spends on the strip, the readouts and the
// window map). Prints the CPU seconds of each and their ratio.
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/mainloop.h"
#include "core/startup.h"
#include "core/triggers.h"
#include "db/state.h"
#include "game/screen_sector.h"
#include "game/universe.h"
#include "gui/terminal.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "support/session.h"

namespace {

constexpr int kScreens = 100000;  // ZVH_FLOOD_SCREENS for fewer

double CpuSeconds() {
  rusage u;
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

bool OpenOk(std::string*) {
  return true;
}

std::string Flood(const game::Universe& u) {
  std::string out;
  int s = 1;
  for (int k = 0; k < kScreens; k++) {
    out += game::SectorScreen(u, s);
    s = s % u.NumSectors() + 1;
  }
  return out;
}

double Run(const std::string& flood, bool graphics) {
  ScriptLine* peer = OpenTestSession(1000, 64000);
  if (!peer) return -1;
  // Real time: the window map's frames are real frames.
  ClockUseVirtual(false);
  ConsoleSetExhaustedHook(nullptr);
  InstallGuiHooks();
  TriggerSwapAction(2, [] {});  // "Returning to" would end the program
  FinishSector = 0;
  if (graphics) {
    GraphicsWindowOpen = OpenOk;
    GraphicsInit();
    GraphicsMode();
    if (!GuiModeOn) {
      printf("graphics mode not entered\n");
      CloseTestSession();
      return -1;
    }
  }
  peer->Feed(flood);
  const double start = CpuSeconds();
  RunSession();
  const double used = CpuSeconds() - start;
  CloseTestSession();
  return used;
}

}  // namespace

int main() {
  const game::Universe u = game::Generate(1, 1000);
  const std::string flood = Flood(u);
  printf("%d sector screens, %.1f MB, through the main loop\n", kScreens, flood.size() / 1e6);
  const double text = Run(flood, false);
  printf("  text mode:     %8.2f s of CPU\n", text);
  const double gui = Run(flood, true);
  printf("  graphics mode: %8.2f s of CPU (%.1fx text mode)\n", gui, text > 0 ? gui / text : 0);
}
