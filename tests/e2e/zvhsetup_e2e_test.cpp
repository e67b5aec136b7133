// The setup program in a terminal: a first run with Enter at every question, a later run that
// changes an option, Esc, and the round trip helper -> setup program -> helper.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "e2e/tmux_support.h"

namespace {

const std::string kBin = std::string(ZVH_BINARY_DIR) + "/bin/";

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// zvhsetup copied into a directory of its own, beside a stand-in for the helper that records
// how it was started.
class SetupE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/zvh-setup-e2e-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    Shell("cp '" + kBin + "zvhsetup' '" + dir_ + "/'");
    for (const char* name : {"zvhelp", "other"}) {
      std::ofstream fake(dir_ + "/" + name);
      fake << "#!/bin/sh\necho \"$0 $#\" > started.txt\n";
      fake.close();
      Shell("chmod +x '" + dir_ + "/" + name + "'");
    }
  }
  void TearDown() override {
    Shell("kill $(cat '" + dir_ + "/game.pid' 2>/dev/null) 2>/dev/null; rm -rf '" + dir_ + "'");
  }

  std::string Started() { return Contents(dir_ + "/started.txt"); }
  std::string Cfg() { return Contents(dir_ + "/ZVHELP.CFG"); }

  // From the welcome screen to the option list, Enter at every question.
  void FirstTime(TmuxPane& pane) {
    ASSERT_TRUE(pane.WaitFor("Press any key to continue.")) << pane.Screen();
    pane.Type(" ");
    const char* questions[] = {"Can you utilize ANSI color?",
                               "bugle calls sounded?",
                               "pressing a mouse button?",
                               "menu of commands displayed",
                               "cross trading sectors displayed",
                               "save periodically",
                               "capture file created?",
                               "scroll back buffer?",
                               "communications buffer?",
                               "communications port (1-4)",
                               "What IRQ line",
                               "baud rate for each BBS?"};
    for (const char* q : questions) {
      ASSERT_TRUE(pane.WaitFor(q)) << q << "\n" << pane.Screen();
      pane.Key("Enter");
    }
  }

  void FileList(TmuxPane& pane, const std::string& name) {
    ASSERT_TRUE(pane.WaitFor("Press any key to continue.")) << pane.Screen();
    pane.Type(" ");
    ASSERT_TRUE(pane.WaitFor("for the data filename.")) << pane.Screen();
    if (!name.empty()) {
      pane.Type("1");
      pane.Key("Enter");
      ASSERT_TRUE(pane.WaitFor("for number 1:")) << pane.Screen();
      pane.Type(name);
      pane.Key("Enter");
      ASSERT_TRUE(pane.WaitFor(" 1  " + name)) << pane.Screen();
    }
    pane.Key("Enter");
  }

  std::string dir_;
};

TEST_F(SetupE2E, AFirstRunSavesTheDefaultsAndStartsTheHelper) {
  TmuxPane pane(dir_, "./zvhsetup");
  FirstTime(pane);
  ASSERT_TRUE(pane.WaitFor("Configuration Options:")) << pane.Screen();
  EXPECT_TRUE(pane.WaitFor("14  Modem is connected to COM2.")) << pane.Screen();
  pane.Key("Enter");
  FileList(pane, "MYBBS");
  int status = -1;
  ASSERT_TRUE(pane.Exited(&status)) << pane.Screen();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Started(), dir_ + "/zvhelp 0\n");
  const std::string cfg = Cfg();
  EXPECT_EQ(cfg.substr(0, 21), "19 1 1 0 1 1 0 0 1 1 ");
  EXPECT_NE(cfg.find(" 0 0 0 0 1 0 1 1 1 20000 32000 0 0 0 3 0 0 0 0 0 0 0 / 0 0 0MYBBS.ZVH   "),
            std::string::npos);
}

TEST_F(SetupE2E, ALaterRunChangesAnOptionAndStartsTheNamedProgram) {
  {
    TmuxPane pane(dir_, "./zvhsetup");
    FirstTime(pane);
    ASSERT_TRUE(pane.WaitFor("Configuration Options:"));
    pane.Key("Enter");
    FileList(pane, "MYBBS");
    int status;
    ASSERT_TRUE(pane.Exited(&status));
  }
  TmuxPane pane(dir_, "./zvhsetup other");
  ASSERT_TRUE(pane.WaitFor("1   DO utilize ANSI color.")) << pane.Screen();
  pane.Type("1");
  pane.Key("Enter");
  ASSERT_TRUE(pane.WaitFor("Can you utilize ANSI color?")) << pane.Screen();
  pane.Type("n");
  ASSERT_TRUE(pane.WaitFor("1   DO NOT utilize ANSI color.")) << pane.Screen();
  pane.Key("Enter");
  FileList(pane, "");
  int status = -1;
  ASSERT_TRUE(pane.Exited(&status)) << pane.Screen();
  EXPECT_EQ(Started(), dir_ + "/other 0\n");
  EXPECT_EQ(Cfg().substr(0, 21), "19 0 1 0 1 1 0 0 1 1 ");
}

TEST_F(SetupE2E, EscEndsWithoutSavingOrStartingTheHelper) {
  TmuxPane pane(dir_, "./zvhsetup");
  FirstTime(pane);
  ASSERT_TRUE(pane.WaitFor("Configuration Options:")) << pane.Screen();
  pane.Key("Escape");
  int status = -1;
  ASSERT_TRUE(pane.Exited(&status)) << pane.Screen();
  EXPECT_EQ(status, 1);
  EXPECT_EQ(Cfg(), "");
  EXPECT_EQ(Started(), "");
}

// With no configuration the helper hands over to the setup program, which hands back once the
// first data file is named; the helper creates it and plays. Enter at the helper's data-file
// menu goes to the setup program again. The line is named in ZVH_LINE, which survives both
// hand-overs.
TEST_F(SetupE2E, TheHelperAndTheSetupProgramHandOverToEachOther) {
  Shell("rm -f '" + dir_ + "/zvhsetup' '" + dir_ + "/zvhelp'");
  const std::string pty = dir_ + "/game.pty";
  Shell("cd '" + dir_ + "' && (" + kBin + "zvgame --pty > '" + pty +
        "' 2>/dev/null </dev/null & echo $! > game.pid) ; sleep 0.5");
  std::string device = Contents(pty);
  device = device.substr(0, device.find('\n'));
  ASSERT_FALSE(device.empty());
  const std::string helper = "env ZVH_LINE=" + device + " " + kBin + "zvhelp";
  {
    // Started the first time through a link of another name in the game's folder: the
    // hand-over goes by the programs' own folder and names.
    Shell("ln -s '" + kBin + "zvhelp' '" + dir_ + "/zvh'");
    TmuxPane pane(dir_, "env ZVH_LINE=" + device + " ./zvh");
    FirstTime(pane);
    ASSERT_TRUE(pane.WaitFor("Configuration Options:")) << pane.Screen();
    pane.Key("Enter");
    FileList(pane, "MYBBS");
    ASSERT_TRUE(pane.WaitFor("Enter number (1-30) of data filename")) << pane.Screen();
    pane.Type("1");
    pane.Key("Enter");
    ASSERT_TRUE(pane.WaitFor("Press any key to proceed.")) << pane.Screen();
    pane.Type(" ");
    // Without a display the start-up asks for no key.
    ASSERT_TRUE(pane.WaitFor("Command?")) << pane.Screen();
    // The helper asks for the info screen at this first prompt and reads it; keys typed while it
    // reads belong to its wait, so the quit waits for the prompt after the info screen.
    ASSERT_TRUE(pane.WaitFor("Press Key")) << pane.Screen();
    auto prompt_after_info = [&] {
      const std::string screen = pane.Screen();
      const size_t info = screen.find("Press Key");
      return info != std::string::npos && screen.find("Command?", info) != std::string::npos;
    };
    for (int k = 0; k < 200 && !prompt_after_info(); k++) usleep(50000);
    ASSERT_TRUE(prompt_after_info()) << pane.Screen();
    pane.Type("/q");
    int status = -1;
    ASSERT_TRUE(pane.Exited(&status)) << pane.Screen();
    EXPECT_EQ(status, 0);
  }
  const std::string data = Contents(dir_ + "/MYBBS.ZVH");
  EXPECT_EQ(data.substr(0, 7), "ZVH 43 ");
  EXPECT_EQ(data.size(), data.find('\xFF') + 25 + 2000 * 45 + 60 * 80);
  EXPECT_EQ(Cfg().substr(0, 3), "19 ");

  TmuxPane pane(dir_, helper);
  ASSERT_TRUE(pane.WaitFor("Enter number (1-30) of data filename")) << pane.Screen();
  pane.Key("Enter");
  ASSERT_TRUE(pane.WaitFor("Configuration Options:")) << pane.Screen();
  pane.Key("Escape");
  int status = -1;
  ASSERT_TRUE(pane.Exited(&status)) << pane.Screen();
  EXPECT_EQ(status, 1);
}

}  // namespace
