// The window's events as the PC saw its input: typed characters from text input (UTF-8 to
// CP437), the keys that type no character from key presses (Enter, Backspace, Tab, ESC, Ctrl
// with a letter, and the extended keys as 0 and their scan code), the mouse's left and right
// buttons and its motion in framebuffer pixels, and the close button.
//
// A key that types a character also sends a key press; the table below holds only keys that type
// none, so nothing arrives twice. Modifiers change nothing but Ctrl with a letter, as in the
// terminal's decoder.
#include <algorithm>
#include <cstdint>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/mousedev.h"
#include "platform/window.h"
#include "platform/window_internal.h"

namespace {
struct KeyRow {
  SDL_Keycode sym;
  int code;     // a plain key, or
  int scan;     // an extended key's scan code
  bool keypad;  // a keypad key: only while Num Lock is off (on, it types a digit)
};

constexpr KeyRow kKeys[] = {
    {SDLK_RETURN, 13, 0, false},          {SDLK_KP_ENTER, 13, 0, false},
    {SDLK_BACKSPACE, 8, 0, false},        {SDLK_TAB, 9, 0, false},
    {SDLK_ESCAPE, 27, 0, false},          {SDLK_F1, 0, kScanF1, false},
    {SDLK_F2, 0, kScanF2, false},         {SDLK_F3, 0, kScanF3, false},
    {SDLK_F4, 0, kScanF4, false},         {SDLK_F5, 0, kScanF5, false},
    {SDLK_F6, 0, kScanF6, false},         {SDLK_F7, 0, kScanF7, false},
    {SDLK_F8, 0, kScanF8, false},         {SDLK_F9, 0, kScanF9, false},
    {SDLK_F10, 0, kScanF10, false},       {SDLK_UP, 0, kScanUp, false},
    {SDLK_DOWN, 0, kScanDown, false},     {SDLK_LEFT, 0, kScanLeft, false},
    {SDLK_RIGHT, 0, kScanRight, false},   {SDLK_HOME, 0, kScanHome, false},
    {SDLK_END, 0, kScanEnd, false},       {SDLK_PAGEUP, 0, kScanPgUp, false},
    {SDLK_PAGEDOWN, 0, kScanPgDn, false}, {SDLK_INSERT, 0, kScanIns, false},
    {SDLK_DELETE, 0, kScanDel, false},    {SDLK_KP_8, 0, kScanUp, true},
    {SDLK_KP_2, 0, kScanDown, true},      {SDLK_KP_4, 0, kScanLeft, true},
    {SDLK_KP_6, 0, kScanRight, true},     {SDLK_KP_7, 0, kScanHome, true},
    {SDLK_KP_1, 0, kScanEnd, true},       {SDLK_KP_9, 0, kScanPgUp, true},
    {SDLK_KP_3, 0, kScanPgDn, true},      {SDLK_KP_0, 0, kScanIns, true},
    {SDLK_KP_PERIOD, 0, kScanDel, true},
};

bool KeyDown(const SDL_KeyboardEvent& k) {
  const SDL_Keycode sym = k.keysym.sym;
  const Uint16 mod = k.keysym.mod;
  if ((mod & KMOD_CTRL) && sym >= SDLK_a && sym <= SDLK_z) {
    ConsolePushKey(sym - SDLK_a + 1);
    return true;
  }
  for (const KeyRow& row : kKeys) {
    if (row.sym != sym || (row.keypad && (mod & KMOD_NUM))) continue;
    if (row.scan)
      ConsolePushExtended(row.scan);
    else
      ConsolePushKey(row.code);
    return true;
  }
  return false;
}

// Each character the PC had becomes its code; the others are dropped, as the PC could not type
// them. A malformed sequence ends the text.
bool Text(const char* text) {
  bool any = false;
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  const unsigned char* end = s + SDL_strlen(text);
  while (s < end) {
    uint32_t u = *s;
    int extra = u < 0x80 ? 0 : (u >> 5) == 6 ? 1 : (u >> 4) == 14 ? 2 : (u >> 3) == 30 ? 3 : -1;
    if (extra < 0 || end - s <= extra) return any;
    if (extra) u &= 0x3F >> extra;
    for (int i = 1; i <= extra; i++) {
      if ((s[i] & 0xC0) != 0x80) return any;
      u = u << 6 | (s[i] & 0x3F);
    }
    s += extra + 1;
    const int code = UnicodeToCp437(u);
    if (code < 0 || code == 0) continue;  // 0 would read as an extended key's first byte
    ConsolePushKey(code);
    any = true;
  }
  return any;
}

int Button(Uint8 b) {
  return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : -1;
}

// Window pixels to the framebuffer's; in the letterbox bars they lie outside it.
void ToPage(int wx, int wy, int* x, int* y) {
  WindowToPage(wx, wy, x, y);
  *x = std::clamp(*x, 0, 639);
  *y = std::clamp(*y, 0, 479);
}

bool OurWindow(Uint32 id) {
  SDL_Window* w = WindowSdl();
  return w && SDL_GetWindowID(w) == id;
}

bool Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
      return OurWindow(e.key.windowID) && KeyDown(e.key);
    case SDL_TEXTINPUT:
      return OurWindow(e.text.windowID) && Text(e.text.text);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int b = Button(e.button.button);
      if (b < 0 || !OurWindow(e.button.windowID)) return false;
      int x, y;
      ToPage(e.button.x, e.button.y, &x, &y);
      MouseDevEvent(b, e.type == SDL_MOUSEBUTTONDOWN, x, y);
      return true;
    }
    case SDL_MOUSEMOTION:
      if (OurWindow(e.motion.windowID)) {
        int x, y;
        ToPage(e.motion.x, e.motion.y, &x, &y);
        MouseDevMove(x, y);
      }
      return false;
    case SDL_WINDOWEVENT:
      if (!OurWindow(e.window.windowID)) return false;
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        WindowClosedByPlayer();
        return true;
      }
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
          e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        WindowNeedsRedraw();
      return false;
    case SDL_QUIT:  // the last window closed (signals are left to the console)
      WindowClosedByPlayer();
      return true;
    default:
      return false;
  }
}
}  // namespace

bool WindowPump() {
  bool input = false;
  if (WindowSdl()) {
    SDL_Event e;
    // The close destroys the window; what is still queued behind it belongs to no window.
    while (WindowSdl() && SDL_PollEvent(&e)) input |= Handle(e);
    input |= WindowCheckLost();
  }
  WindowTellGone();
  return input;
}
