// The graphics window's edges of life on a real X server (Xvfb) against the practice game: the
// server killed under the open window ends the helper in order (saved, exit code 0); a window
// destroyed from outside, or closed by the player during a prompt, gives the terminal back at
// once with the session going on; a DISPLAY naming no server leaves the helper in text mode with
// the reason; the speed setting's pauses show the strip line by line; and the exit's lines reach
// the normal screen once each. Skipped where Xvfb or xdotool is not installed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "e2e/gui_e2e_support.h"
#include "gui/button.h"
#include "gui/panels.h"
#include "gui/terminal.h"

namespace {

using WindowLifeE2E = GuiFollowsE2E;

void Pause(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// How many rows of the screen read exactly `line`.
int LinesReading(const std::string& screen, const std::string& line) {
  int n = 0;
  size_t start = 0;
  while (start <= screen.size()) {
    size_t end = screen.find('\n', start);
    if (end == std::string::npos) end = screen.size();
    std::string row = screen.substr(start, end - start);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    n += row == line;
    start = end + 1;
  }
  return n;
}

time_t ModifiedAt(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_mtime : 0;
}

TEST_F(WindowLifeE2E, TheServersEndIsTheOrderlyEndWithTheSave) {
  ASSERT_TRUE(StartGame()) << pane_->Screen();
  ASSERT_TRUE(OpenWindow()) << pane_->Screen();
  const std::string data = dir_ + "/EXAMPLE.ZVH";
  utimbuf old{1000000000, 1000000000};
  ASSERT_EQ(utime(data.c_str(), &old), 0);

  server_.Stop();
  int status = -1;
  ASSERT_TRUE(pane_->Exited(&status)) << pane_->Screen();
  EXPECT_EQ(status, 0) << "Xlib's exit(1) is not the end";
  EXPECT_GT(ModifiedAt(data), 1000000000) << "the data file was saved";
  const std::string screen = pane_->Screen();
  EXPECT_EQ(LinesReading(screen, "The graphics display has gone."), 1) << screen;
  EXPECT_EQ(LinesReading(screen, "Database being saved to disk file.  Please wait."), 1) << screen;
}

TEST_F(WindowLifeE2E, AWindowDestroyedFromOutsideGivesTheTerminalBack) {
  ASSERT_TRUE(StartGame()) << pane_->Screen();
  ASSERT_TRUE(OpenWindow()) << pane_->Screen();
  pane_->Key("Escape");  // the command line the click opened
  X("xdotool windowclose " + id_);
  ASSERT_TRUE(WaitGone(*pane_, kNotice)) << "the terminal shows the text screen again";
  pane_->Type("D");  // the game's answer is on the terminal
  EXPECT_TRUE(pane_->WaitFor("Deployment Menu")) << pane_->Screen();
  pane_->Type("Q");
  ASSERT_TRUE(pane_->WaitFor("Command?")) << pane_->Screen();
  pane_->Type("/q");
  int status = -1;
  ASSERT_TRUE(pane_->Exited(&status)) << pane_->Screen();
  EXPECT_EQ(status, 0);
}

TEST_F(WindowLifeE2E, TheCloseDuringAPromptPutsTheListingOnTheTerminal) {
  ASSERT_TRUE(StartGame()) << pane_->Screen();
  ASSERT_TRUE(OpenWindow()) << pane_->Screen();
  pane_->Key("Escape");
  pane_->Type("/p");  // the port search asks which ports, in the strip
  Pause(500);
  ASSERT_TRUE(XvfbRequestClose(server_.Display(), window_));
  ASSERT_TRUE(WaitGone(*pane_, kNotice)) << "text mode at once, with the prompt still open";
  pane_->Type("B");
  pane_->Key("Enter");
  // The nearest ports that buy ore, each with its class letters, listed on the terminal.
  EXPECT_TRUE(pane_->WaitFor("277 BBB")) << pane_->Screen();
  EXPECT_EQ(pane_->Screen().find(kNotice), std::string::npos);
  pane_->Type("/q");
  int status = -1;
  ASSERT_TRUE(pane_->Exited(&status)) << pane_->Screen();
  EXPECT_EQ(status, 0);
}

TEST_F(WindowLifeE2E, TheSpeedSettingShowsTheStripLineByLine) {
  ASSERT_TRUE(StartGame()) << pane_->Screen();
  ASSERT_TRUE(OpenWindow()) << pane_->Screen();
  pane_->Key("Escape");
  Pause(300);
  // The speed button's right end slows the strip: eight steps, 200 ms before each scroll.
  const BUTTON& speed = *Buttons[SpeedB];
  for (int i = 0; i < 8; i++) {
    ClickAt(speed.Right - 3, (speed.Top + speed.Bottom) / 2);
    Pause(100);
  }
  Pause(300);
  pane_->Type("I");  // the player's info: some twenty lines at once
  std::set<std::vector<uint8_t>> seen;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(4);
  while (std::chrono::steady_clock::now() < end) {
    const Page page = Capture();
    std::vector<uint8_t> strip;
    for (int l = 0; l < CrtLines; l++) {
      const std::vector<uint8_t> line = StripLine(page, l, 30);
      strip.insert(strip.end(), line.begin(), line.end());
    }
    seen.insert(strip);
    Pause(50);
  }
  EXPECT_GE(seen.size(), 8u) << "the strip is shown at each line, not only when all is done";
  pane_->Type("/q");
  int status = -1;
  ASSERT_TRUE(pane_->Exited(&status, 20000)) << pane_->Screen();
  EXPECT_EQ(status, 0);
}

TEST_F(WindowLifeE2E, TheEndFromGraphicsModeLeavesEachLineOnce) {
  ASSERT_TRUE(StartGame()) << pane_->Screen();
  ASSERT_TRUE(OpenWindow()) << pane_->Screen();
  pane_->Key("Escape");
  pane_->Type("Q");  // the game's farewell ends the helper where it is: in graphics mode
  int status = -1;
  ASSERT_TRUE(pane_->Exited(&status)) << pane_->Screen();
  EXPECT_EQ(status, 0);
  const std::string screen = pane_->Screen();
  EXPECT_EQ(LinesReading(screen, "Database being saved to disk file.  Please wait."), 1) << screen;
  EXPECT_EQ(LinesReading(screen, "The connection to the game closes with the helper."), 1)
      << screen;
}

// A display no server answers on: the click that would open the window says where and why, and
// the game's text goes on on the terminal.
TEST(WindowDeadDisplayE2E, TextModeWithTheReasonAndTheGamesText) {
  if (!XvfbInstalled()) GTEST_SKIP() << "Xvfb or xdotool is not installed";
  // Far above the numbers the tests' own servers take (the lowest free ones), and unlocked.
  int number = 900 + getpid() % 90;
  while (access(("/tmp/.X" + std::to_string(number) + "-lock").c_str(), F_OK) == 0) number++;
  const std::string display = ":" + std::to_string(number);
  const std::string dir = ExampleFolder();
  ASSERT_FALSE(dir.empty());
  {
    TmuxPane pane(dir, "unset WAYLAND_DISPLAY SDL_VIDEODRIVER; DISPLAY=" + display +
                           " ASAN_OPTIONS=detect_leaks=0 " + kBin + "zvhelp --practice 1");
    ASSERT_TRUE(pane.WaitFor("Devices           : Atmos Processor, Ion Cannon ***")) << pane.Screen();
    pane.Key("Enter");
    ASSERT_TRUE(pane.WaitFor("Sector(s) :")) << pane.Screen();
    pane.Type("\x1b[<0;10;5M\x1b[<0;10;5m");
    EXPECT_TRUE(pane.WaitFor("No graphics window on the display \"" + display +
                             "\" (x11): no X server answers there."))
        << pane.Screen();
    EXPECT_EQ(pane.Screen().find(kNotice), std::string::npos);
    pane.Key("BSpace");  // the command line the click opened
    pane.Type("D");
    EXPECT_TRUE(pane.WaitFor("Deployment Menu")) << pane.Screen();
    pane.Type("Q");
    ASSERT_TRUE(pane.WaitFor("Command?")) << pane.Screen();
    pane.Type("/q");
    int status = -1;
    ASSERT_TRUE(pane.Exited(&status)) << pane.Screen();
    EXPECT_EQ(status, 0);
  }
  Shell("rm -rf '" + dir + "'");
}

}  // namespace
