// The graphics window's costs: converting a full frame through the palette, a present of a
// changed page (compare, convert what changed, send it), the compare alone when nothing changed,
// and the CPU an idle wait uses with the window open. On the video driver the environment gives
// (Xvfb's DISPLAY), else SDL's dummy driver; ZVH_WINDOW_PRESENT=surface or renderer picks the
// way frames go.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/waitinput.h"
#include "platform/window.h"
#include "platform/window_internal.h"

#include <SDL.h>

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double CpuSeconds() {
  rusage u;
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void Report(const char* name, double seconds, int rounds) {
  printf("%-44s %8.3f ms\n", name, seconds * 1e3 / rounds);
}

}  // namespace

int main() {
  if (!getenv("SDL_VIDEODRIVER") && !getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY"))
    setenv("SDL_VIDEODRIVER", "dummy", 1);
  ConsoleOpenTest();
  int driver = DETECT, mode = 0;
  initgraph(&driver, &mode, "");
  for (int y = 0; y < 480; y++)
    for (int x = 0; x < 640; x++) putpixel(x, y, (x / 8 + y / 16) & 15);

  uint32_t argb[16];
  for (int i = 0; i < 16; i++) argb[i] = WindowArgb(GraphicsColorRgb(i));
  std::vector<uint32_t> out(640 * 480);
  const int rounds = 500;
  auto start = std::chrono::steady_clock::now();
  for (int r = 0; r < rounds; r++) WindowConvertFrame(GraphicsPageData(0), argb, out.data(), 2560);
  Report("convert a frame (index -> ARGB)", Seconds(start), rounds);

  std::string error;
  if (!WindowOpen(&error)) {
    printf("no window: %s\n", error.c_str());
    return 1;
  }
  SDL_RendererInfo info{};
  SDL_Renderer* renderer = SDL_GetRenderer(SDL_GetWindowFromID(1));
  if (renderer) SDL_GetRendererInfo(renderer, &info);
  int w = 0, h = 0;
  SDL_GetWindowSize(SDL_GetWindowFromID(1), &w, &h);
  printf("video driver: %s, frames through the %s%s%s, window %dx%d, wait descriptor: %d\n",
         SDL_GetCurrentVideoDriver(), WindowPresentPath(), renderer ? " " : "",
         renderer && info.name ? info.name : "", w, h, WindowWaitFd());

  double cpu = CpuSeconds();
  start = std::chrono::steady_clock::now();
  for (int r = 0; r < rounds; r++) {
    putpixel(r % 640, 0, r & 15);  // one pixel is enough to need the whole frame
    WindowPresent();
    WindowPump();
  }
  Report("present a changed frame", Seconds(start), rounds);
  // Under a software X server the wall time includes the server's own copy of the frame.
  Report("  of which this process's CPU", CpuSeconds() - cpu, rounds);

  start = std::chrono::steady_clock::now();
  for (int r = 0; r < rounds; r++) WindowPresent();
  Report("present with nothing changed (compare)", Seconds(start), rounds);

  // What is left without the conversion and the texture upload: the renderer's copy and the
  // display's swap.
  start = std::chrono::steady_clock::now();
  for (int r = 0; r < rounds; r++) {
    WindowNeedsRedraw();
    WindowPresent();
    WindowPump();
  }
  Report("draw again, page unchanged (expose)", Seconds(start), rounds);

  const int waits = 40;  // two seconds of WaitInput(50)
  const double cpu0 = CpuSeconds();
  start = std::chrono::steady_clock::now();
  for (int r = 0; r < waits; r++) WaitInput(50);
  const double wall = Seconds(start);
  printf("%-44s %8.2f %% of a core (%.2f s)\n", "idle wait with the window open",
         100 * (CpuSeconds() - cpu0) / wall, wall);
  WindowClose();
  ConsoleClose();
  return 0;
}
