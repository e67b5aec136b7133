// The graphics window on a real X server (Xvfb): it opens doubled, waits sleep on the display
// connection, keys typed and a click made with xdotool arrive as the PC's codes and framebuffer
// pixels, the window manager's close request closes it, and the driver's range holds the real
// pointer. Skipped where Xvfb or xdotool is not installed.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/mousedev.h"
#include "platform/waitinput.h"
#include "platform/window.h"
#include "support/xvfb.h"

namespace {

std::string Shell(const std::string& command) {
  std::string out;
  FILE* f = popen(("timeout 10 " + command + " 2>/dev/null").c_str(), "r");
  if (!f) return out;
  char buf[256];
  while (fgets(buf, sizeof buf, f)) out += buf;
  pclose(f);
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

// Waits (in the program's own wait) until done() or five seconds have passed.
template <typename F>
bool WaitFor(F done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    WaitInput(50);
  }
  return true;
}

std::vector<int> TakeKeys() {
  std::vector<int> out;
  while (ConsoleKeysQueued() > 0) out.push_back(getch());
  return out;
}

// Every path out of a test closes the window before the server goes.
class WindowXvfbTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!XvfbInstalled())
      GTEST_SKIP() << "Xvfb or xdotool is not installed";
    for (int i = 0; i < 2; i++) {
      const char* v = getenv(kVars[i]);
      had_[i] = v != nullptr;
      if (v) saved_[i] = v;
    }
    ASSERT_TRUE(server_.Start());
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("DISPLAY", server_.Display().c_str(), 1);
  }
  void TearDown() override {
    WindowClose();
    ConsoleClose();
    GraphicsReset();
    for (int i = 0; i < 2; i++) {
      if (had_[i])
        setenv(kVars[i], saved_[i].c_str(), 1);
      else
        unsetenv(kVars[i]);
    }
  }

  static constexpr const char* kVars[2] = {"SDL_VIDEODRIVER", "DISPLAY"};
  bool had_[2] = {};
  std::string saved_[2];
  Xvfb server_;
};

TEST_F(WindowXvfbTest, KeysClicksAndCloseArriveFromTheServer) {
  ConsoleOpenTest();
  MouseDevReset();
  GraphicsReset();
  std::string error;
  ASSERT_TRUE(WindowOpen(&error)) << error;
  EXPECT_GE(WindowWaitFd(), 0);  // waits sleep on the connection, not in slices
  EXPECT_STREQ(WindowPresentPath(), "surface") << "Xvfb's GL would be Mesa's software one";

  const std::string id = Shell("xdotool search --sync --name '^Zorvane Helper$'");
  ASSERT_FALSE(id.empty());
  EXPECT_EQ(Shell("xdotool getwindowgeometry " + id).find("1280x960") != std::string::npos, true)
      << "doubled on a 1280x1024 desktop";

  // No window manager: the keyboard follows the pointer, so the pointer goes in first.
  Shell("xdotool mousemove --window " + id + " 200 100");
  for (int i = 0; i < 4; i++) WaitInput(50);  // the pointer's entry reaches SDL first
  Shell("xdotool click 1");
  int x = -1, y = -1, released = 0;
  EXPECT_TRUE(WaitFor([&] { return (released += MouseDevReleased(0, &x, &y)) > 0; }));
  EXPECT_EQ(released, 1);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 50);

  Shell("xdotool type 'a#'");
  Shell("xdotool key F1 ctrl+b Return Left");
  const std::vector<int> want = {'a', '#', 0, kScanF1, 2, 13, 0, kScanLeft};
  std::vector<int> keys;
  WaitFor([&] {
    for (int k : TakeKeys()) keys.push_back(k);
    return keys.size() >= want.size();
  });
  EXPECT_EQ(keys, want);

  ASSERT_TRUE(XvfbRequestClose(server_.Display(), std::stoul(id)));
  EXPECT_TRUE(WaitFor([] { return !WindowIsOpen(); }));
  EXPECT_TRUE(WindowPlayerClosed());

  ASSERT_TRUE(WindowOpen(&error)) << error;  // and it opens again
}

// The value of NAME=value in xdotool's --shell output.
int ShellValue(const std::string& out, const std::string& name) {
  const size_t at = out.find(name + "=");
  return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + name.size() + 1);
}

TEST_F(WindowXvfbTest, TheDriversMoveWarpsThePointerOnlyWhileItIsOverTheWindow) {
  ConsoleOpenTest();
  MouseDevReset();
  GraphicsReset();
  std::string error;
  ASSERT_TRUE(WindowOpen(&error)) << error;
  const std::string id = Shell("xdotool search --sync --name '^Zorvane Helper$'");
  ASSERT_FALSE(id.empty());
  const std::string geometry = Shell("xdotool getwindowgeometry --shell " + id);
  const int wx = ShellValue(geometry, "X"), wy = ShellValue(geometry, "Y");

  Shell("xdotool mousemove --window " + id + " 200 100");
  for (int i = 0; i < 4; i++) WaitInput(50);
  MouseDevWarp(320, 240);
  WindowPresent();
  for (int i = 0; i < 2; i++) WaitInput(20);
  std::string at = Shell("xdotool getmouselocation --shell");
  // Doubled: framebuffer pixel 320 covers window pixels 640 and 641.
  EXPECT_NEAR(ShellValue(at, "X") - wx, 641, 1);
  EXPECT_NEAR(ShellValue(at, "Y") - wy, 481, 1);

  // Off the window the pointer is the player's: the move is only the driver's.
  Shell("xdotool mousemove 1270 1000");
  for (int i = 0; i < 4; i++) WaitInput(50);
  MouseDevWarp(10, 10);
  WindowPresent();
  at = Shell("xdotool getmouselocation --shell");
  EXPECT_EQ(ShellValue(at, "X"), 1270);
  EXPECT_EQ(ShellValue(at, "Y"), 1000);
}

// A range the program sets holds the real pointer inside that part of the window while it has
// the focus: a motion meant to leave stops at the range's edge.
TEST_F(WindowXvfbTest, TheDriversRangeHoldsTheRealPointer) {
  ConsoleOpenTest();
  MouseDevReset();
  GraphicsReset();
  std::string error;
  ASSERT_TRUE(WindowOpen(&error)) << error;
  const std::string id = Shell("xdotool search --sync --name '^Zorvane Helper$'");
  ASSERT_FALSE(id.empty());
  const std::string geometry = Shell("xdotool getwindowgeometry --shell " + id);
  const int wx = ShellValue(geometry, "X"), wy = ShellValue(geometry, "Y");
  Shell("xdotool mousemove --window " + id + " 400 200");
  Shell("xdotool windowfocus --sync " + id);
  for (int i = 0; i < 4; i++) WaitInput(50);
  MouseDevRange(100, 299, 50, 199);  // doubled: window pixels 200..599 and 100..399
  WindowPresent();
  for (int i = 0; i < 4; i++) WaitInput(50);
  Shell("xdotool mousemove_relative -- 900 700");
  for (int i = 0; i < 4; i++) WaitInput(50);
  std::string at = Shell("xdotool getmouselocation --shell");
  EXPECT_LE(ShellValue(at, "X") - wx, 599);
  EXPECT_LE(ShellValue(at, "Y") - wy, 399);
  Shell("xdotool mousemove_relative -- -900 -700");
  for (int i = 0; i < 4; i++) WaitInput(50);
  at = Shell("xdotool getmouselocation --shell");
  EXPECT_GE(ShellValue(at, "X") - wx, 200);
  EXPECT_GE(ShellValue(at, "Y") - wy, 100);
  // The window's close lets it go.
  WindowClose();
  Shell("xdotool mousemove_relative -- 900 700");
  at = Shell("xdotool getmouselocation --shell");
  EXPECT_GT(ShellValue(at, "X") - wx, 599);
}

}  // namespace
