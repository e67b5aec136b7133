// The graphics window's end-to-end fixture.
#include "e2e/gui_e2e_support.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <thread>

#include "gui/button.h"
#include "gui/panels.h"
#include "gui/readout.h"
#include "gui/terminal.h"
#include "platform/graphics.h"
#include "platform/window.h"
#include "support/png_read.h"

const std::string kBin = std::string(ZVH_BINARY_DIR) + "/bin/";
const char kNotice[] = "Zorvane Helper is in its graphics window";

namespace {

// Takes the place of the real window opener and opens nothing, so this process can enter graphics
// mode and draw its reference pages in memory.
bool OpenOk(std::string*) {
  return true;
}

// The pad's digit cells: 12 pixels wide and high, as the panels lay them out.
constexpr int kDigitCell = 12;

}  // namespace

// Looks every 50 ms for up to ten seconds. Text that has not appeared yet counts as gone, so wait
// for it to show before calling this.
bool WaitGone(TmuxPane& pane, const std::string& text) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (pane.Screen().find(text) != std::string::npos) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

void GuiFollowsE2E::SetUp() {
  if (!XvfbInstalled()) GTEST_SKIP() << "Xvfb or xdotool is not installed";
  HelperTest::SetUp();
  // Must be set before GraphicsMode is called, which would otherwise use the real opener.
  GraphicsWindowOpen = OpenOk;
  GraphicsMode();
  ASSERT_EQ(GuiModeOn, 1);
  // The top byte is cut off because captured pixels are compared as plain 24-bit colours.
  for (int i = 0; i < 16; i++) palette_[i] = WindowArgb(GraphicsColorRgb(i)) & 0xffffff;
  ASSERT_TRUE(server_.Start());
  dir_ = ExampleFolder();
  ASSERT_FALSE(dir_.empty());
}

void GuiFollowsE2E::TearDown() {
  // Lets go of the pane before the folder it was started in is removed.
  pane_.reset();
  if (!dir_.empty()) Shell("rm -rf '" + dir_ + "'");
  HelperTest::TearDown();
}

// The timeout keeps a command that waits forever from hanging the test. Error output is dropped,
// so a failure shows only as missing output.
std::string GuiFollowsE2E::X(const std::string& command) {
  return Shell("DISPLAY=" + server_.Display() + " timeout 10 " + command + " 2>/dev/null");
}

bool GuiFollowsE2E::StartGame() {
  // The two variables are unset so that the window goes to the test's own X server and not to the
  // desktop of whoever runs the tests.
  pane_ = std::make_unique<TmuxPane>(
      dir_, "unset WAYLAND_DISPLAY SDL_VIDEODRIVER; DISPLAY=" + server_.Display() +
                " ASAN_OPTIONS=detect_leaks=0 " + kBin + "zvhelp --practice 1");
  if (!pane_->WaitFor("Devices           : Atmos Processor, Ion Cannon ***")) return false;
  pane_->Key("Enter");
  return pane_->WaitFor("Warps lead to Sector(s) : - 112 - 583");
}

bool GuiFollowsE2E::OpenWindow() {
  // Button 0 at column 10, row 5: the sequence ending in M is the press, the one ending in m the
  // release.
  pane_->Type("\x1b[<0;10;5M\x1b[<0;10;5m");  // the terminal's report of a left click
  if (!pane_->WaitFor(kNotice)) return false;
  // With --sync the search waits until the window exists, for at most the ten seconds that X
  // allows. The anchors keep out windows that merely contain the name.
  id_ = X("xdotool search --sync --name '^Zorvane Helper$'");
  while (!id_.empty() && id_.back() == '\n') id_.pop_back();
  if (id_.empty()) return false;
  window_ = std::stoul(id_);
  X("xdotool mousemove --window " + id_ + " 300 300");
  return true;
}

Page GuiFollowsE2E::Capture(const uint32_t* palette) {
  if (!palette) palette = palette_;
  XvfbImage image;
  // Pixels start as 16, which is no palette index. That value remains where a colour matches
  // nothing, and everywhere when the capture fails, so such a page cannot pass for a drawn one.
  Page page(640 * 480, 16);
  if (!XvfbCapture(server_.Display(), window_, &image) || image.width < 640) return page;
  // A window 1280 pixels wide gives a scale of 2, and each page pixel is read from the top left
  // corner of its block: (10, 5) comes from column 20, row 10.
  const int scale = image.width / 640;
  for (int y = 0; y < 480 && y * scale < image.height; y++)
    for (int x = 0; x < 640; x++) {
      const uint32_t c = image.rgb[size_t(y * scale) * image.width + x * scale];
      for (int i = 0; i < 16; i++)
        if (palette[i] == c) {
          page[y * 640 + x] = uint8_t(i);
          break;
        }
    }
  return page;
}

// Overwrites page 1 of this process but puts the active page back. The mask turns the 16 of an
// unmatched pixel into colour 0.
bool GuiFollowsE2E::SavePage(const Page& page, const std::string& path, std::string* error) {
  // Through this process's page 1, so the picture has the palette the GUI draws with.
  const int active = GraphicsActivePage();
  setactivepage(1);
  setviewport(0, 0, getmaxx(), getmaxy(), 1);
  for (int y = 0; y < 480; y++)
    for (int x = 0; x < 640; x++) putpixel(x, y, page[y * 640 + x] & 15);
  setactivepage(active);
  return GraphicsSavePng(1, path, error);
}

bool GuiFollowsE2E::WaitPage(const std::function<bool(const Page&)>& ok, Page* page, int seconds,
                             const uint32_t* palette) {
  // At least one capture is made even with zero seconds, and the caller's page holds the last one
  // whether the wait succeeded or not.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    *page = Capture(palette);
    if (ok(*page)) return true;
    if (std::chrono::steady_clock::now() > end) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // What the window showed instead, for the one who reads the failure.
  if (const char* shots = std::getenv("ZVH_E2E_SHOTS")) {
    // The counter runs on through the whole process, so a later timeout does not overwrite an
    // earlier picture.
    static int serial = 0;
    SavePage(*page, std::string(shots) + "/timeout-" + std::to_string(serial++) + ".png", nullptr);
  }
  return false;
}

// Takes page coordinates and expects the window at twice that size. The added 1 stays within the
// doubled pixel: x 10 becomes 21, from the block of 20 and 21.
void GuiFollowsE2E::ClickAt(int x, int y) {
  X("xdotool mousemove --window " + id_ + " " + std::to_string(2 * x + 1) + " " +
    std::to_string(2 * y + 1) + " click 1");
}

void GuiFollowsE2E::ClickButton(int16_t button) {
  const BUTTON& b = *Buttons[button];
  ClickAt((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
}

void GuiFollowsE2E::ClickPad(int value) {
  const BUTTON& pad = *Buttons[DigitsB];
  // Thousands come first, so 583 gives 0, 5, 8, 3. Anything above 9999 loses its higher digits.
  const int digits[4] = {value / 1000 % 10, value / 100 % 10, value / 10 % 10, value % 10};
  for (int c = 0; c < 4; c++) {
    // Each place has its own column of cells with 0 at the top. The digit picks the row, and 6
    // more pixels reach the middle of a cell.
    ClickAt(pad.Left + kDigitCell * c + kDigitCell / 2, pad.Top + kDigitCell * digits[c] + 6);
    // Each click is taken before the next: the pad's digit shows it.
    Page page;
    WaitPage(
        [&](const Page& p) {
          // Multiplying by 1111 draws the same digit in all four places, 5 as 5555, so the one
          // being clicked can be compared without knowing the others.
          DisplayDigitsValue(digits[c] * 1111);
          const READOUT& r = *Readouts[DigitsR];
          const int x = r.Left + kDigitCell * c + 3;
          return SameAsHeadless(p, {x, r.Top + 1, x + 7, r.Top + 13});
        },
        &page);
  }
}

bool GuiFollowsE2E::Shows(const Page& page, int16_t index, const std::string& text) {
  const READOUT& r = *Readouts[index];
  // The text is right-aligned at 8 pixels a character, so three characters start 24 pixels left of
  // the readout's right edge.
  const PixelSet want = TextPixels(r.Right - 8 * int(text.size()), r.Top + 3, text.c_str());
  // Collects the light red pixels of the whole readout, not just those under the text, so
  // leftovers of a longer value make the comparison fail.
  PixelSet got;
  for (int y = r.Top; y <= r.Bottom; y++)
    for (int x = r.Left; x <= r.Right; x++)
      if (page[y * 640 + x] == LIGHTRED) got.insert({x, y});
  return got == want;
}

bool GuiFollowsE2E::WaitShows(int16_t index, const std::string& text, Page* page, int seconds) {
  return WaitPage([&](const Page& p) { return Shows(p, index, text); }, page, seconds);
}

// Compares with page 0 of this process, so the expected picture must be drawn there first. The
// region's edges are included.
bool GuiFollowsE2E::SameAsHeadless(const Page& page, const Region& r) {
  for (int y = r.top; y <= r.bottom; y++)
    for (int x = r.left; x <= r.right; x++)
      if (page[y * 640 + x] != GraphicsPixel(0, x, y)) return false;
  return true;
}

// Reads the number back by drawing every digit in turn and comparing, which changes this process's
// own readout. For 0583 the value grows as 0, 5, 58, 583. A place that matches no digit gives -1.
int GuiFollowsE2E::PadValue(const Page& page) {
  const READOUT& r = *Readouts[DigitsR];
  int value = 0;
  for (int c = 0; c < 4; c++) {
    const int x = r.Left + kDigitCell * c + 3;
    int digit = -1;
    for (int d = 0; d <= 9 && digit < 0; d++) {
      DisplayDigitsValue(d * 1111);
      if (SameAsHeadless(page, {x, r.Top + 1, x + 7, r.Top + 13})) digit = d;
    }
    if (digit < 0) return -1;
    value = value * 10 + digit;
  }
  return value;
}

bool GuiFollowsE2E::SameRegion(const Page& a, const Page& b, const Region& r) {
  for (int y = r.top; y <= r.bottom; y++)
    for (int x = r.left; x <= r.right; x++)
      if (a[y * 640 + x] != b[y * 640 + x]) return false;
  return true;
}

// Returns the pixels row by row, 8 wide for each cell, so two captures of the same line can be
// compared as plain vectors.
std::vector<uint8_t> GuiFollowsE2E::StripLine(const Page& page, int line, int cells) {
  std::vector<uint8_t> out;
  for (int y = CrtTop + line * CrtIncr; y < CrtTop + (line + 1) * CrtIncr; y++)
    for (int x = CrtLeft; x < CrtLeft + 8 * cells; x++) out.push_back(page[y * 640 + x]);
  return out;
}

// Blank means one single colour, whichever it is. An empty vector counts as blank, and the loop
// then never touches pixels[0].
bool GuiFollowsE2E::Blank(const std::vector<uint8_t>& pixels) {
  for (uint8_t p : pixels)
    if (p != pixels[0]) return false;
  return true;
}

// The page is passed by value, so painting the masked regions leaves the caller's copy alone. The
// stored picture carries the same paint, so changing the masks means writing it anew.
testing::AssertionResult GuiFollowsE2E::MatchesGolden(const std::string& name, Page page,
                                                      const std::vector<Region>& masked) {
  for (const Region& r : masked)
    for (int y = r.top; y <= r.bottom; y++)
      for (int x = r.left; x <= r.right; x++) page[y * 640 + x] = LIGHTMAGENTA;
  const std::string golden = std::string(ZVH_SOURCE_DIR) + "/tests/e2e/golden/" + name + ".png";
  // After an update the picture is read back and compared like any other. A pixel of 16 still
  // fails then, because it was saved as 0.
  if (std::getenv("ZVH_UPDATE_GOLDEN")) {
    std::string error;
    if (!SavePage(page, golden, &error))
      return testing::AssertionFailure() << "cannot write " << golden << ": " << error;
  }
  Png want;
  if (!ReadPng(golden, &want)) return testing::AssertionFailure() << "no fixture " << golden;
  // Has to come before the loop, which uses the page's index for both pictures.
  if (want.width != 640 || want.height != 480)
    return testing::AssertionFailure() << name << ": the fixture's size differs";
  size_t differ = 0, first = 0;
  // The count goes up only for pixels that differ, and the first of them is remembered: index 1290
  // is reported as (10, 2).
  for (size_t i = 0; i < page.size(); ++i)
    if (want.pixels[i] != page[i] && differ++ == 0) first = i;
  if (differ)
    return testing::AssertionFailure() << name << ": " << differ << " pixels differ, the first at ("
                                       << first % 640 << ", " << first / 640 << ")";
  return testing::AssertionSuccess();
}
