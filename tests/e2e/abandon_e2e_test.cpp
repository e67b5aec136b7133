// However the session ends around it, the helper ends in order: for each wait it can be in and
// each way the world goes away (the terminal closed, SIGTERM, the game's line dropped), on a pty
// used as a serial line and over telnet, it exits within two seconds, the data file and the
// configuration are saved, and where a terminal is left its last lines are on the normal screen.
// In the shell of /D the shell is hung up as a closing terminal would do, and goes too.
// A terminal that stops reading (frozen, its input full) holds none of that: SIGTERM then still
// ends the helper in order, in the main loop, a key wait and a routine.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "e2e/tmux_support.h"

namespace {

const std::string kBin = std::string(ZVH_BINARY_DIR) + "/bin/";

enum class Via { kPty, kTelnet };
// clang-format off
enum class State { kStartup, kMainLoop, kSlash, kOptions, kNotes, kTrade, kGoto, kMismatch,
                   kShell };
// clang-format on
enum class Event { kTerminalClosed, kSigterm, kLineDropped, kTerminalStopsReading };

const char* Name(Via v) {
  return v == Via::kPty ? "Pty" : "Telnet";
}
const char* Name(State s) {
  const char* names[] = {"Startup", "MainLoop", "Slash",    "Options", "Notes",
                         "Trade",   "Goto",     "Mismatch", "Shell"};
  return names[static_cast<int>(s)];
}
const char* Name(Event e) {
  const char* names[] = {"TerminalClosed", "Sigterm", "LineDropped", "TerminalStopsReadingThenSigterm"};
  return names[static_cast<int>(e)];
}

using Case = std::tuple<Via, State, Event>;

// A file that cannot be opened gives an empty string, which Running takes as no such process and
// StartGame as no answer yet.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Nanoseconds tell apart two saves within the same second. A missing file gives -1, so a file that
// vanished never counts as newer.
int64_t ModifiedNs(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return -1;
  return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

// Fills the input of the terminal that pid writes to until it takes no more: with nothing reading
// it, the program's next write finds no room.
void FillTerminal(pid_t pid) {
  int fd = open(("/proc/" + std::to_string(pid) + "/fd/1").c_str(),
                O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  const std::string block(4096, '.');
  for (;;) {
    while (write(fd, block.data(), block.size()) > 0) {
    }
    while (write(fd, block.data(), 1) > 0) {
    }
    pollfd p{fd, POLLOUT, 0};
    if (poll(&p, 1, 100) == 0) break;
  }
  close(fd);
}

// The state letter stands two characters after the parenthesis that closes the program's name: in
// "123 (zvhelp) Z 1" the parenthesis is at 11 and the Z at 13. The search runs from the end
// because the name may hold parentheses itself. A zombie counts as ended, since it has exited and
// only waits for its parent to collect it.
bool Running(pid_t pid) {
  std::string stat = Read("/proc/" + std::to_string(pid) + "/stat");
  if (stat.empty()) return false;
  size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
}

class AbandonE2E : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/zvh-abandon-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    std::string data = Read(std::string(ZVH_SOURCE_DIR) + "/EXAMPLE.ZVH");
    // The replacement below counts on these nine characters, so a changed example stops the test
    // here and does not give a broken data file.
    ASSERT_EQ(data.compare(0, 9, "ZVH 43 1 "), 0);
    // The mismatch question: the data file says the last session ended in sector 112.
    if (std::get<1>(GetParam()) == State::kMismatch) data.replace(0, 9, "ZVH 43 112 ");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the helper opens it.
    std::ofstream(dir_ + "/EXAMPLE.ZVH", std::ios::binary) << data;
    std::string cfg = Read(std::string(ZVH_SOURCE_DIR) + "/EXAMPLE.CFG");
    ASSERT_EQ(cfg.compare(0, 7, "19 1 0 "), 0);
    // The start-up key prompt: the command menu shown before the line opens.
    if (std::get<1>(GetParam()) == State::kStartup) cfg.replace(0, 7, "19 1 1 ");
    std::ofstream(dir_ + "/ZVHELP.CFG", std::ios::binary) << cfg;
  }
  void TearDown() override {
    // Only positive pids are killed: atoi gives 0 for an empty pid file, and kill with 0 would
    // signal the test's whole process group.
    if (game_pid_ > 0) kill(game_pid_, SIGKILL);
    if (helper_pid_ > 0 && Running(helper_pid_)) kill(helper_pid_, SIGKILL);
    Shell("rm -rf '" + dir_ + "'");
  }

  // Starts the practice game on its own and returns the helper's --line for it.
  std::string StartGame(Via via) {
    std::string where;
    if (via == Via::kPty) {
      Shell("cd '" + dir_ + "' && (" + kBin +
            "zvgame --pty > game.pty 2>/dev/null </dev/null & echo $! > game.pid)");
      // Waits up to two seconds, 100 tries of 20 ms, for the game to print the name of its pty.
      // Text without its newline may be half a name, so it is dropped and read again. If nothing
      // comes, the empty result fails the test's own check.
      for (int i = 0; i < 100 && where.empty(); i++) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        where = Read(dir_ + "/game.pty");
        if (!where.empty() && where.back() != '\n') where.clear();
      }
      if (!where.empty()) where.pop_back();
    } else {
      int port = FreePort();
      // The game's output is thrown away here, so nothing tells when it listens; the 0.3 seconds
      // give it time to open the port.
      Shell("cd '" + dir_ + "' && (" + kBin + "zvgame --listen " + std::to_string(port) +
            " >/dev/null 2>&1 </dev/null & echo $! > game.pid); sleep 0.3");
      where = "127.0.0.1:" + std::to_string(port);
    }
    game_pid_ = atoi(Read(dir_ + "/game.pid").c_str());
    return where;
  }

  // Enter leaves the screen with the devices. What follows depends on the data file: the question
  // about sector 112 if SetUp changed it, otherwise the game's sector display.
  void ReachGame(TmuxPane& pane, bool expect_mismatch) {
    ASSERT_TRUE(pane.WaitFor("Devices           :")) << pane.Screen();
    pane.Key("Enter");
    const char* next = expect_mismatch ? "does not agree with sector 112" : "Sector(s) :";
    ASSERT_TRUE(pane.WaitFor(next)) << pane.Screen();
  }

  void Reach(TmuxPane& pane, State state) {
    if (state == State::kStartup) {
      ASSERT_TRUE(pane.WaitFor("Press any key to proceed.")) << pane.Screen();
      return;
    }
    ReachGame(pane, state == State::kMismatch);
    switch (state) {
      case State::kSlash:
        pane.Type("/");
        ASSERT_TRUE(pane.WaitFor("Command? /")) << pane.Screen();
        break;
      case State::kOptions:
        pane.Type("/o");
        ASSERT_TRUE(pane.WaitFor("Halt /t command at turn")) << pane.Screen();
        break;
      case State::kNotes:
        pane.Type("/b");
        ASSERT_TRUE(pane.WaitFor("Press ESC key when done.")) << pane.Screen();
        break;
      case State::kTrade:
        pane.Type("/255t");
        ASSERT_TRUE(pane.WaitFor("Units of")) << pane.Screen();
        break;
      case State::kGoto:
        pane.Type("/636g");
        ASSERT_TRUE(pane.WaitFor("Press SPACE BAR now to stop")) << pane.Screen();
        break;
      case State::kShell:
        pane.Type("/D");
        ASSERT_TRUE(pane.WaitFor("Type exit to return...")) << pane.Screen();
        // Keys typed before the shell reads its terminal may be lost: ask again until it answers.
        for (int k = 0; k < 5; k++) {
          pane.Type("echo in the; echo shell | sed 's/^/in the /'");
          pane.Key("Enter");
          if (pane.WaitFor("\nin the shell", 2000)) break;
        }
        ASSERT_TRUE(pane.WaitFor("\nin the shell")) << pane.Screen();
        break;
      default:
        break;
    }
  }

  std::string dir_;
  pid_t game_pid_ = -1, helper_pid_ = -1;
};

TEST_P(AbandonE2E, EndsInOrder) {
  auto [via, state, event] = GetParam();
  if (state == State::kStartup && event == Event::kLineDropped)
    GTEST_SKIP() << "the start-up key prompt comes before the line is opened";
  std::string where = StartGame(via);
  ASSERT_FALSE(where.empty());
  TmuxPane pane(dir_, "sh -c 'echo $$ > helper.pid; exec env SHELL=/bin/sh " + kBin +
                          "zvhelp --line " + where + " 1'");
  Reach(pane, state);
  helper_pid_ = atoi(Read(dir_ + "/helper.pid").c_str());
  ASSERT_GT(helper_pid_, 0);
  const std::string children = Shell("pgrep -P " + std::to_string(helper_pid_) + " -x sh");
  const pid_t shell_pid = state == State::kShell ? atoi(children.c_str()) : -1;
  if (state == State::kShell) {
    ASSERT_GT(shell_pid, 0) << "the shell of /D";
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // into the wait
  const int64_t data_before = ModifiedNs(dir_ + "/EXAMPLE.ZVH");
  const int64_t cfg_before = ModifiedNs(dir_ + "/ZVHELP.CFG");

  if (event == Event::kTerminalStopsReading) {
    pane.Freeze();
    FillTerminal(helper_pid_);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the helper meets it
  }
  auto start = std::chrono::steady_clock::now();
  switch (event) {
    case Event::kTerminalClosed:
      pane.Close();
      break;
    case Event::kSigterm:
    case Event::kTerminalStopsReading:
      kill(helper_pid_, SIGTERM);
      break;
    case Event::kLineDropped:
      kill(game_pid_, SIGKILL);
      game_pid_ = -1;
      break;
  }
  while (Running(helper_pid_) && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Once it reads again it sees the normal screen: the helper has given it back.
  if (event == Event::kTerminalStopsReading) pane.Resume();
  ASSERT_FALSE(Running(helper_pid_)) << "still running after 5 s\n" << pane.Screen();
  printf("%s %s %s: ended in %.2f s\n", Name(via), Name(state), Name(event), took);
  EXPECT_LT(took, 2.0);
  EXPECT_GT(ModifiedNs(dir_ + "/EXAMPLE.ZVH"), data_before) << "data file saved";
  EXPECT_GT(ModifiedNs(dir_ + "/ZVHELP.CFG"), cfg_before) << "configuration saved";
  if (shell_pid > 0) {
    EXPECT_FALSE(Running(shell_pid)) << "the shell was left running";
  }
  if (event == Event::kTerminalClosed) return;
  if (event == Event::kTerminalStopsReading) {
    int status = -1;
    ASSERT_TRUE(pane.Exited(&status)) << pane.Screen();
    EXPECT_EQ(status, 0);
    return;
  }

  int status = -1;
  ASSERT_TRUE(pane.Exited(&status)) << pane.Screen();
  EXPECT_EQ(status, 0);
  std::string screen = pane.Screen();
  // The normal screen: the game's text stayed on the alternate one; the last lines are here.
  EXPECT_EQ(screen.find("Sector"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Database being saved to disk file."), std::string::npos) << screen;
  const char* why =
      event == Event::kSigterm ? "The helper was told to end." : "The game's line has closed.";
  EXPECT_NE(screen.find(why), std::string::npos) << screen;
  if (via == Via::kTelnet && state != State::kStartup) {  // no line is open there yet
    EXPECT_NE(screen.find("The connection to the game closes with the helper."), std::string::npos)
        << screen;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Matrix, AbandonE2E,
    ::testing::Combine(
        ::testing::Values(Via::kPty, Via::kTelnet),
        ::testing::Values(State::kStartup, State::kMainLoop, State::kSlash, State::kOptions,
                          State::kNotes, State::kTrade, State::kGoto, State::kMismatch,
                          State::kShell),
        ::testing::Values(Event::kTerminalClosed, Event::kSigterm, Event::kLineDropped)),
    [](const ::testing::TestParamInfo<Case>& info) {
      return std::string(Name(std::get<0>(info.param))) + Name(std::get<1>(info.param)) +
             Name(std::get<2>(info.param));
    });

// A terminal that stops reading, then SIGTERM: in the main loop, a key wait and a routine.
INSTANTIATE_TEST_SUITE_P(
    Frozen, AbandonE2E,
    ::testing::Combine(::testing::Values(Via::kPty, Via::kTelnet),
                       ::testing::Values(State::kMainLoop, State::kOptions, State::kTrade),
                       ::testing::Values(Event::kTerminalStopsReading)),
    [](const ::testing::TestParamInfo<Case>& info) {
      return std::string(Name(std::get<0>(info.param))) + Name(std::get<1>(info.param)) +
             Name(std::get<2>(info.param));
    });

}  // namespace
