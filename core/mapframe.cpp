// The window map drawn at most once a frame. Laying out and drawing the map costs about a
// millisecond; a flood of sector screens drew it for each one, though the window shows at most
// one map a frame. A request within a frame of the last map waits, and the main loop draws the
// last one waiting. Frames are real time: under the tests' virtual clock every map is drawn at
// once, as before.
#include "core/mapframe.h"

#include <chrono>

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

void Draw(int sector, int depth) {
  waiting = false;
  drawn_at = SteadyMs();
  GraphicsMap(sector, depth);
}
}  // namespace

void MapFrameRequest(int Sector, int Depth) {
  if (Depth != 0 || ClockIsVirtual() || !WinModeOn || SteadyMs() - drawn_at >= kFrameMs) {
    Draw(Sector, Depth);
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
  if (idle || SteadyMs() - drawn_at >= kFrameMs) Draw(waiting_sector, 0);
}

void MapFrameReset() {
  waiting = false;
  waiting_sector = 0;
  drawn_at = -1000;
}
