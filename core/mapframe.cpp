// The sector view drawn at most once a frame. Laying out and drawing the window map costs about
// a millisecond and the readouts a tenth of that; a flood of sector screens drew both for each
// one, though the window shows one frame at a time. A view within a frame of the last one waits,
// and the main loop draws the last one waiting. Frames are real time: under the tests' virtual
// clock every view is drawn at once, as before.
#include "core/mapframe.h"

#include <chrono>

#include "gui/panels.h"
#include "gui/terminal.h"
#include "map/map.h"
#include "platform/clock.h"

namespace {
constexpr int64_t kFrameMs = 16;

bool waiting = false;
int waiting_sector = 0;
int64_t drawn_at = -1000;

int64_t SteadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void Draw(int sector) {
  waiting = false;
  drawn_at = SteadyMs();
  GraphicsMap(sector, 0);
  RefreshReadouts();
}
}  // namespace

void MapFrameSector(int Sector) {
  if (ClockIsVirtual() || !WinModeOn || SteadyMs() - drawn_at >= kFrameMs) {
    Draw(Sector);
    return;
  }
  waiting = true;
  waiting_sector = Sector;
}

void MapFrameFlush(bool idle) {
  if (!waiting) return;
  if (!GuiModeOn || !WinModeOn) {
    waiting = false;
    return;
  }
  if (idle || SteadyMs() - drawn_at >= kFrameMs) Draw(waiting_sector);
}

void MapFrameReset() {
  waiting = false;
  waiting_sector = 0;
  drawn_at = -1000;
}
