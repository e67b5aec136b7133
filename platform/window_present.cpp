// Presenting page 0: only the rectangles that differ from what was last shown are converted
// through the palette and sent. Two paths: the window surface (no GL: the page scaled by our own
// nearest-pixel tables into the letterboxed picture, the changed rectangles sent to the display
// as they are) and an SDL renderer with a streaming texture, where a GPU does the scaling.
//
// Changes are found by comparing each row of the page with a copy of what was shown: a few
// microseconds, and exact whatever drew into the page, where a dirty flag would have to be kept
// by every drawing call. Changed rows close together become one rectangle.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/graphics.h"
#include "platform/window.h"
#include "platform/window_internal.h"

namespace {
constexpr int kW = 640;
constexpr int kH = 480;
constexpr int kMaxRects = 32;
constexpr int kRowGap = 8;  // unchanged rows between two changes that still make one rectangle

struct Shown {
  uint8_t page[kH * kW];
  uint32_t argb[16];
};

struct Rect {
  int x0, y0, x1, y1;  // half-open
};

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;
Shown* shown = nullptr;
bool shown_valid = false;
uint64_t frames = 0;

// The surface path's picture: where the page lies in the window and which page pixel each
// window pixel shows.
SDL_Surface* surface = nullptr;
int surface_w = 0, surface_h = 0;
struct Picture {
  int x, y, w, h;
};
Picture pic{0, 0, kW, kH};
std::vector<int> col_of, row_of;

void BuildPalette(uint32_t argb[16]) {
  for (int i = 0; i < 16; i++) argb[i] = WindowArgb(GraphicsColorRgb(i));
}

// The largest 4:3 picture the window holds, centred.
Picture Fit(int w, int h) {
  Picture p;
  if (w <= 0 || h <= 0) w = kW, h = kH;
  if (int64_t(w) * kH <= int64_t(h) * kW) {
    p.w = w;
    p.h = std::max(1, int(int64_t(w) * kH / kW));
  } else {
    p.h = h;
    p.w = std::max(1, int(int64_t(h) * kW / kH));
  }
  p.x = (w - p.w) / 2;
  p.y = (h - p.h) / 2;
  return p;
}

void BuildTables() {
  col_of.resize(pic.w);
  row_of.resize(pic.h);
  for (int x = 0; x < pic.w; x++) col_of[x] = int(int64_t(x) * kW / pic.w);
  for (int y = 0; y < pic.h; y++) row_of[y] = int(int64_t(y) * kH / pic.h);
}

// The first window column (or row) that shows page column v, for a picture n pixels wide.
int FirstShowing(int v, int n, int page) {
  return int((int64_t(v) * n + page - 1) / page);
}

// Rows of the page that differ from the copy, as rectangles; the copy takes them over.
int Changed(const uint8_t* page, Rect* out) {
  int n = 0;
  Rect cur{0, 0, 0, 0};
  bool open = false;
  int last_changed = -1;
  for (int y = 0; y < kH; y++) {
    const uint8_t* a = page + y * kW;
    uint8_t* b = shown->page + y * kW;
    if (std::memcmp(a, b, kW) == 0) continue;
    int x0 = 0, x1 = kW;
    while (a[x0] == b[x0]) x0++;
    while (a[x1 - 1] == b[x1 - 1]) x1--;
    std::memcpy(b + x0, a + x0, size_t(x1 - x0));
    if (open && y - last_changed <= kRowGap) {
      cur.x0 = std::min(cur.x0, x0);
      cur.x1 = std::max(cur.x1, x1);
      cur.y1 = y + 1;
    } else {
      if (open) out[n++] = cur;
      cur = {x0, y, x1, y + 1};
      open = true;
      if (n == kMaxRects - 1) {
        // Too scattered to be worth separate rectangles: the rest is one.
        for (int r = y + 1; r < kH; r++) {
          const uint8_t* ar = page + r * kW;
          uint8_t* br = shown->page + r * kW;
          if (std::memcmp(ar, br, kW) == 0) continue;
          std::memcpy(br, ar, kW);
          cur.x0 = 0, cur.x1 = kW, cur.y1 = r + 1;
        }
        break;
      }
    }
    last_changed = y;
  }
  if (open) out[n++] = cur;
  return n;
}

// Surface path ------------------------------------------------------------------------------

// The surface as SDL has it now; a new one (the window resized) is drawn whole.
bool TakeSurface(bool* fresh) {
  SDL_Surface* s = SDL_GetWindowSurface(window);
  if (!s) return false;
  const int bpp = s->format->BytesPerPixel;
  if (bpp < 2 || bpp > 4) return false;
  if (s != surface || s->w != surface_w || s->h != surface_h) {
    surface = s;
    surface_w = s->w;
    surface_h = s->h;
    pic = Fit(s->w, s->h);
    BuildTables();
    *fresh = true;
  }
  return true;
}

void Store(uint8_t* p, int bpp, uint32_t v) {
  switch (bpp) {
    case 4:
      std::memcpy(p, &v, 4);
      break;
    case 2: {
      const uint16_t s = uint16_t(v);
      std::memcpy(p, &s, 2);
      break;
    }
    default:
      std::memcpy(p, &v, 3);  // little-endian: the low three bytes
  }
}

// Window rectangle of the page rectangle r, its pixels converted into the surface.
SDL_Rect DrawRect(const Rect& r, const uint32_t pixel[16]) {
  const int bpp = surface->format->BytesPerPixel;
  const int dx0 = FirstShowing(r.x0, pic.w, kW), dx1 = FirstShowing(r.x1, pic.w, kW);
  const int dy0 = FirstShowing(r.y0, pic.h, kH), dy1 = FirstShowing(r.y1, pic.h, kH);
  auto* base = static_cast<uint8_t*>(surface->pixels);
  const uint8_t* page = GraphicsPageData(0);
  int prev_row = -1;
  uint8_t* prev = nullptr;
  for (int dy = dy0; dy < dy1; dy++) {
    uint8_t* out = base + size_t(pic.y + dy) * surface->pitch + size_t(pic.x + dx0) * bpp;
    const int sy = row_of[dy];
    if (sy == prev_row) {
      std::memcpy(out, prev, size_t(dx1 - dx0) * bpp);  // a doubled row
      continue;
    }
    const uint8_t* src = page + sy * kW;
    if (bpp == 4) {
      auto* px = reinterpret_cast<uint32_t*>(out);
      for (int dx = dx0; dx < dx1; dx++) *px++ = pixel[src[col_of[dx]] & 15];
    } else {
      uint8_t* p = out;
      for (int dx = dx0; dx < dx1; dx++, p += bpp) Store(p, bpp, pixel[src[col_of[dx]] & 15]);
    }
    prev_row = sy;
    prev = out;
  }
  return SDL_Rect{pic.x + dx0, pic.y + dy0, dx1 - dx0, dy1 - dy0};
}

bool ShowOnSurface(const Rect* rects, int n, bool all, const uint32_t argb[16]) {
  bool fresh = false;
  if (!TakeSurface(&fresh)) return false;
  all = all || fresh;
  uint32_t pixel[16];
  for (int i = 0; i < 16; i++)
    pixel[i] = SDL_MapRGB(surface->format, uint8_t(argb[i] >> 16), uint8_t(argb[i] >> 8),
                          uint8_t(argb[i]));
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  SDL_Rect out[kMaxRects];
  int m = 0;
  if (all) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));  // the letterbox bars
    DrawRect(Rect{0, 0, kW, kH}, pixel);
  } else {
    for (int i = 0; i < n; i++) {
      out[m] = DrawRect(rects[i], pixel);
      if (out[m].w > 0 && out[m].h > 0) m++;
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (all) return SDL_UpdateWindowSurface(window) == 0;
  return m == 0 || SDL_UpdateWindowSurfaceRects(window, out, m) == 0;
}

// Renderer path ------------------------------------------------------------------------------

bool ShowWithRenderer(const Rect* rects, int n, bool all, bool converted, const uint32_t argb[16]) {
  if (converted) {
    // A locked texture's old pixels are not kept: each rectangle is uploaded on its own.
    static std::vector<uint32_t> buf;
    const uint8_t* page = GraphicsPageData(0);
    const Rect whole{0, 0, kW, kH};
    for (int i = 0; i < (all ? 1 : n); i++) {
      const Rect& r = all ? whole : rects[i];
      const int w = r.x1 - r.x0;
      buf.resize(size_t(w) * (r.y1 - r.y0));
      uint32_t* px = buf.data();
      for (int y = r.y0; y < r.y1; y++)
        for (int x = r.x0; x < r.x1; x++) *px++ = argb[page[y * kW + x] & 15];
      const SDL_Rect to{r.x0, r.y0, w, r.y1 - r.y0};
      if (SDL_UpdateTexture(texture, &to, buf.data(), w * 4) != 0) return false;
    }
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);  // the letterbox bars
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
  return true;
}
}  // namespace

bool WindowPresenterOpen(SDL_Window* w, bool use_renderer, std::string* error) {
  window = w;
  surface = nullptr;
  surface_w = surface_h = 0;
  if (use_renderer) {
    renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer || SDL_RenderSetLogicalSize(renderer, kW, kH) != 0) {
      if (error) *error = "renderer";
      return false;
    }
    texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kW, kH);
    if (!texture) {
      if (error) *error = "texture";
      return false;
    }
  } else {
    bool fresh;
    if (!TakeSurface(&fresh)) {
      if (error) *error = "window surface";
      return false;
    }
  }
  if (!shown) shown = new Shown;
  shown_valid = false;
  frames = 0;
  return true;
}

void WindowPresenterAbandon() {
  texture = nullptr;
  renderer = nullptr;
  surface = nullptr;
  window = nullptr;
  shown_valid = false;
}

void WindowPresenterClose() {
  if (texture) SDL_DestroyTexture(texture);
  if (renderer) SDL_DestroyRenderer(renderer);
  WindowPresenterAbandon();
}

bool WindowPresenterUsesRenderer() {
  return renderer != nullptr;
}

bool WindowPresenterShow(bool all) {
  if (!window) return false;
  uint32_t argb[16];
  BuildPalette(argb);
  const uint8_t* page = GraphicsPageData(0);
  Rect rects[kMaxRects];
  int n = 0;
  bool whole = !shown_valid || std::memcmp(argb, shown->argb, sizeof argb) != 0;
  if (whole) {
    std::memcpy(shown->page, page, sizeof shown->page);
    std::memcpy(shown->argb, argb, sizeof argb);
    shown_valid = true;
  } else {
    n = Changed(page, rects);
  }
  const bool converted = whole || n > 0;
  if (!converted && !all) return false;
  const bool ok = renderer ? ShowWithRenderer(rects, n, whole, converted, argb)
                           : ShowOnSurface(rects, n, whole || all, argb);
  if (!ok) {
    shown_valid = false;  // shown next time in full
    return false;
  }
  if (converted) ++frames;
  return true;
}

uint64_t WindowFramesPresented() {
  return frames;
}

// The picture for the window's size now: events may come before the surface follows a resize.
static Picture Current() {
  int w = kW, h = kH;
  if (window) SDL_GetWindowSize(window, &w, &h);
  return Fit(w, h);
}

void WindowToPage(int wx, int wy, int* x, int* y) {
  if (renderer || !window) {  // SDL's logical size already gives page pixels
    *x = wx, *y = wy;
    return;
  }
  const Picture p = Current();
  // Floor division: a pixel left of or above the picture lies outside it.
  auto to = [](int v, int at, int n, int page) {
    const int64_t d = int64_t(v - at) * page;
    return int(d >= 0 ? d / n : (d - n + 1) / n);
  };
  *x = to(wx, p.x, p.w, kW);
  *y = to(wy, p.y, p.h, kH);
}

void WindowEdgeFromPage(int x, int y, int* wx, int* wy) {
  if (renderer) {
    SDL_RenderLogicalToWindow(renderer, float(x), float(y), wx, wy);
    return;
  }
  const Picture p = Current();
  *wx = p.x + int((int64_t(x) * p.w) / kW);
  *wy = p.y + int((int64_t(y) * p.h) / kH);
}

void WindowFromPage(int x, int y, int* wx, int* wy) {
  if (renderer) {
    SDL_RenderLogicalToWindow(renderer, float(x) + 0.5f, float(y) + 0.5f, wx, wy);
    return;
  }
  const Picture p = Current();
  *wx = p.x + int((int64_t(2 * x + 1) * p.w) / (2 * kW));
  *wy = p.y + int((int64_t(2 * y + 1) * p.h) / (2 * kH));
}
