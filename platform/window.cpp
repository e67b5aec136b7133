// The graphics window on SDL2: opening it for the desktop, presenting page 0 through the palette,
// and the display connection's descriptor for the wait.
//
// A frame is converted only when page 0 or the palette differs from what was last shown: a
// compare of the page with a copy costs a few microseconds and is exact whatever drew into the
// page, where a dirty flag would have to be kept by every drawing call.
#include <dlfcn.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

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

struct Shown {
  uint8_t page[kH * kW];
  uint32_t argb[16];
};

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;
bool player_closed = false;
bool redraw = false;
bool shown_valid = false;
int cursor_shown = -1;  // what SDL was last told, -1 unknown
uint64_t frames = 0;
int64_t presented_at = -1000;  // steady milliseconds of the last frame drawn
int wait_fd = -1;              // the display connection, fixed while the window is open
Shown* shown = nullptr;
void (*before_present)() = nullptr;

bool HaveDisplay() {
  // An explicit driver (dummy for tests, kmsdrm) needs no display variable.
  if (std::getenv("SDL_VIDEODRIVER")) return true;
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

bool Fail(std::string* error, const char* what) {
  if (error)
    *error = std::string("The graphics window could not open (") + what + "):\n" + SDL_GetError();
  WindowClose();
  return false;
}

int DesktopScale() {
  SDL_Rect r;
  if (SDL_GetDisplayUsableBounds(0, &r) == 0) return WindowScaleFor(r.w, r.h);
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0) return WindowScaleFor(mode.w, mode.h);
  return 1;
}

void BuildPalette(uint32_t argb[16]) {
  for (int i = 0; i < 16; i++) argb[i] = WindowArgb(GraphicsColorRgb(i));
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
  SDL_RenderLogicalToWindow(renderer, float(x) + 0.5f, float(y) + 0.5f, &wx, &wy);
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
    SDL_RenderLogicalToWindow(renderer, float(xmin), float(ymin), &x0, &y0);
    SDL_RenderLogicalToWindow(renderer, float(xmax + 1), float(ymax + 1), &x1, &y1);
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
}  // namespace

SDL_Window* WindowSdl() {
  return window;
}

void WindowNeedsRedraw() {
  redraw = true;
}

void WindowClosedByPlayer() {
  WindowClose();
  player_closed = true;
}

bool WindowOpen(std::string* error) {
  if (window) return true;
  player_closed = false;
  if (!HaveDisplay()) {
    if (error) *error = "No graphics display: the GUI needs X11 or Wayland.";
    return false;
  }
  // The console owns the termination signals; SDL must not turn them into a quit event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // An idle helper should not keep the desktop awake.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // Vsync would block in the present, outside the wait's poll.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("No graphics display: ") + SDL_GetError();
    return false;
  }
  // A window closed before left its close and quit queued where the speaker's audio kept SDL's
  // events alive: they are not this window's.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  const int scale = DesktopScale();
  window = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            kW * scale, kH * scale, SDL_WINDOW_RESIZABLE);
  if (!window) return Fail(error, "window");
  renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) return Fail(error, "renderer");
  if (SDL_RenderSetLogicalSize(renderer, kW, kH) != 0) return Fail(error, "scaling");
  texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kW, kH);
  if (!texture) return Fail(error, "texture");
  if (!shown) shown = new Shown;
  shown_valid = false;
  redraw = true;
  cursor_shown = -1;
  frames = 0;
  wait_fd = DisplayFd();
  SDL_StartTextInput();
  WindowPresent();
  return true;
}

void WindowClose() {
  if (texture) SDL_DestroyTexture(texture);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  const bool was_open = window || renderer || texture;
  texture = nullptr;
  renderer = nullptr;
  window = nullptr;
  shown_valid = false;
  if (was_open) MouseDevFreeRange();  // the range was the closed window's
  // Releases the display connection; the next open makes a new one.
  if (was_open || SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowIsOpen() {
  return window != nullptr;
}

bool WindowPlayerClosed() {
  return player_closed;
}

void WindowSetBeforePresent(void (*fn)()) {
  before_present = fn;
}

bool WindowPresent() {
  if (!window) return false;
  if (before_present) before_present();
  ShowCursorAsDriver();
  WarpAsDriver();
  ConfineAsDriver();
  uint32_t argb[16];
  BuildPalette(argb);
  const uint8_t* page = GraphicsPageData(0);
  const bool changed = !shown_valid || std::memcmp(argb, shown->argb, sizeof argb) != 0 ||
                       std::memcmp(page, shown->page, sizeof shown->page) != 0;
  if (!changed && !redraw) return false;
  if (changed) {
    void* pixels;
    int pitch;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    WindowConvertFrame(page, argb, pixels, pitch);
    SDL_UnlockTexture(texture);
    std::memcpy(shown->page, page, sizeof shown->page);
    std::memcpy(shown->argb, argb, sizeof argb);
    shown_valid = true;
    ++frames;
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);  // the letterbox bars
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
  redraw = false;
  presented_at = SteadyMs();
  return true;
}

int WindowPresentDueMs() {
  const int64_t since = SteadyMs() - presented_at;
  return since >= kFrameMs ? 0 : int(kFrameMs - since);
}

uint64_t WindowFramesPresented() {
  return frames;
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
