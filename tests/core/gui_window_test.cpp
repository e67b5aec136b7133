// Graphics mode on the real window (SDL's dummy driver): the start-up's links open it at the first
// graphics mode with the panels drawn, text reaches the strip and every present, the host
// terminal shows a notice meanwhile, and the player's close returns to text mode with the session
// intact. Without any display the helper stays in text mode and says why once.
#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/mainloop.h"
#include "core/mapframe.h"
#include "map/map.h"
#include "core/startup.h"
#include "gui/button.h"
#include "gui/mouse.h"
#include "gui/panels.h"
#include "gui/terminal.h"
#include "platform/console.h"
#include "platform/console_internal.h"
#include "platform/graphics.h"
#include "platform/mousedev.h"
#include "platform/clock.h"
#include "platform/waitinput.h"
#include "db/settings.h"
#include "platform/window.h"
#include "support/harness.h"

namespace {

// What the host terminal would be sent now, from an unknown screen.
std::string HostScreen() {
  ConsoleRenderReset(80, 30);
  std::string out;
  ConsoleRender(&out);
  return out;
}

int LitPixels(int left, int top, int right, int bottom) {
  int n = 0;
  for (int y = top; y <= bottom; y++)
    for (int x = left; x <= right; x++) n += GraphicsPixel(0, x, y) != 0;
  return n;
}

void CloseByPlayer() {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  for (Uint32 id = 1; id < 64; id++)
    if (SDL_GetWindowFromID(id)) e.window.windowID = id;
  SDL_PushEvent(&e);
  WindowPump();
}

class GuiWindowTest : public HelperTest {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    HelperTest::SetUp();
    InstallGuiHooks();
    ASSERT_EQ(GraphicsInit(), 1);
    TextMode();
  }
  void TearDown() override {
    WindowClose();
    WindowSetBeforePresent(nullptr);
    WindowSetOnGone(nullptr);
    HelperTest::TearDown();
  }
};

TEST_F(GuiWindowTest, GraphicsModeOpensTheWindowWithThePanelsAndTheTerminalShowsANotice) {
  EXPECT_FALSE(WindowIsOpen()) << "start-up needs no window";
  GraphicsMode();
  ASSERT_EQ(GuiModeOn, 1);
  EXPECT_TRUE(WindowIsOpen());
  // The panels on the shown page: the button faces in their colours, the digit pad's labels.
  for (int16_t b : {EquipmentB, MapB, ZVComputerB, SpeedB}) {
    const BUTTON& button = *Buttons[b];
    EXPECT_EQ(GraphicsPixel(0, button.Left + 3, button.Top + 3), button.ButtonColor) << b;
  }
  EXPECT_GT(LitPixels(0, 0, 127, 330), 10000) << "the left column";
  EXPECT_EQ(GraphicsPixel(0, 1, 1), BLACK) << "the cut corner of the screen edge";
  EXPECT_EQ(GraphicsPixel(0, WinLeft - 6, WinTop + 10), WHITE) << "the window area's frame";
  EXPECT_EQ(GraphicsPixel(0, WinLeft - 1, WinTop + 10), DARKGRAY);

  const std::string host = HostScreen();
  EXPECT_NE(host.find(kInWindowNotice), std::string::npos);
  EXPECT_EQ(host.find("Command"), std::string::npos) << "the grid is not drawn behind it";
}

TEST_F(GuiWindowTest, TextGoesToTheStripAndEveryPresentDrawsTheConsoleFirst) {
  GraphicsMode();
  ASSERT_EQ(GuiModeOn, 1);
  EXPECT_EQ(LitPixels(CrtLeft, CrtTop, CrtRight, CrtBottom), 0);
  Puts("hello strip");
  EXPECT_EQ(ConsoleRowText(CrtMin + 6), "  hello strip");
  EXPECT_TRUE(WindowPresent());
  const int lit = LitPixels(CrtLeft, CrtTop, CrtRight, CrtBottom);
  EXPECT_GT(lit, 40) << "the frame drew the strip's cells";
  const uint64_t frames = WindowFramesPresented();

  // Written past the terminal's own drawing (as a colour sequence or a cursor move does): the
  // next present still shows it.
  gotoxy(CrtStart, CrtMax);
  ConsolePuts("\x1b[1;33mXYZ");
  EXPECT_TRUE(WindowPresent());
  EXPECT_EQ(WindowFramesPresented(), frames + 1);
  EXPECT_GT(LitPixels(CrtLeft, CrtBottom - 16, CrtRight, CrtBottom), 0);
  EXPECT_GT(LitPixels(CrtLeft, CrtTop, CrtRight, CrtBottom), lit);
}

TEST_F(GuiWindowTest, ThePlayersCloseReturnsToTextModeAndTheWindowOpensAgain) {
  Printf("before the window");
  GraphicsMode();
  ASSERT_EQ(GuiModeOn, 1);
  Puts("strip line");
  CloseByPlayer();
  ASSERT_TRUE(WindowPlayerClosed());
  EXPECT_EQ(GuiModeOn, 0) << "the poll that sees the close returns to text mode at once";
  MainLoopPass();
  EXPECT_EQ(GuiActive, 1) << "the GUI can be entered again";
  EXPECT_FALSE(WindowIsOpen());
  EXPECT_EQ(ConsoleRows(), 25);
  EXPECT_EQ(CrtMax, 25);
  EXPECT_EQ(wherey(), CrtMax);
  EXPECT_EQ(HostScreen().find(kInWindowNotice), std::string::npos)
      << "the terminal shows the text screen again";
  EXPECT_EQ(std::string(CrtArea[(CrtIndex + 7) % 8]), "strip line") << "the strip keeps its lines";
  MainLoopPass();
  EXPECT_EQ(GuiModeOn, 0) << "the close is acted on once";

  // A click opens it again, as from any text screen.
  MouseDevEvent(0, true, 100, 100);
  MouseDevEvent(0, false, 100, 100);
  MainLoopPass();
  EXPECT_EQ(GuiModeOn, 1);
  EXPECT_TRUE(WindowIsOpen());
  EXPECT_FALSE(WindowPlayerClosed());
}

// The speed setting's pause before each scroll shows the line just ended in a frame of its own,
// lasts its steps of 25 ms, and no longer than an abandon or the window.
TEST_F(GuiWindowTest, TheSpeedPauseShowsEachLineAndEndsForAnAbandon) {
  struct Case {
    int16_t speed;
    bool abandon;
    int64_t paused;  // per scroll, in milliseconds
  } cases[] = {{0, false, 0}, {8, false, 200}, {-1, false, 0}, {32767, true, 0}};
  GraphicsMode();
  ASSERT_EQ(GuiModeOn, 1);
  for (const Case& c : cases) {
    CrtSpeed = c.speed;
    if (c.abandon) WaitAbandonSignal();
    WindowPresent();
    const uint64_t frames = WindowFramesPresented();
    const int64_t start = ClockMs();
    for (int i = 1; i <= 3; i++) Puts(("line " + std::to_string(i)).c_str());
    EXPECT_EQ(ClockMs() - start, 3 * c.paused) << c.speed;
    if (c.paused > 0) {
      EXPECT_EQ(WindowFramesPresented(), frames + 3) << "each line is shown as its pause begins";
    }
  }
  CrtSpeed = 0;
}

TEST_F(GuiWindowTest, TheCloseDuringThePauseReturnsToTextModeAtOnce) {
  GraphicsMode();
  ASSERT_EQ(GuiModeOn, 1);
  CrtSpeed = 40;  // a second before each scroll
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  for (Uint32 id = 1; id < 64; id++)
    if (SDL_GetWindowFromID(id)) e.window.windowID = id;
  SDL_PushEvent(&e);  // waiting in the window's queue until the pause takes it
  const int64_t start = ClockMs();
  Puts("the line being shown");
  EXPECT_EQ(GuiModeOn, 0);
  EXPECT_FALSE(WindowIsOpen());
  EXPECT_LT(ClockMs() - start, 1000) << "the pause ended with the window";
  Puts("on the terminal");
  EXPECT_EQ(Row(CrtMax - 1), "on the terminal");
  for (int y = 1; y <= 25; y++)
    EXPECT_EQ(Row(y).find("the line being shown"), std::string::npos) << "the strip is not "
                                                                        "redrawn on the terminal";
  CrtSpeed = 0;
}

// Text in the window area is on the page at once: what is drawn over it before the next frame
// (the map over a listing) stays on top of it in that frame.
TEST_F(GuiWindowTest, WhatIsDrawnOverAListingStaysOnTopAtTheNextFrame) {
  GraphicsMode();
  ASSERT_EQ(GuiModeOn, 1);
  gotoxy(WinStart, WinMin + 2);
  Printf("1234 BBS  5678 SSB");
  setviewport(WinLeft, WinTop, WinRight, WinBottom, 1);
  setfillstyle(SOLID_FILL, RED);
  bar(0, 0, WinWidth - 1, WinHeight - 1);
  setviewport(0, 0, MaxX, MaxY, 1);
  ASSERT_TRUE(WindowPresent());
  const int top = 16 * (WinMin + 1), left = 8 * (WinStart - 1);
  int red = 0;
  for (int y = top; y < top + 16; y++)
    for (int x = left; x < left + 8 * 18; x++) red += GraphicsPixel(0, x, y) == RED;
  EXPECT_EQ(red, 16 * 8 * 18);
}

// A burst of sector screens within a frame: the map shows the last of them once the main loop
// gets its turn, however the burst fell into frames.
TEST_F(GuiWindowTest, ABurstOfSectorScreensEndsWithTheMapOfTheLast) {
  GraphicsMode();
  ASSERT_EQ(GuiModeOn, 1);
  ClockUseVirtual(false);  // frames are real time
  for (int s = 1; s <= 50; s++) MapFrameSector(s);
  MapFrameFlush(true);
  EXPECT_EQ(InSector, 50);
  MapFrameSector(7);
  TextMode();
  MapFrameFlush(true);  // graphics mode has gone: nothing is drawn
  EXPECT_EQ(GuiModeOn, 0);
  ClockUseVirtual(true);
}

TEST_F(GuiWindowTest, TheShownPointerFollowsTheDriversCounter) {
  GraphicsMode();
  ASSERT_EQ(GuiModeOn, 1);
  WindowPresent();
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), MouseDevShown() > 0 ? SDL_ENABLE : SDL_DISABLE);
  mHide();
  WindowPresent();
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  mShow();
  WindowPresent();
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), MouseDevShown() > 0 ? SDL_ENABLE : SDL_DISABLE);
}

TEST_F(GuiWindowTest, TerminalClicksReachTheDriverOnlyInTextMode) {
  int x, y;
  MouseDevReleased(0, nullptr, nullptr);
  ConsoleFeedInput("\x1b[<0;11;6M\x1b[<0;11;6m", 20, 0);
  EXPECT_EQ(MouseDevReleased(0, &x, &y), 1) << "text mode: the terminal is the pointer";
  EXPECT_EQ(x, 80);
  GraphicsMode();
  ASSERT_EQ(GuiModeOn, 1);
  ConsoleFeedInput("\x1b[<0;11;6M\x1b[<0;11;6m", 20, 0);
  EXPECT_EQ(MouseDevReleased(0, &x, &y), 0) << "a click on the notice is not on the panels";
  TextMode();
  ConsoleFeedInput("\x1b[<0;11;6M\x1b[<0;11;6m", 20, 0);
  EXPECT_EQ(MouseDevReleased(0, &x, &y), 1);
}

TEST_F(GuiWindowTest, TheDriversMovesAreMadeByTheWindowAtThePresent) {
  GraphicsMode();
  ASSERT_EQ(GuiModeOn, 1);
  mMove(StoreX, StoreY);
  WindowPresent();  // the dummy driver's pointer is over no window: the move is dropped
  EXPECT_FALSE(MouseDevTakeWarp(nullptr, nullptr));
  EXPECT_EQ(mPos()->column, StoreX);
  EXPECT_EQ(mPos()->row, StoreY);
}

class NoDisplayTest : public HelperTest {
 protected:
  void SetUp() override {
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
      const char* was = getenv(v);
      saved.push_back({v, was ? std::string(was) : std::string(), was != nullptr});
      unsetenv(v);
    }
    HelperTest::SetUp();
    InstallGuiHooks();
  }
  void TearDown() override {
    HelperTest::TearDown();
    WindowSetBeforePresent(nullptr);
    for (const Saved& s : saved)
      if (s.set) setenv(s.name, s.value.c_str(), 1);
  }
  struct Saved {
    const char* name;
    std::string value;
    bool set;
  };
  std::vector<Saved> saved;
};

TEST_F(NoDisplayTest, StaysInTextModeAndSaysWhyOnce) {
  ASSERT_EQ(GraphicsInit(), 1) << "the panels need no display";
  TextMode();
  Printf("game text");
  // The click opens the command line, which is read from the keyboard: a backspace cancels it.
  Keys("\b");
  MouseDevEvent(0, false, 10, 10);
  Keys("\b");  // the command line the click opens, left again
  MainLoopPass();
  EXPECT_EQ(GuiModeOn, 0);
  EXPECT_EQ(GuiActive, 0);
  EXPECT_FALSE(WindowIsOpen());
  EXPECT_EQ(Row(1), "game text");
  EXPECT_EQ(Row(2), "No graphics display: the GUI needs X11 or Wayland.");
  Keys("\b");
  MouseDevEvent(0, false, 10, 10);
  Keys("\b");
  MainLoopPass();
  int said = 0;
  for (int y = 1; y <= 25; y++)
    said += Row(y) == "No graphics display: the GUI needs X11 or Wayland.";
  EXPECT_EQ(said, 1);
  EXPECT_EQ(HostScreen().find(kInWindowNotice), std::string::npos);
}

}  // namespace
