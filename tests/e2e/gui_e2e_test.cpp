// The helper's graphics window on a real X server (Xvfb) against the practice game: a click in
// the terminal opens the window while the terminal shows a notice, keys typed in the window reach
// the game, and the window manager's close returns the terminal to the text screen with the
// session going on; what the window shows follows the ship (readouts) and the game's text (the
// strip scrolls); the full-screen map of /G opens in the window and gives the text screen back.
// Skipped where Xvfb or xdotool is not installed.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "db/state.h"
#include "e2e/gui_e2e_support.h"
#include "e2e/tmux_support.h"
#include "gui/panels.h"
#include "gui/readout.h"
#include "gui/terminal.h"
#include "platform/graphics.h"
#include "platform/window.h"
#include "support/xvfb.h"

namespace {

class GuiE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!XvfbInstalled()) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    ASSERT_TRUE(server_.Start());
    dir_ = ExampleFolder();
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override {
    if (!dir_.empty()) Shell("rm -rf '" + dir_ + "'");
  }
  std::string X(const std::string& command) {
    return Shell("DISPLAY=" + server_.Display() + " timeout 10 " + command + " 2>/dev/null");
  }

  Xvfb server_;
  std::string dir_;
};

TEST_F(GuiE2E, AClickOpensTheWindowItsKeysReachTheGameAndItsCloseReturnsToText) {
  TmuxPane pane(dir_, "unset WAYLAND_DISPLAY SDL_VIDEODRIVER; DISPLAY=" + server_.Display() +
                          " ASAN_OPTIONS=detect_leaks=0 " + kBin + "zvhelp --practice 1");
  ASSERT_TRUE(pane.WaitFor("Devices           : Atmos Processor, Ion Cannon ***")) << pane.Screen();
  pane.Key("Enter");
  ASSERT_TRUE(pane.WaitFor("Sector(s) :")) << pane.Screen();

  pane.Type("\x1b[<0;10;5M\x1b[<0;10;5m");  // the terminal's report of a left click
  ASSERT_TRUE(pane.WaitFor(kNotice)) << pane.Screen();
  std::string id = X("xdotool search --sync --name '^Zorvane Helper$'");
  while (!id.empty() && id.back() == '\n') id.pop_back();
  ASSERT_FALSE(id.empty());

  // No window manager: the keyboard follows the pointer, so the pointer goes in first.
  X("xdotool mousemove --window " + id + " 300 300");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  X("xdotool type D");  // the game's deployment menu
  std::this_thread::sleep_for(std::chrono::milliseconds(500));

  ASSERT_TRUE(XvfbRequestClose(server_.Display(), std::stoul(id)));
  ASSERT_TRUE(WaitGone(pane, kNotice)) << "the terminal shows the text screen again";
  EXPECT_EQ(X("xdotool search --name '^Zorvane Helper$'"), "") << "the window is closed";

  // The session went on: the scroll-back holds the menu the window's key asked for, and the
  // terminal's keys still reach the game.
  pane.Key("End");  // the scroll-back's last page
  EXPECT_TRUE(pane.WaitFor("Deployment Menu")) << pane.Screen();
  pane.Type("Q");
  EXPECT_TRUE(pane.WaitFor("Command?")) << pane.Screen();
  pane.Type("/q");
  int status = -1;
  ASSERT_TRUE(pane.Exited(&status)) << pane.Screen();
  EXPECT_EQ(status, 0);
}

// The same session, with the window's pixels read back from the server and compared with what
// this process's own GUI, built headless, draws for the values the game reported.
TEST_F(GuiFollowsE2E, TheReadoutsFollowTheShipAndTheGamesTextScrollsUpTheStrip) {
  TmuxPane pane(dir_, "unset WAYLAND_DISPLAY SDL_VIDEODRIVER; DISPLAY=" + server_.Display() +
                          " ASAN_OPTIONS=detect_leaks=0 " + kBin + "zvhelp --practice 1");
  ASSERT_TRUE(pane.WaitFor("Devices           : Atmos Processor, Ion Cannon ***")) << pane.Screen();
  pane.Key("Enter");
  ASSERT_TRUE(pane.WaitFor("Warps lead to Sector(s) : - 112 - 583")) << pane.Screen();
  pane.Type("\x1b[<0;10;5M\x1b[<0;10;5m");
  ASSERT_TRUE(pane.WaitFor(kNotice)) << pane.Screen();
  std::string id = X("xdotool search --sync --name '^Zorvane Helper$'");
  while (!id.empty() && id.back() == '\n') id.pop_back();
  ASSERT_FALSE(id.empty());
  window_ = std::stoul(id);
  X("xdotool mousemove --window " + id + " 300 300");

  std::vector<uint8_t> before;
  ASSERT_TRUE(WaitShows(SectorR, "1", &before)) << "the sector the game showed last";
  ASSERT_TRUE(Shows(before, TurnsR, "300"));

  // The click opened the command line too; ESC leaves it. Then the move's number echoes on
  // the strip's last line, and Enter makes the game answer.
  X("xdotool key Escape");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  before = Capture();
  X("xdotool type 112");
  std::vector<uint8_t> typed;
  int line = -1;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (line < 0 && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    typed = Capture();
    for (int l = CrtLines - 1; l >= 0 && line < 0; l--)
      if (StripLine(typed, l, 12) != StripLine(before, l, 12) && !Blank(StripLine(typed, l, 12)))
        line = l;
  }
  ASSERT_GE(line, 0) << "the echo of the typed number shows in the strip";
  const std::vector<uint8_t> echo = StripLine(typed, line, 12);
  X("xdotool key Return");

  std::vector<uint8_t> after;
  ASSERT_TRUE(WaitShows(SectorR, "112", &after)) << "the sector readout follows the move";
  EXPECT_TRUE(WaitShows(TurnsR, "299", &after)) << "the turns gauge's number follows the move";
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  after = Capture();
  int moved_to = -1;
  for (int l = line - 1; l >= 0; l--)
    if (StripLine(after, l, 12) == echo) moved_to = l;
  EXPECT_GE(moved_to, 0) << "the echoed line moved up the strip, intact, as the answer came";

  pane.Type("/q");
  int status = -1;
  ASSERT_TRUE(pane.Exited(&status)) << pane.Screen();
  EXPECT_EQ(status, 0);
}

// The lines of `screen`, trailing blanks removed.
std::vector<std::string> Lines(const std::string& screen) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= screen.size()) {
    size_t end = screen.find('\n', start);
    if (end == std::string::npos) end = screen.size();
    std::string line = screen.substr(start, end - start);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out.push_back(line);
    start = end + 1;
  }
  return out;
}

TEST_F(GuiE2E, TheFullScreenMapOpensInTheWindowAndLeavesTheTextScreenAsItWas) {
  TmuxPane pane(dir_, "unset WAYLAND_DISPLAY SDL_VIDEODRIVER; DISPLAY=" + server_.Display() +
                          " ASAN_OPTIONS=detect_leaks=0 " + kBin + "zvhelp --practice 1");
  ASSERT_TRUE(pane.WaitFor("Devices           : Atmos Processor, Ion Cannon ***")) << pane.Screen();
  pane.Key("Enter");
  ASSERT_TRUE(pane.WaitFor("Sector(s) :")) << pane.Screen();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const std::vector<std::string> before = Lines(pane.Screen());

  pane.Type("/G");
  ASSERT_TRUE(pane.WaitFor(kNotice)) << pane.Screen();
  std::string id = X("xdotool search --sync --name '^Zorvane Helper$'");
  while (!id.empty() && id.back() == '\n') id.pop_back();
  ASSERT_FALSE(id.empty());
  X("xdotool mousemove --window " + id + " 300 300");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  X("xdotool type d");  // leaves the map
  ASSERT_TRUE(WaitGone(pane, kNotice)) << "the terminal shows the text screen again";
  EXPECT_EQ(X("xdotool search --name '^Zorvane Helper$'"), "") << "the window is closed";

  // The game's text stands as it stood, moved up by the command's own line at most.
  ASSERT_TRUE(pane.WaitFor("Command: ")) << pane.Screen();
  const std::vector<std::string> after = Lines(pane.Screen());
  // The twelve lines above the game's prompt, where "/G" was typed.
  size_t prompt = before.size();
  while (prompt > 0 && before[prompt - 1].empty()) prompt--;
  ASSERT_GT(prompt, 13u);
  const std::vector<std::string> block(before.begin() + (prompt - 13),
                                       before.begin() + (prompt - 1));
  bool found = false;
  for (size_t k = 0; k + block.size() <= after.size() && !found; k++)
    found = std::equal(block.begin(), block.end(), after.begin() + k);
  EXPECT_TRUE(found) << pane.Screen();
  pane.Type("/q");
  int status = -1;
  ASSERT_TRUE(pane.Exited(&status)) << pane.Screen();
  EXPECT_EQ(status, 0);
}

}  // namespace
