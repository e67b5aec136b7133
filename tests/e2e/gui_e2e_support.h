// The graphics window's end-to-end fixture: the practice game in a tmux pane, the helper's window
// on a private X server, its pixels read back as palette indices and compared with what this
// process's own GUI, built headless, draws; clicks and keys sent to the window with xdotool.
#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "e2e/tmux_support.h"
#include "support/harness.h"
#include "support/xvfb.h"
#include "../gui/widget_support.h"

extern const std::string kBin;
extern const char kNotice[];

// Waits up to ten seconds of real time until the pane no longer shows text.
bool WaitGone(TmuxPane& pane, const std::string& text);

// The window's 640x480 page as palette indices, 16 where no colour of the palette matches.
using Page = std::vector<uint8_t>;
// An inclusive rectangle of the page.

struct Region {
  int left, top, right, bottom;
};

class GuiFollowsE2E : public HelperTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::string X(const std::string& command);
  // The practice game in a pane of its own, past the player's info to the first sector screen.
  bool StartGame();
  // The terminal's click report: the window opens; the pointer goes in (no window manager:
  // the keyboard follows the pointer).
  bool OpenWindow();
  // Colours are matched with the GUI's palette, or with `palette` (16 entries of 0xRRGGBB).
  Page Capture(const uint32_t* palette = nullptr);
  // The page written as a palette PNG in the GUI's colours.
  static bool SavePage(const Page& page, const std::string& path, std::string* error);
  // Waits up to ten seconds of real time for the capture to satisfy `ok`; where it times out
  // and ZVH_E2E_SHOTS names a folder, the last capture is written there.
  bool WaitPage(const std::function<bool(const Page&)>& ok, Page* page, int seconds = 10,
                const uint32_t* palette = nullptr);
  // A click on framebuffer pixel (x, y): the window is scaled two to one.
  void ClickAt(int x, int y);
  void ClickButton(int16_t button);  // in the middle of its face
  // The digit pad's four columns of 0..9 clicked to show `value`.
  void ClickPad(int value);

  // The readout's box in the capture lights exactly the pixels of `text`, right-aligned.
  static bool Shows(const Page& page, int16_t index, const std::string& text);
  bool WaitShows(int16_t index, const std::string& text, Page* page, int seconds = 10);
  // The pixels of the region equal those of this process's page 0.
  static bool SameAsHeadless(const Page& page, const Region& r);
  // What the pad shows in the capture: the value whose headless drawing matches, -1 if none.
  static int PadValue(const Page& page);
  static bool SameRegion(const Page& a, const Page& b, const Region& r);
  // The strip's text line `line` (0 at the top), its first `cells` cells.
  static std::vector<uint8_t> StripLine(const Page& page, int line, int cells);
  static bool Blank(const std::vector<uint8_t>& pixels);
  // The capture compared with tests/e2e/golden/NAME.png outside `masked`, which the picture
  // shows painted LIGHTMAGENTA; ZVH_UPDATE_GOLDEN=1 writes it anew.
  testing::AssertionResult MatchesGolden(const std::string& name, Page page,
                                         const std::vector<Region>& masked);

  Xvfb server_;
  std::string dir_;
  std::unique_ptr<TmuxPane> pane_;
  unsigned long window_ = 0;
  std::string id_;
  uint32_t palette_[16] = {};
};
