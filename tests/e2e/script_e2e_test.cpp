// Player scripts in the helper in a terminal against the practice game: --script runs its file
// once the session is under way; a script that never waits is ended by ESC, and the command
// line works again.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "e2e/tmux_support.h"

namespace {

const std::string kBin = std::string(ZVH_BINARY_DIR) + "/bin/";

class ScriptE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = ExampleFolder();
    ASSERT_FALSE(dir_.empty());
    ASSERT_EQ(mkdir((dir_ + "/scripts").c_str(), 0755), 0);
  }
  void TearDown() override { Shell("rm -rf '" + dir_ + "'"); }

  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ + "/scripts/" + name + ".lua") << text;
  }

  void Quit(TmuxPane& pane) {
    pane.Type("/q");
    int status = -1;
    ASSERT_TRUE(pane.Exited(&status)) << pane.Screen();
    EXPECT_EQ(status, 0);
  }

  std::string dir_;
};

TEST_F(ScriptE2E, ScriptOptionRunsTheFileOnceTheSessionIsUnderWay) {
  // The game waits at the info screen's "Press Key" that the first prompt brought.
  Write("hello",
        "local s = zvh.ship()\n"
        "zvh.print('hello from sector ' .. s.sector .. ' of ' .. zvh.num_sectors())\n"
        "zvh.send('\\r')\n"
        "zvh.print('prompt ' .. tostring(zvh.wait_for('Command?')))\n");
  TmuxPane pane(dir_, kBin + "zvhelp --practice --script scripts/hello.lua 1");
  ASSERT_TRUE(pane.WaitFor("hello from sector 1 of ")) << pane.Screen();
  ASSERT_TRUE(pane.WaitFor("prompt 1")) << pane.Screen();
  ASSERT_TRUE(pane.WaitFor("Script hello.lua ended.")) << pane.Screen();
  Quit(pane);
}

TEST_F(ScriptE2E, ScriptOptionRefusesAFileThatIsNoScript) {
  for (const char* file : {"scripts/missing.lua", "notes.txt"}) {
    const std::string out =
        Shell("cd '" + dir_ + "' && " + kBin + "zvhelp --script " + file + " 1 2>&1; echo rc=$?");
    EXPECT_NE(out.find("zvhelp: --script " + std::string(file) + ": "), std::string::npos) << out;
    EXPECT_NE(out.find("rc=2"), std::string::npos) << out;
  }
}

TEST_F(ScriptE2E, EscapeEndsARunawayScriptAndTheCommandLineWorksAgain) {
  Write("spin", "zvh.print('spinning') local n = 0 while true do n = n + 1 end");
  TmuxPane pane(dir_, kBin + "zvhelp --practice 1");
  ASSERT_TRUE(pane.WaitFor("Press Key")) << pane.Screen();
  pane.Key("Enter");
  ASSERT_TRUE(pane.WaitFor("Sector(s) :")) << pane.Screen();
  pane.Type("/L");
  ASSERT_TRUE(pane.WaitFor("Run script number:")) << pane.Screen();
  pane.Type("1");
  pane.Key("Enter");
  ASSERT_TRUE(pane.WaitFor("spinning")) << pane.Screen();
  pane.Key("Escape");
  ASSERT_TRUE(pane.WaitFor("Script spin.lua stopped.")) << pane.Screen();
  pane.Type("/?");
  ASSERT_TRUE(pane.WaitFor("Zorvane Helper 1.2 Menu")) << pane.Screen();
  EXPECT_TRUE(pane.WaitFor("/L  Run a player script")) << pane.Screen();
  Quit(pane);
}

}  // namespace
