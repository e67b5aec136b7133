// The graphics window on SDL2: opening it on a desktop's driver, watching the display, closing
// it (by the program, the player or the display's end), and the display connection's descriptor
// for the wait.
//
// SDL falls back to drivers that show nothing on a desktop (offscreen) when the display cannot
// be reached: each driver is asked for by name, so a dead DISPLAY is a reason, not an invisible
// window. Where the X server has no direct rendering (Xvfb, Xvnc, ssh -X), GL would be Mesa's
// software rasteriser: frames go through the window surface instead.
#include <dlfcn.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/mousedev.h"
#include "platform/window.h"
#include "platform/window_internal.h"
// Last: Xlib's macros (None, Bool, Status) must not reach the headers above.
#include <SDL_syswm.h>

namespace {
constexpr int kW = 640;
constexpr int kH = 480;
constexpr int kTitleBarRoom = 32;  // the frame a window manager adds above the window
constexpr int64_t kFrameMs = 16;

int64_t SteadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

SDL_Window* window = nullptr;
bool video_on = false;
bool video_dead = false;  // the display went: SDL's video is not touched again
bool player_closed = false;
bool gone_pending = false;  // the window went by itself; the caller is not told yet
bool redraw = false;
int cursor_shown = -1;  // what SDL was last told, -1 unknown
int64_t presented_at = -1000;  // steady milliseconds of the last frame drawn
int wait_fd = -1;              // the display connection, fixed while the window is open
void (*before_present)() = nullptr;
void (*on_gone)() = nullptr;

bool Set(const char* v) {
  return v && *v;
}

bool Fail(std::string* error, const std::string& what) {
  if (error)
    *error = "The graphics window could not open (" + what + "):\n" + SDL_GetError();
  WindowClose();
  return false;
}

// The display a driver would use, for the player to read.
std::string DisplayName(const std::string& driver) {
  const char* v = std::getenv(driver == "wayland" ? "WAYLAND_DISPLAY" : "DISPLAY");
  return Set(v) ? v : "(none)";
}

bool Allowed(const std::string& d, bool forced) {
  return d == "x11" || d == "wayland" || (forced && d == "dummy");
}

// Starts SDL's video on one of the desktop's drivers. False with the reason. SDL_VIDEODRIVER
// (a name or a list) is SDL's to follow; otherwise x11 where DISPLAY is set, then wayland.
bool StartVideo(std::string* error) {
  const char* forced = std::getenv("SDL_VIDEODRIVER");
  std::vector<std::string> drivers;
  if (Set(forced)) {
    drivers.push_back(forced);
  } else {
    if (Set(std::getenv("DISPLAY"))) drivers.push_back("x11");
    if (Set(std::getenv("WAYLAND_DISPLAY"))) drivers.push_back("wayland");
  }
  if (drivers.empty()) {
    if (error) *error = "No graphics display: the GUI needs X11 or Wayland.";
    return false;
  }
  std::string why;
  for (const std::string& d : drivers) {
    if (!Set(forced)) SDL_SetHint(SDL_HINT_VIDEODRIVER, d.c_str());
    if (!why.empty()) why += "; ";
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      const char* got = SDL_GetCurrentVideoDriver();
      if (got && Allowed(got, Set(forced))) return true;
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      why += "SDL's " + std::string(got ? got : "unknown") +
             " driver shows no window on a desktop (the GUI needs x11 or wayland)";
      continue;
    }
    std::string reason = d == "x11" ? WindowX11Reason(std::getenv("DISPLAY")) : "";
    if (reason.empty()) reason = SDL_GetError();
    if (Set(forced))
      why += "SDL_VIDEODRIVER=" + d + ": " + reason;
    else
      why += "on the display \"" + DisplayName(d) + "\" (" + d + "): " + reason;
  }
  if (error) *error = "No graphics window " + why + ". The helper stays in text mode.";
  return false;
}

int DesktopScale() {
  SDL_Rect r;
  if (SDL_GetDisplayUsableBounds(0, &r) == 0) return WindowScaleFor(r.w, r.h);
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0) return WindowScaleFor(mode.w, mode.h);
  return 1;
}

// GL where it is a GPU's; the window surface everywhere else. ZVH_WINDOW_PRESENT=surface or
// renderer chooses by hand.
bool UseRenderer() {
  const char* want = std::getenv("ZVH_WINDOW_PRESENT");
  if (Set(want)) return std::strcmp(want, "renderer") == 0;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  if (std::strcmp(driver, "wayland") == 0) return true;  // no surface of its own without GL
  if (std::strcmp(driver, "x11") == 0) return WindowX11HasGpu(window);
  return false;
}

void ShowCursorAsDriver() {
  const int want = MouseDevShown() > 0 ? 1 : 0;
  if (want == cursor_shown) return;
  cursor_shown = want;
  SDL_ShowCursor(want ? SDL_ENABLE : SDL_DISABLE);
}

// The driver moved the pointer: the system pointer follows, but only while it is over the
// window; a pointer elsewhere on the desktop is the player's, not ours to take.
void WarpAsDriver() {
  int x, y;
  if (!MouseDevTakeWarp(&x, &y) || SDL_GetMouseFocus() != window) return;
  int wx, wy;
  WindowFromPage(x, y, &wx, &wy);
  SDL_WarpMouseInWindow(window, wx, wy);
}

// The program's range for the pointer holds the system pointer inside that part of the window
// while the window has the focus (SDL lets it go when the focus goes). Recomputed at each present,
// so a resized window keeps it on the same framebuffer pixels.
void ConfineAsDriver() {
  int xmin, xmax, ymin, ymax;
  const bool confined = MouseDevRangeOf(&xmin, &xmax, &ymin, &ymax);
  SDL_Rect want{};
  if (confined) {
    int x0, y0, x1, y1;
    WindowEdgeFromPage(xmin, ymin, &x0, &y0);
    WindowEdgeFromPage(xmax + 1, ymax + 1, &x1, &y1);
    want = {x0, y0, x1 - x0, y1 - y0};
  }
  const SDL_Rect* now = SDL_GetWindowMouseRect(window);
  if (!confined && !now) return;
  if (confined && now && SDL_RectEquals(now, &want)) return;
  SDL_SetWindowMouseRect(window, confined ? &want : nullptr);
}

int DisplayFd() {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info)) return -1;
  switch (info.subsystem) {
#if defined(SDL_VIDEO_DRIVER_X11)
    case SDL_SYSWM_X11:
      return ConnectionNumber(info.info.x11.display);
#endif
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
    case SDL_SYSWM_WAYLAND: {
      // SDL loaded libwayland-client privately; reach the loaded copy instead of linking it.
      void* lib = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
      if (!lib) return -1;
      using GetFd = int (*)(struct wl_display*);
      auto get_fd = reinterpret_cast<GetFd>(dlsym(lib, "wl_display_get_fd"));
      const int fd = get_fd ? get_fd(info.info.wl.display) : -1;
      dlclose(lib);
      return fd;
    }
#endif
    default:
      return -1;
  }
}

// The window went by itself: closed here, the caller told at the end of the poll.
void Gone() {
  WindowClose();
  player_closed = true;
  gone_pending = true;
}
}  // namespace

SDL_Window* WindowSdl() {
  return window;
}

void WindowNeedsRedraw() {
  redraw = true;
}

void WindowClosedByPlayer() {
  Gone();
}

bool WindowOpen(std::string* error) {
  if (window) return true;
  if (video_dead) {
    if (error) *error = "No graphics window: its display has gone. The helper stays in text mode.";
    return false;
  }
  player_closed = gone_pending = false;
  // The console owns the termination signals; SDL must not turn them into a quit event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // An idle helper should not keep the desktop awake.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // Vsync would block in the present, outside the wait's poll.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  // The window surface is the display's own (shared memory on X11), never a GL texture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!StartVideo(error)) return false;
  video_on = true;
  // A window closed before left its close and quit queued where the speaker's audio kept SDL's
  // events alive: they are not this window's.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  const int scale = DesktopScale();
  window = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            kW * scale, kH * scale, SDL_WINDOW_RESIZABLE);
  if (!window) return Fail(error, "window");
  WindowX11Watch(window);
  std::string what;
  if (!WindowPresenterOpen(window, UseRenderer(), &what)) return Fail(error, what);
  redraw = true;
  cursor_shown = -1;
  wait_fd = DisplayFd();
  SDL_StartTextInput();
  WindowPresent();
  return true;
}

void WindowClose() {
  if (window && WindowX11Lost()) {
    // SDL's clean-up would wait for the dead server's answers (its hide waits for an unmap
    // that never comes): its side is left as it is, and no window opens again this session.
    WindowPresenterAbandon();
    window = nullptr;
    wait_fd = -1;
    video_dead = true;
    return;
  }
  WindowPresenterClose();
  // On a broken connection Xlib sends nothing more; SDL still frees its side.
  if (window) SDL_DestroyWindow(window);
  window = nullptr;
  wait_fd = -1;
  WindowX11Settle();
  MouseDevFreeRange();  // the range was the closed window's
  // Releases the display connection; the next open makes a new one.
  if (video_on || SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  video_on = false;
}

bool WindowIsOpen() {
  return window != nullptr;
}

bool WindowPlayerClosed() {
  return player_closed;
}

void WindowSetOnGone(void (*fn)()) {
  on_gone = fn;
}

const char* WindowPresentPath() {
  if (!window) return "closed";
  return WindowPresenterUsesRenderer() ? "renderer" : "surface";
}

void WindowSetBeforePresent(void (*fn)()) {
  before_present = fn;
}

// The display's end or the window's, noticed after an SDL call: the window goes.
bool WindowCheckLost() {
  if (!window || !(WindowX11Lost() || WindowX11Destroyed())) return false;
  Gone();
  return true;
}

void WindowTellGone() {
  if (!gone_pending) return;
  gone_pending = false;
  if (on_gone) on_gone();
}

bool WindowPresent() {
  if (!window) return false;
  if (before_present) before_present();
  ShowCursorAsDriver();
  WarpAsDriver();
  ConfineAsDriver();
  const bool drawn = WindowPresenterShow(redraw);
  if (WindowCheckLost()) return false;
  if (!drawn) return false;
  redraw = false;
  presented_at = SteadyMs();
  return true;
}

int WindowPresentDueMs() {
  const int64_t since = SteadyMs() - presented_at;
  return since >= kFrameMs ? 0 : int(kFrameMs - since);
}

int WindowWaitFd() {
  return window ? wait_fd : -1;
}

int WindowScaleFor(int w, int h) {
  return (w >= 2 * kW && h >= 2 * kH + kTitleBarRoom) ? 2 : 1;
}

uint32_t WindowArgb(GraphicsRgb6 c) {
  auto to8 = [](uint8_t v6) { return uint32_t((v6 << 2) | (v6 >> 4)) & 0xFF; };
  return 0xFF000000u | to8(c.r) << 16 | to8(c.g) << 8 | to8(c.b);
}

void WindowConvertFrame(const uint8_t* indices, const uint32_t argb[16], void* out, int out_pitch) {
  auto* row = static_cast<uint8_t*>(out);
  for (int y = 0; y < kH; y++, row += out_pitch, indices += kW) {
    auto* px = reinterpret_cast<uint32_t*>(row);
    for (int x = 0; x < kW; x++) px[x] = argb[indices[x] & 15];
  }
}
