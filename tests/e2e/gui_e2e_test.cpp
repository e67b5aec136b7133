// The helper's graphics window on a real X server (Xvfb) against the practice game: a click in
// the terminal opens the window while the terminal shows a notice, keys typed in the window reach
// the game, and the window manager's close returns the terminal to the text screen with the
// session going on. Skipped where Xvfb or xdotool is not installed.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "e2e/tmux_support.h"
#include "support/xvfb.h"

namespace {

const std::string kBin = std::string(ZVH_BINARY_DIR) + "/bin/";
const char kNotice[] = "Zorvane Helper is in its graphics window";

// Waits up to ten seconds of real time until the pane no longer shows text.
bool WaitGone(TmuxPane& pane, const std::string& text) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (pane.Screen().find(text) != std::string::npos) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

class GuiE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!XvfbInstalled())
      GTEST_SKIP() << "Xvfb or xdotool is not installed";
    ASSERT_TRUE(server_.Start());
    char tmpl[] = "/tmp/zvh-gui-e2e-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    for (const char* f : {"EXAMPLE.CFG", "EXAMPLE.ZVH"}) {
      std::ifstream in(std::string(ZVH_SOURCE_DIR) + "/" + f, std::ios::binary);
      std::ofstream out(dir_ + "/" + (std::string(f) == "EXAMPLE.CFG" ? "ZVHELP.CFG" : f),
                        std::ios::binary);
      out << in.rdbuf();
    }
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

}  // namespace
