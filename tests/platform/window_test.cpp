// The graphics window on SDL's dummy driver, on both ways of presenting (the window surface and
// SDL's renderer): keys and text become the PC's codes, clicks arrive in framebuffer pixels
// through the letterbox, the close button closes the window and raises the flag, and a present
// converts page 0 through the palette, only when and where something changed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/clock.h"
#include "platform/mousedev.h"
#include "platform/speaker.h"
#include "platform/waitinput.h"
#include "platform/window.h"

namespace {

class WindowTest : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("ZVH_WINDOW_PRESENT", GetParam(), 1);
    ConsoleOpenTest();
    MouseDevReset();
    GraphicsReset();
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    ASSERT_EQ(graphresult(), grOk);
    std::string error;
    ASSERT_TRUE(WindowOpen(&error)) << error;
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the opening's own window events
  }
  void TearDown() override {
    WindowClose();
    ConsoleClose();
    GraphicsReset();
    unsetenv("ZVH_WINDOW_PRESENT");
  }

  static std::vector<int> TakeQueued() {
    std::vector<int> out;
    while (ConsoleKeysQueued() > 0) out.push_back(getch());
    return out;
  }
  static std::vector<int> Keys() {
    WindowPump();
    return TakeQueued();
  }
};

// The id of the one window SDL has open.
Uint32 OpenWindowId() {
  for (Uint32 id = 1; id < 64; id++)
    if (SDL_GetWindowFromID(id)) return id;
  return 0;
}

void PushKey(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.windowID = OpenWindowId();
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  SDL_PushEvent(&e);
}

void PushText(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = OpenWindowId();
  SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
  SDL_PushEvent(&e);
}

void PushButton(Uint8 button, bool down, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = OpenWindowId();
  e.button.button = button;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

void PushWindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = OpenWindowId();
  e.window.event = what;
  SDL_PushEvent(&e);
}

TEST_P(WindowTest, KeysBecomeThePcCodes) {
  struct Case {
    const char* name;
    SDL_Keycode sym;
    Uint16 mod;
    std::vector<int> want;
  };
  const Case cases[] = {
      {"Enter", SDLK_RETURN, KMOD_NONE, {13}},
      {"keypad Enter", SDLK_KP_ENTER, KMOD_NONE, {13}},
      {"Backspace", SDLK_BACKSPACE, KMOD_NONE, {8}},
      {"Tab", SDLK_TAB, KMOD_NONE, {9}},
      {"Escape", SDLK_ESCAPE, KMOD_NONE, {27}},
      {"F1", SDLK_F1, KMOD_NONE, {0, kScanF1}},
      {"F10", SDLK_F10, KMOD_NONE, {0, kScanF10}},
      {"Up", SDLK_UP, KMOD_NONE, {0, kScanUp}},
      {"Down", SDLK_DOWN, KMOD_NONE, {0, kScanDown}},
      {"Left", SDLK_LEFT, KMOD_NONE, {0, kScanLeft}},
      {"Right", SDLK_RIGHT, KMOD_NONE, {0, kScanRight}},
      {"Home", SDLK_HOME, KMOD_NONE, {0, kScanHome}},
      {"End", SDLK_END, KMOD_NONE, {0, kScanEnd}},
      {"PgUp", SDLK_PAGEUP, KMOD_NONE, {0, kScanPgUp}},
      {"PgDn", SDLK_PAGEDOWN, KMOD_NONE, {0, kScanPgDn}},
      {"Ins", SDLK_INSERT, KMOD_NONE, {0, kScanIns}},
      {"Del", SDLK_DELETE, KMOD_NONE, {0, kScanDel}},
      {"keypad 8 without Num Lock", SDLK_KP_8, KMOD_NONE, {0, kScanUp}},
      {"keypad period without Num Lock", SDLK_KP_PERIOD, KMOD_NONE, {0, kScanDel}},
      {"keypad 8 with Num Lock types through text", SDLK_KP_8, KMOD_NUM, {}},
      {"Ctrl+A", SDLK_a, KMOD_LCTRL, {1}},
      {"Ctrl+Z", SDLK_z, KMOD_RCTRL, {26}},
      {"Shift+F2 as F2", SDLK_F2, KMOD_LSHIFT, {0, kScanF2}},
      {"a letter types through text only", SDLK_a, KMOD_NONE, {}},
      {"a lone Shift", SDLK_LSHIFT, KMOD_LSHIFT, {}},
  };
  for (const Case& c : cases) {
    PushKey(c.sym, c.mod);
    EXPECT_EQ(Keys(), c.want) << c.name;
  }
}

TEST_P(WindowTest, TypedTextBecomesCp437) {
  struct Case {
    const char* utf8;
    std::vector<int> want;
  };
  const Case cases[] = {
      {"a", {'a'}},
      {"Z9 ", {'Z', '9', ' '}},
      {"\xC3\xA9", {0x82}},                // é
      {"\xC2\xA2\xC3\x85", {0x9B, 0x8F}},  // the cent sign and Å
      {"\xE2\x96\x91", {0xB0}},            // the light shade block
      {"\xE2\x82\xAC", {}},                // the euro sign: the PC had none
      {"\xF0\x9F\x98\x80x", {'x'}},        // an emoji is dropped, what follows kept
      {"a\xC3", {'a'}},                    // a cut sequence ends the text
  };
  for (const Case& c : cases) {
    PushText(c.utf8);
    EXPECT_EQ(Keys(), c.want) << c.utf8;
  }
}

TEST_P(WindowTest, KeysReachGetchThroughKbhitAndTheWait) {
  PushText("q");
  EXPECT_EQ(kbhit(), 1);
  EXPECT_EQ(getch(), 'q');
  PushKey(SDLK_F3);
  WaitInput(60000);  // input the window already holds ends the wait at once
  EXPECT_EQ(TakeQueued(), (std::vector<int>{0, kScanF3}));
}

TEST_P(WindowTest, ClicksArriveInFramebufferPixelsThroughTheLetterbox) {
  // Twice the size and 40 pixels taller: the picture sits 20 pixels down, doubled.
  SDL_Window* w = SDL_GetWindowFromID(OpenWindowId());
  ASSERT_NE(w, nullptr);
  SDL_SetWindowSize(w, 1280, 1000);
  WindowPump();
  PushButton(SDL_BUTTON_LEFT, true, 200, 120);
  EXPECT_TRUE(WindowPump());
  EXPECT_EQ(MouseDevHeld(), 1);
  PushButton(SDL_BUTTON_LEFT, false, 202, 122);
  PushButton(SDL_BUTTON_RIGHT, true, 1279, 999);  // in the bar below: the bottom-right pixel
  PushButton(SDL_BUTTON_RIGHT, false, 1279, 999);
  PushButton(SDL_BUTTON_MIDDLE, false, 10, 30);  // no button of the driver's
  WindowPump();
  int x = -1, y = -1;
  EXPECT_EQ(MouseDevReleased(0, &x, &y), 1);
  EXPECT_EQ(x, 101);
  EXPECT_EQ(y, 51);
  EXPECT_EQ(MouseDevReleased(1, &x, &y), 1);
  EXPECT_EQ(x, 639);
  EXPECT_EQ(y, 479);
  EXPECT_EQ(MouseDevHeld(), 0);

  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = OpenWindowId();
  e.motion.x = 640;
  e.motion.y = 500;
  SDL_PushEvent(&e);
  EXPECT_FALSE(WindowPump());  // motion is no input to wake for
  MouseDevPos(&x, &y);
  EXPECT_EQ(x, 320);
  EXPECT_EQ(y, 240);
}

TEST_P(WindowTest, CloseButtonClosesTheWindowAndRaisesTheFlag) {
  EXPECT_FALSE(WindowPlayerClosed());
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  PushText("x");  // behind the close: belongs to no window
  EXPECT_TRUE(WindowPump());
  EXPECT_FALSE(WindowIsOpen());
  EXPECT_TRUE(WindowPlayerClosed());
  EXPECT_EQ(ConsoleKeysQueued(), 0u);
  WaitInput(0);  // a wait with the window gone is a plain wait

  std::string error;
  ASSERT_TRUE(WindowOpen(&error)) << error;  // it opens again
  EXPECT_FALSE(WindowPlayerClosed());
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  WindowPump();
  EXPECT_FALSE(WindowIsOpen());
  EXPECT_TRUE(WindowPlayerClosed());
}

// The speaker's audio keeps SDL's events alive after the window closes, and with them the quit
// SDL queues behind the last window's close: the next window is not closed by it.
TEST_P(WindowTest, ACloseLeftQueuedDoesNotCloseTheNextWindow) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SpeakerUseTest(false);
  sound(500);  // the selection click before the close
  delay(8);
  nosound();
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  WindowPump();
  ASSERT_FALSE(WindowIsOpen());
  std::string error;
  ASSERT_TRUE(WindowOpen(&error)) << error;
  WindowPump();
  WaitInput(0);
  EXPECT_TRUE(WindowIsOpen());
  EXPECT_FALSE(WindowPlayerClosed());
  SpeakerClose();
  SpeakerUseTest(true);
}

// A range the program sets holds the system pointer inside its part of the window, scaled as
// the frame is; a second range replaces it, and closing the window lets the pointer go.
TEST_P(WindowTest, TheDriversRangeConfinesTheSystemPointer) {
  SDL_Window* w = SDL_GetWindowFromID(OpenWindowId());
  WindowPresent();
  EXPECT_EQ(SDL_GetWindowMouseRect(w), nullptr) << "no range set, no hold";
  const struct {
    int xmin, xmax, ymin, ymax;
    SDL_Rect want;
  } cases[] = {
      {100, 299, 50, 199, {100, 50, 200, 150}},
      {0, 639, 0, 479, {0, 0, 640, 480}},
  };
  for (const auto& c : cases) {
    MouseDevRange(c.xmin, c.xmax, c.ymin, c.ymax);
    WindowPresent();
    const SDL_Rect* r = SDL_GetWindowMouseRect(w);
    ASSERT_NE(r, nullptr) << c.xmin;
    EXPECT_TRUE(SDL_RectEquals(r, &c.want)) << r->x << "," << r->y << " " << r->w << "x" << r->h;
  }
  WindowClose();
  EXPECT_FALSE(MouseDevRangeOf(nullptr, nullptr, nullptr, nullptr));
  int x, y;
  MouseDevMove(639, 0);
  MouseDevPos(&x, &y);
  EXPECT_EQ(x, 639) << "the whole screen again";
  std::string error;
  ASSERT_TRUE(WindowOpen(&error)) << error;
  WindowPresent();
  EXPECT_EQ(SDL_GetWindowMouseRect(SDL_GetWindowFromID(OpenWindowId())), nullptr);
}

// The window's pixels as shown, w x h of them from its top left corner (the dummy desktop leaves
// the window at scale 1), as ARGB.
std::vector<uint32_t> Rendered(int w = 640, int h = 480) {
  SDL_Window* window = SDL_GetWindowFromID(OpenWindowId());
  std::vector<uint32_t> px(size_t(w) * h);
  if (SDL_Renderer* r = SDL_GetRenderer(window)) {
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4) != 0)
      px.clear();
    return px;
  }
  SDL_Surface* s = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!s || s->w < w || s->h < h ||
      SDL_ConvertPixels(w, h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_ARGB8888,
                        px.data(), w * 4) != 0)
    px.clear();
  return px;
}

TEST_P(WindowTest, PresentShowsPageZeroThroughThePalette) {
  setcolor(WHITE);
  line(0, 0, 639, 0);
  putpixel(5, 7, BROWN);
  setactivepage(1);
  putpixel(6, 7, WHITE);  // the hidden page is not shown
  setactivepage(0);
  ASSERT_TRUE(WindowPresent());
  std::vector<uint32_t> px = Rendered();
  ASSERT_EQ(px.size(), 640u * 480u);
  EXPECT_EQ(px[0], 0xFFFFFFFFu);
  EXPECT_EQ(px[639], 0xFFFFFFFFu);
  EXPECT_EQ(px[7 * 640 + 5], 0xFFAA5500u);  // brown: DAC 20
  EXPECT_EQ(px[7 * 640 + 6], 0xFF000000u);

  setrgbpalette(20, 63, 0, 32);  // brown's DAC entry
  ASSERT_TRUE(WindowPresent());
  px = Rendered();
  EXPECT_EQ(px[7 * 640 + 5], 0xFFFF0082u);
}

TEST_P(WindowTest, PresentsOnlyWhenThePageOrThePaletteChanged) {
  WindowPresent();
  const uint64_t frames = WindowFramesPresented();
  EXPECT_FALSE(WindowPresent());
  WaitInput(0);
  EXPECT_EQ(WindowFramesPresented(), frames);

  putpixel(639, 479, RED);
  // A wait presents first, once a frame's time has passed since the last present.
  for (int i = 0; i < 3 && WindowFramesPresented() == frames; i++) WaitInput(20);
  EXPECT_EQ(WindowFramesPresented(), frames + 1);
  EXPECT_LE(WindowPresentDueMs(), 16) << "a frame at most 60 times a second";
  putpixel(639, 479, RED);  // the same pixel again changes nothing
  EXPECT_FALSE(WindowPresent());

  setactivepage(1);
  putpixel(1, 1, RED);
  setactivepage(0);
  EXPECT_FALSE(WindowPresent());

  setrgbpalette(0, 10, 10, 10);
  EXPECT_TRUE(WindowPresent());
  EXPECT_EQ(WindowFramesPresented(), frames + 2);

  PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);  // drawn again, not converted again
  WindowPump();
  EXPECT_TRUE(WindowPresent());
  EXPECT_EQ(WindowFramesPresented(), frames + 2);
}

TEST_P(WindowTest, TheSurfaceShowsThePageScaledAndRedrawsOnlyWhatChanged) {
  if (std::string(GetParam()) != "surface") GTEST_SKIP() << "the renderer scales on the GPU";
  // Twice the size and 40 pixels taller: the picture sits 20 pixels down, doubled.
  SDL_Window* w = SDL_GetWindowFromID(OpenWindowId());
  ASSERT_NE(w, nullptr);
  SDL_SetWindowSize(w, 1280, 1000);
  WindowPump();
  auto index = [](int x, int y) { return (x / 3 + y / 5 + x * y) % 16; };
  for (int y = 0; y < 480; y++)
    for (int x = 0; x < 640; x++) putpixel(x, y, index(x, y));
  ASSERT_TRUE(WindowPresent());
  uint32_t argb[16];
  for (int i = 0; i < 16; i++) argb[i] = WindowArgb(GraphicsColorRgb(i));
  std::vector<uint32_t> px = Rendered(1280, 1000);
  ASSERT_EQ(px.size(), 1280u * 1000u);
  int bad = 0;
  for (int wy = 0; wy < 1000; wy++)
    for (int wx = 0; wx < 1280; wx++) {
      const bool bar = wy < 20 || wy >= 980;
      const uint32_t want = bar ? 0xFF000000u : argb[index(wx / 2, (wy - 20) / 2)];
      bad += px[size_t(wy) * 1280 + wx] != want;
    }
  EXPECT_EQ(bad, 0) << "each page pixel as a 2x2 block, black bars above and below";

  // Stale pixels written into the window stay where the page did not change.
  SDL_Surface* s = SDL_GetWindowSurface(w);
  ASSERT_NE(s, nullptr);
  const uint32_t marker = SDL_MapRGB(s->format, 0x12, 0x34, 0x56);
  SDL_FillRect(s, nullptr, marker);
  putpixel(100, 50, (index(100, 50) + 1) % 16);
  putpixel(639, 479, (index(639, 479) + 1) % 16);
  ASSERT_TRUE(WindowPresent());
  px = Rendered(1280, 1000);
  for (auto [x, y] : {std::pair{100, 50}, std::pair{639, 479}})
    for (int k = 0; k < 4; k++)
      EXPECT_EQ(px[size_t(20 + 2 * y + k / 2) * 1280 + 2 * x + k % 2],
                argb[(index(x, y) + 1) % 16])
          << x << "," << y;
  EXPECT_EQ(px[size_t(20 + 100) * 1280 + 202], 0xFF123456u) << "the pixel beside: not redrawn";
  EXPECT_EQ(px[size_t(20 + 480) * 1280 + 640], 0xFF123456u);
  EXPECT_EQ(px[0], 0xFF123456u) << "the bars are not redrawn either";
}

INSTANTIATE_TEST_SUITE_P(Paths, WindowTest, testing::Values("surface", "renderer"));

TEST(WindowConvert, EachIndexThroughTheTable) {
  std::vector<uint8_t> page(640 * 480);
  for (size_t i = 0; i < page.size(); i++) page[i] = static_cast<uint8_t>(i % 17);  // 16: masked
  uint32_t table[16];
  for (int i = 0; i < 16; i++) table[i] = 0xFF000000u | (i * 0x111111u);
  const int pitch = 640 * 4 + 64;  // a texture row may be longer than its pixels
  std::vector<uint8_t> out(static_cast<size_t>(pitch) * 480, 0xEE);
  WindowConvertFrame(page.data(), table, out.data(), pitch);
  for (int y : {0, 1, 239, 479}) {
    const auto* row = reinterpret_cast<const uint32_t*>(out.data() + y * pitch);
    for (int x : {0, 1, 16, 638, 639}) {
      const int index = (y * 640 + x) % 17;
      EXPECT_EQ(row[x], table[index & 15]) << x << "," << y;
    }
    EXPECT_EQ(out[y * pitch + 640 * 4], 0xEE);  // the padding is left alone
  }
}

TEST(WindowConvert, SixBitLevelsSpanTheWholeByte) {
  EXPECT_EQ(WindowArgb({0, 0, 0}), 0xFF000000u);
  EXPECT_EQ(WindowArgb({63, 63, 63}), 0xFFFFFFFFu);
  EXPECT_EQ(WindowArgb({42, 21, 1}), 0xFFAA5504u);
}

TEST(WindowScale, DoubledWhereTheDesktopHasRoom) {
  EXPECT_EQ(WindowScaleFor(1920, 1080), 2);
  EXPECT_EQ(WindowScaleFor(1280, 1024), 2);
  EXPECT_EQ(WindowScaleFor(1280, 960), 1);  // no room left for the title bar
  EXPECT_EQ(WindowScaleFor(1366, 768), 1);
  EXPECT_EQ(WindowScaleFor(800, 600), 1);
}

TEST(WindowNoDisplay, ADriverThatShowsNothingOnADesktopIsRefused) {
  const char* was = std::getenv("SDL_VIDEODRIVER");
  const std::string saved = was ? was : "";
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::string error;
  EXPECT_FALSE(WindowOpen(&error));
  EXPECT_NE(error.find("offscreen"), std::string::npos) << error;
  EXPECT_NE(error.find("The helper stays in text mode."), std::string::npos) << error;
  EXPECT_FALSE(WindowIsOpen());
  if (was)
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_VIDEODRIVER");
}

TEST(WindowNoDisplay, SaysWhyAndStaysClosed) {
  const char* names[] = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"};
  std::string saved[3];
  bool had[3];
  for (int i = 0; i < 3; i++) {
    const char* v = std::getenv(names[i]);
    had[i] = v != nullptr;
    if (v) saved[i] = v;
    unsetenv(names[i]);
  }
  std::string error;
  EXPECT_FALSE(WindowOpen(&error));
  EXPECT_EQ(error, "No graphics display: the GUI needs X11 or Wayland.");
  EXPECT_FALSE(WindowIsOpen());
  EXPECT_EQ(WindowWaitFd(), -1);
  for (int i = 0; i < 3; i++)
    if (had[i]) setenv(names[i], saved[i].c_str(), 1);
}

}  // namespace
