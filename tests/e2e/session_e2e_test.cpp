// The helper in a terminal against the practice game: inside (--practice), over a pty pair used
// as a serial line, and over telnet.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "e2e/tmux_support.h"

namespace {

const std::string kBin = std::string(ZVH_BINARY_DIR) + "/bin/";

class SessionE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = ExampleFolder();
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override { Shell("rm -rf '" + dir_ + "'"); }

  // Start-up until the game's prompt, asking for no key: without a display the graphics screen
  // is prepared all the same. At the first prompt the helper asks for the fighters and the
  // info screen; Enter then shows the sector again.
  void ReachGame(TmuxPane& pane) {
    ASSERT_TRUE(pane.WaitFor("Command?")) << pane.Screen();
    ASSERT_TRUE(pane.WaitFor("Press Key")) << pane.Screen();
    ASSERT_TRUE(pane.WaitFor("Devices           : Atmos Processor, Ion Cannon ***"))
        << pane.Screen();
    pane.Key("Enter");
    ASSERT_TRUE(pane.WaitFor("Sector(s) :")) << pane.Screen();
  }

  // Moves to the first sector of the current warp list and returns it.
  int MoveOnce(TmuxPane& pane) {
    std::smatch m;
    std::string screen = pane.Screen();
    std::regex warps(R"(Sector\(s\) :[ -]*(\d+))");
    std::string last;
    for (auto it = std::sregex_iterator(screen.begin(), screen.end(), warps);
         it != std::sregex_iterator(); ++it)
      last = (*it)[1];
    EXPECT_FALSE(last.empty()) << screen;
    pane.Type(last);
    pane.Key("Enter");
    EXPECT_TRUE(pane.WaitFor("Sector   : " + last)) << pane.Screen();
    return atoi(last.c_str());
  }

  void Quit(TmuxPane& pane) {
    pane.Type("/q");
    int status = -1;
    ASSERT_TRUE(pane.Exited(&status)) << pane.Screen();
    EXPECT_EQ(status, 0);
  }

  std::string dir_;
};

TEST_F(SessionE2E, PracticeGameMoveScrollBackAndQuit) {
  TmuxPane pane(dir_, kBin + "zvhelp --practice 1");
  ReachGame(pane);
  for (int k = 0; k < 4; k++) MoveOnce(pane);
  std::string live = pane.Screen();
  pane.Key("PageUp");
  pane.Key("PageUp");
  // The greeting, long scrolled away behind the sectors, the fighters and the info screen.
  for (int k = 0; k < 4 && !pane.WaitFor("A universe of", 1000); k++) pane.Key("PageUp");
  ASSERT_TRUE(pane.WaitFor("A universe of")) << pane.Screen();
  pane.Key("Home");
  pane.Key("End");
  pane.Key("Down");
  pane.Key("PageDown");
  pane.Key("F1");
  pane.Key("F2");
  EXPECT_TRUE(pane.WaitFor("Command?"));
  EXPECT_EQ(pane.Screen().find("Unable to open scroll file"), std::string::npos);
  Quit(pane);
  struct stat st;
  EXPECT_EQ(stat((dir_ + "/scroll.txt").c_str(), &st), 0);
}

TEST_F(SessionE2E, PtyPairAsASerialLine) {
  std::string path = dir_ + "/game.pty";
  Shell("cd '" + dir_ + "' && (" + kBin + "zvgame --pty > '" + path +
        "' 2>/dev/null </dev/null & echo $! > game.pid) ; sleep 0.5");
  std::ifstream in(path);
  std::string device;
  std::getline(in, device);
  ASSERT_FALSE(device.empty());
  TmuxPane pane(dir_, kBin + "zvhelp --line " + device + " 1");
  ReachGame(pane);
  MoveOnce(pane);
  Quit(pane);
  Shell("kill $(cat '" + dir_ + "/game.pid') 2>/dev/null");
}

// The last turn of the day goes on the go-to's first hop; the game refuses the second, and the
// go-to ends there with the game's words instead of waiting for a move that never comes.
TEST_F(SessionE2E, AGoToThatRunsOutOfTurnsEndsWithTheGamesWords) {
  std::string path = dir_ + "/game.pty";
  Shell("cd '" + dir_ + "' && (" + kBin + "zvgame --pty --turns 1 > '" + path +
        "' 2>/dev/null </dev/null & echo $! > game.pid) ; sleep 0.5");
  std::ifstream in(path);
  std::string device;
  std::getline(in, device);
  ASSERT_FALSE(device.empty());
  TmuxPane pane(dir_, kBin + "zvhelp --line " + device + " 1");
  ReachGame(pane);
  pane.Type("/500g");
  EXPECT_TRUE(pane.WaitFor("The game refused: \"You have NO turns left.\"")) << pane.Screen();
  pane.Key("Enter");  // the helper is back in the main loop: the key reaches the game
  EXPECT_TRUE(pane.WaitFor("Turns 0")) << pane.Screen();
  Quit(pane);
  Shell("kill $(cat '" + dir_ + "/game.pid') 2>/dev/null");
}

TEST_F(SessionE2E, TelnetToTheGame) {
  int port = 23000 + getpid() % 2000;
  Shell("cd '" + dir_ + "' && (" + kBin + "zvgame --listen " + std::to_string(port) +
        " >/dev/null 2>&1 </dev/null & echo $! > game.pid) ; sleep 0.5");
  TmuxPane pane(dir_, kBin + "zvhelp --line 127.0.0.1:" + std::to_string(port) + " 1");
  ReachGame(pane);
  MoveOnce(pane);
  Quit(pane);
  Shell("kill $(cat '" + dir_ + "/game.pid') 2>/dev/null");
}

// The shell of /D, left by exit or killed without giving the terminal back to the helper (a
// shell with job control takes it for its own jobs): the game is back and reads keys.
TEST_F(SessionE2E, TheShellOfSlashDGivesTheTerminalBackHoweverItEnds) {
  for (const char* leave : {"exit", "kill -9 $$"}) {
    TmuxPane pane(dir_, "env SHELL=/bin/sh " + kBin + "zvhelp --practice 1");
    ReachGame(pane);
    pane.Type("/D");
    ASSERT_TRUE(pane.WaitFor("Type exit to return...")) << pane.Screen();
    for (int k = 0; k < 5; k++) {  // keys typed before the shell reads may be lost
      pane.Type("echo in the; echo shell | sed 's/^/in the /'");
      pane.Key("Enter");
      if (pane.WaitFor("\nin the shell", 2000)) break;
    }
    pane.Type(leave);
    pane.Key("Enter");
    ASSERT_TRUE(pane.WaitFor("Command:")) << leave << "\n" << pane.Screen();  // the helper's
    pane.Key("Enter");  // the game shows the sector again
    ASSERT_TRUE(pane.WaitFor("Sector(s) :")) << leave << "\n" << pane.Screen();
    MoveOnce(pane);
    Quit(pane);
  }
}

// Under a file-size limit (ulimit -f) smaller than the data file the final save fails: the
// helper is not killed half way, says why, ends with exit code 4 and gives the terminal back in
// its old modes; the old data file is as it was. The game runs outside the limit.
TEST_F(SessionE2E, ASaveBeyondTheFileSizeLimitFailsAndSaysWhy) {
  const int port = FreePort();
  Shell("cd '" + dir_ + "' && (" + kBin + "zvgame --listen " + std::to_string(port) +
        " >/dev/null 2>&1 </dev/null & echo $! > game.pid) ; sleep 0.5");
  std::ifstream data_in(dir_ + "/EXAMPLE.ZVH", std::ios::binary);
  const std::string before{std::istreambuf_iterator<char>(data_in), {}};
  ASSERT_GT(before.size(), 16u * 512);
  // 16 blocks of 512 bytes: room for the configuration, not for the data file.
  TmuxPane pane(dir_, "sh -c 'ulimit -f 16; exec " + kBin + "zvhelp --line 127.0.0.1:" +
                          std::to_string(port) + " 1'; code=$?; stty -a > stty.txt; (exit $code)");
  ReachGame(pane);
  MoveOnce(pane);
  pane.Type("/q");
  int status = -1;
  ASSERT_TRUE(pane.Exited(&status)) << pane.Screen();
  EXPECT_EQ(status, 4);
  const std::string screen = pane.Screen();
  EXPECT_NE(screen.find("Unable to save data file ./EXAMPLE.ZVH: " + std::string(strerror(EFBIG))),
            std::string::npos)
      << screen;
  std::ifstream data_out(dir_ + "/EXAMPLE.ZVH", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(data_out), {}), before);
  std::ifstream stty_in(dir_ + "/stty.txt");
  std::set<std::string> modes{std::istream_iterator<std::string>(stty_in), {}};
  for (const char* mode : {"icanon", "echo", "icrnl", "opost"})
    EXPECT_EQ(modes.count(mode), 1u) << mode;
  Shell("kill $(cat '" + dir_ + "/game.pid') 2>/dev/null");
}

}  // namespace
