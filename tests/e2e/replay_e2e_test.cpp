// A practice session recorded in a capture file, then the capture replayed into a new data file:
// the sectors, warps and ports it holds are the ones the live session stored. Both capture
// settings (one CAPTURE.TXT, one capture file per data file).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/tmux_support.h"
#include "support/config_file.h"

namespace {

const std::string kBin = std::string(ZVH_BINARY_DIR) + "/bin/";

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The columns of an export that a replay must reproduce: sector, explored, port class, port
// text, warps, then the six product quantities.
std::vector<std::string> UniverseColumns(const std::string& csv) {
  std::vector<std::string> rows;
  std::istringstream in(csv);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> f;
    std::stringstream cells(line);
    std::string cell;
    while (std::getline(cells, cell, ',')) f.push_back(cell);
    if (f.size() < 13) continue;
    rows.push_back(f[0] + "," + f[1] + "," + f[2] + "," + f[3] + "," + f[4] + "," + f[7] + "," +
                   f[8] + "," + f[9] + "," + f[10] + "," + f[11] + "," + f[12]);
  }
  return rows;
}

class ReplayE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/zvh-e2e-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { Shell("rm -rf '" + dir_ + "'"); }

  int Run(const std::string& args) {
    return system(("cd '" + dir_ + "' && " + kBin + "zvhelp " + args + " >>out.txt 2>&1").c_str());
  }

  // Plays a few moves and a look at a port, then quits.
  void PlayAndQuit() {
    std::string visited = " 1 ";
    TmuxPane pane(dir_, kBin + "zvhelp --practice 1");
    ASSERT_TRUE(pane.WaitFor("Press Key")) << pane.Screen();
    ASSERT_TRUE(pane.WaitFor("Devices")) << pane.Screen();
    pane.Key("Enter");
    ASSERT_TRUE(pane.WaitFor("Sector(s) :")) << pane.Screen();
    pane.Type("P");
    ASSERT_TRUE(pane.WaitFor("Selection")) << pane.Screen();
    pane.Type("Q");
    for (int k = 0; k < 5; k++) {
      ASSERT_TRUE(pane.WaitFor("Command?")) << pane.Screen();
      std::string screen = pane.Screen();
      // A warp of the last warp list not flown yet, so that the session explores.
      std::regex list(R"(Sector\(s\) :([- 0-9]*))");
      std::string warps;
      for (auto it = std::sregex_iterator(screen.begin(), screen.end(), list);
           it != std::sregex_iterator(); ++it)
        warps = (*it)[1];
      std::string last;
      std::istringstream numbers(std::regex_replace(warps, std::regex("-"), " "));
      for (std::string w; numbers >> w;)
        if (last.empty() && visited.find(" " + w + " ") == std::string::npos) last = w;
      visited += " " + last + " ";
      ASSERT_FALSE(last.empty()) << screen;
      pane.Type(last);
      pane.Key("Enter");
      ASSERT_TRUE(pane.WaitFor("Sector   : " + last)) << pane.Screen();
    }
    pane.Type("/q");
    int status = -1;
    ASSERT_TRUE(pane.Exited(&status)) << pane.Screen();
    EXPECT_EQ(status, 0);
  }

  std::string dir_;
};

TEST_F(ReplayE2E, ACaptureReplayedGivesTheUniverseTheSessionStored) {
  struct Case {
    int capture_on;
    const char* capture;
  } cases[] = {{1, "CAPTURE.TXT"}, {2, "LIVE.CAP"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.capture);
    Shell("cd '" + dir_ + "' && rm -f *.ZVH *.CAP *.TXT *.game *.csv");
    WriteTestConfiguration(dir_ + "/ZVHELP.CFG", {"LIVE.ZVH", "FRESH.ZVH"}, c.capture_on);
    // A new data file has no capture in the session that creates it; an empty replay makes it.
    ASSERT_EQ(Run("--replay /dev/null 1"), 0) << Read(dir_ + "/out.txt");
    PlayAndQuit();
    ASSERT_GT(Read(dir_ + "/" + c.capture).size(), 1000u);
    ASSERT_EQ(Run(std::string("--replay ") + c.capture + " 2"), 0) << Read(dir_ + "/out.txt");
    ASSERT_EQ(Run("--export live.csv 1"), 0);
    ASSERT_EQ(Run("--export fresh.csv 2"), 0);
    const auto live = UniverseColumns(Read(dir_ + "/live.csv"));
    const auto fresh = UniverseColumns(Read(dir_ + "/fresh.csv"));
    ASSERT_EQ(live.size(), fresh.size());
    int explored = 0;
    for (size_t k = 0; k < live.size(); k++) {
      EXPECT_EQ(fresh[k], live[k]);
      explored += live[k].find(",yes,") != std::string::npos;
    }
    EXPECT_GE(explored, 5) << "the session explored too little to compare";
  }
}

}  // namespace
