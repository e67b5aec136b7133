// The programs' manners on a Linux command line and terminal: a bad option is one line and exit
// code 2, an unused argument is named, a dumb terminal is refused, a line that will not open is
// named with what to check, and a signal at the data-file menu or in the setup program ends it
// saying so.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "e2e/tmux_support.h"

namespace {

const std::string kBin = std::string(ZVH_BINARY_DIR) + "/bin/";

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class MannersE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/zvh-manners-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    Shell("cp '" + std::string(ZVH_SOURCE_DIR) + "/EXAMPLE.CFG' '" + dir_ + "/ZVHELP.CFG'; cp '" +
          std::string(ZVH_SOURCE_DIR) + "/EXAMPLE.ZVH' '" + dir_ + "/'");
  }
  void TearDown() override { Shell("rm -rf '" + dir_ + "'"); }

  // Runs a command without a terminal; its standard error and exit code.
  std::string Run(const std::string& command, int* code) {
    const std::string out =
        Shell("cd '" + dir_ + "' && " + command + " </dev/null 2>&1; echo \"=$?\"");
    const size_t mark = out.rfind('=');
    *code = atoi(out.c_str() + mark + 1);
    return out.substr(0, mark);
  }

  // Sends sig to the program that wrote its pid to helper.pid.
  void Signal(int sig) {
    const pid_t pid = atoi(Read(dir_ + "/helper.pid").c_str());
    ASSERT_GT(pid, 0);
    kill(pid, sig);
  }

  std::string dir_;
};

TEST_F(MannersE2E, ABadCommandLineGetsOneLineAndExitCodeTwo) {
  struct Case {
    const char* command;
    const char* said;  // the whole output
  } cases[] = {
      {"zvhelp --bogus", "zvhelp: unknown option --bogus (see zvhelp --help)\n"},
      {"zvhelp 1 -q", "zvhelp: unknown option -q (see zvhelp --help)\n"},
      {"zvhelp --line",
       "zvhelp: --line needs a device path, HOST:PORT or ssh://HOST (see zvhelp --help)\n"},
      {"zvhelp --replay", "zvhelp: --replay needs at least one file (see zvhelp --help)\n"},
      {"zvhsetup --bogus", "zvhsetup: unknown option --bogus (see zvhsetup --help)\n"},
  };
  for (const Case& c : cases) {
    int code = -1;
    EXPECT_EQ(Run(kBin + c.command, &code), c.said) << c.command;
    EXPECT_EQ(code, 2) << c.command;
  }
}

TEST_F(MannersE2E, AnArgumentNotUsedIsNamed) {
  int code = -1;
  const std::string said = Run(kBin + "zvhelp --practice 1 5", &code);
  EXPECT_EQ(said.rfind("zvhelp: ignored: 5 (only N may follow the data file number)\n", 0), 0u)
      << said;
  EXPECT_EQ(code, 1) << "no terminal here";
  EXPECT_NE(Run(kBin + "zvhsetup zvhelp more", &code).find("zvhsetup: ignored: more"),
            std::string::npos);
}

TEST_F(MannersE2E, ADumbTerminalIsRefusedBeforeAnythingIsDrawn) {
  for (const char* program : {"zvhelp --practice 1", "zvhsetup"}) {
    TmuxPane pane(dir_, "TERM=dumb " + kBin + program);
    int status = -1;
    ASSERT_TRUE(pane.Exited(&status)) << pane.Screen();
    EXPECT_EQ(status, 1) << program;
    const std::string screen = pane.Screen();
    EXPECT_NE(screen.find("the terminal (TERM=dumb) cannot show ANSI screens"), std::string::npos)
        << screen;
  }
}

TEST_F(MannersE2E, ALineThatWillNotOpenIsNamedWithWhatToCheck) {
  struct Case {
    std::string where;
    const char* reason;
    const char* hint;
  } cases[] = {
      {"/dev/zvh-no-such-line", "No such file or directory", "group dialout"},
      {"127.0.0.1:" + std::to_string(FreePort()), "Connection refused", "whether the BBS is up"},
  };
  for (const Case& c : cases) {
    TmuxPane pane(dir_, kBin + "zvhelp --line " + c.where + " 1");
    ASSERT_TRUE(pane.WaitFor("Press any key to exit.")) << pane.Screen();
    const std::string screen = pane.Screen();
    EXPECT_NE(screen.find("Error opening " + c.where), std::string::npos) << screen;
    EXPECT_NE(screen.find(c.reason), std::string::npos) << screen;
    EXPECT_NE(screen.find(c.hint), std::string::npos) << screen;
    for (const char* dos : {"COM", "memory"})
      EXPECT_EQ(screen.find(dos), std::string::npos) << dos << "\n" << screen;
    pane.Type(" ");
    int status = -1;
    ASSERT_TRUE(pane.Exited(&status)) << pane.Screen();
    EXPECT_EQ(status, 1);
    EXPECT_NE(pane.Screen().find("Error opening " + c.where), std::string::npos)
        << "kept on the normal screen\n"
        << pane.Screen();
  }
}

TEST_F(MannersE2E, ASignalAtTheDataFileMenuOrInTheSetupProgramIsSaid) {
  struct Case {
    const char* program;
    const char* shown;
    const char* said;
  } cases[] = {
      {"zvhelp", "of data filename to use",
       "zvhelp: ended by a signal at the data file menu; no file was changed."},
      {"zvhsetup",
       "Configuration Options:", "zvhsetup: ended by a signal before the configuration was saved."},
  };
  for (const Case& c : cases) {
    const std::string before = Read(dir_ + "/ZVHELP.CFG");
    TmuxPane pane(dir_, "sh -c 'echo $$ > helper.pid; exec " + kBin + c.program + "'");
    ASSERT_TRUE(pane.WaitFor(c.shown)) << pane.Screen();
    Signal(SIGTERM);
    int status = -1;
    ASSERT_TRUE(pane.Exited(&status)) << pane.Screen();
    EXPECT_EQ(status, 1) << c.program;
    EXPECT_NE(pane.Screen().find(c.said), std::string::npos) << pane.Screen();
    EXPECT_EQ(Read(dir_ + "/ZVHELP.CFG"), before) << c.program;
  }
}

}  // namespace
