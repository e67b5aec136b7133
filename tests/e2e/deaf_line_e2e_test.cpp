// A serial line whose far end floods the helper with terminal queries (ESC [ 6 n) and reads
// nothing: the helper answers a few a second and waits for none of them, so the player's slash
// command is served at once and SIGTERM ends the session in order, saved, within two seconds.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "e2e/tmux_support.h"

namespace {

const std::string kBin = std::string(ZVH_BINARY_DIR) + "/bin/";
using Clock = std::chrono::steady_clock;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int64_t ModifiedNs(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return -1;
  return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

bool Running(pid_t pid) {
  std::string stat = Read("/proc/" + std::to_string(pid) + "/stat");
  size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
}

double Since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The scratch folder, the pty pair and the helper, gone with the test however it ends.
struct Scratch {
  std::string dir;
  int master = -1, slave = -1;
  pid_t helper = -1;
  ~Scratch() {
    if (helper > 0 && Running(helper)) kill(helper, SIGKILL);
    if (master >= 0) close(master);
    if (slave >= 0) close(slave);
    if (!dir.empty()) Shell("rm -rf '" + dir + "'");
  }
};

TEST(DeafLineE2E, AFloodOfQueriesFromAPeerThatReadsNothingHoldsNeitherCommandsNorTheEnd) {
  Scratch scratch;
  char tmpl[] = "/tmp/zvh-deaf-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = scratch.dir = tmpl;
  Shell("cp '" + std::string(ZVH_SOURCE_DIR) + "/EXAMPLE.CFG' '" + dir + "/ZVHELP.CFG'; cp '" +
        std::string(ZVH_SOURCE_DIR) + "/EXAMPLE.ZVH' '" + dir + "/'");
  char name[128];
  ASSERT_EQ(openpty(&scratch.master, &scratch.slave, name, nullptr, nullptr), 0);
  const int master = scratch.master, slave = scratch.slave;
  pid_t& helper = scratch.helper;
  {
    TmuxPane pane(dir, std::string("sh -c 'echo $$ > helper.pid; exec ") + kBin +
                           "zvhelp --line " + name + " 1'");
    // Keys typed before the helper reads them are dropped at its start: ask until it answers.
    for (int i = 0; i < 10 && !pane.WaitFor("Zorvane Helper 1.2 Menu", 1000); i++) pane.Type("/?");
    ASSERT_TRUE(pane.WaitFor("Zorvane Helper 1.2 Menu")) << pane.Screen();
    helper = atoi(Read(dir + "/helper.pid").c_str());
    ASSERT_GT(helper, 0);

    // The peer stops reading: what the helper sends it fills the line and stays there.
    fcntl(slave, F_SETFL, fcntl(slave, F_GETFL) | O_NONBLOCK);
    const std::string block(4096, 'k');
    for (;;) {
      while (write(slave, block.data(), block.size()) > 0) {
      }
      while (write(slave, block.data(), 1) > 0) {
      }
      pollfd p{slave, POLLOUT, 0};
      if (poll(&p, 1, 100) == 0) break;
    }
    // ... and asks where the cursor is, without end.
    std::atomic<bool> stop{false};
    std::atomic<long> asked{0};
    std::thread flood([&] {
      std::string queries;
      for (int i = 0; i < 1000; i++) queries += "\x1b[6n";
      fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
      while (!stop) {
        ssize_t n = write(master, queries.data(), queries.size());
        if (n > 0) asked += n / 4;
        pollfd p{master, POLLOUT, 0};
        poll(&p, 1, 20);
      }
    });
    auto start = Clock::now();
    while (asked < 100000 && Since(start) < 30)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));

    // The player's slash command, in the middle of the flood.
    start = Clock::now();
    pane.Type("/w");
    const bool served = pane.WaitFor("bytes of memory available", 10000);
    const double command_s = Since(start);

    const int64_t data_before = ModifiedNs(dir + "/EXAMPLE.ZVH");
    start = Clock::now();
    kill(helper, SIGTERM);
    while (Running(helper) && Since(start) < 10)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const double end_s = Since(start);
    stop = true;
    flood.join();
    printf("%ld queries: /w served in %.2f s, SIGTERM ended the helper in %.2f s\n", asked.load(),
           command_s, end_s);
    EXPECT_TRUE(served) << pane.Screen();
    EXPECT_LT(command_s, 2.0);
    ASSERT_FALSE(Running(helper)) << "still running after 10 s";
    EXPECT_LT(end_s, 2.0);
    EXPECT_GT(ModifiedNs(dir + "/EXAMPLE.ZVH"), data_before) << "data file saved";
    int status = -1;
    ASSERT_TRUE(pane.Exited(&status)) << pane.Screen();
    EXPECT_EQ(status, 0);
  }
}

}  // namespace
