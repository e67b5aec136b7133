// The helper in the terminal sizes players have, against the practice game in tmux: in 80x24 the
// 25-row screen is seen through a view that follows the cursor, so the game's text, the command
// line on the bottom row, the options screen, the notes editor and the command menu are all
// there to use; below 80x24 a notice says what is needed; a larger terminal shows the screen in
// its top-left corner.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/tmux_support.h"

namespace {

const std::string kBin = std::string(ZVH_BINARY_DIR) + "/bin/";

std::vector<std::string> Rows(const std::string& screen) {
  std::vector<std::string> rows;
  std::stringstream in(screen);
  for (std::string row; std::getline(in, row);) rows.push_back(row);
  return rows;
}

class TerminalSizeE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = ExampleFolder();
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override { Shell("rm -rf '" + dir_ + "'"); }

  // Waits until the pane's row (1-based) starts with text.
  static bool RowStarts(TmuxPane& pane, int row, const std::string& text) {
    for (int i = 0; i < 100; i++) {
      std::vector<std::string> rows = Rows(pane.Screen());
      if (static_cast<int>(rows.size()) >= row && rows[row - 1].compare(0, text.size(), text) == 0)
        return true;
      usleep(50000);
    }
    return false;
  }

  // From the helper's own screens: its command prompt on the bottom row, then Enter has the game
  // show the sector again, its prompt on the bottom row.
  static void BackToTheGame(TmuxPane& pane) {
    ASSERT_TRUE(RowStarts(pane, 24, "Command")) << pane.Screen();
    pane.Key("Enter");
    ASSERT_TRUE(RowStarts(pane, 24, "Command?")) << pane.Screen();
    ASSERT_TRUE(pane.WaitFor("Sector(s) :")) << pane.Screen();
  }

  std::string dir_;
};

TEST_F(TerminalSizeE2E, An80x24TerminalPlaysWithEveryScreenWhole) {
  TmuxPane pane(dir_, kBin + "zvhelp --practice 1", 80, 24);
  ASSERT_TRUE(pane.WaitFor("Devices           : Atmos Processor, Ion Cannon ***")) << pane.Screen();
  pane.Key("Enter");
  ASSERT_TRUE(pane.WaitFor("Sector(s) :")) << pane.Screen();
  // The game's text scrolls with its prompt on the bottom row.
  ASSERT_TRUE(RowStarts(pane, 24, "Command?")) << pane.Screen();
  EXPECT_NE(Rows(pane.Screen())[22].find("(?=help)"), std::string::npos) << pane.Screen();

  // The slash command line on the bottom row.
  pane.Type("/");
  ASSERT_TRUE(RowStarts(pane, 24, "Command? /")) << pane.Screen();
  pane.Key("Escape");

  // The options screen, every line of it at once, and an option changed through it.
  pane.Type("/o");
  ASSERT_TRUE(pane.WaitFor("Enter number (1-18)")) << pane.Screen();
  std::string screen = pane.Screen();
  for (const char* line :
       {"All Run Time Options are retained", "Run Time Options:", " 1   For /X, /x and /p",
        " 2   Halt /t command at turn 0.", " 18  At startup, starbase or planet",
        "Enter number (1-18) of run time option to change."})
    EXPECT_NE(screen.find(line), std::string::npos) << line << "\n" << screen;
  pane.Type("2");
  pane.Key("Enter");
  ASSERT_TRUE(pane.WaitFor("Enter turn number (0-9999)")) << pane.Screen();
  pane.Type("5");
  pane.Key("Enter");
  ASSERT_TRUE(pane.WaitFor(" 2   Halt /t command at turn 5.")) << pane.Screen();
  pane.Key("Enter");
  BackToTheGame(pane);

  // The notes editor: its first text row on top, its help below, and the last text row usable.
  pane.Type("/b");
  ASSERT_TRUE(pane.WaitFor("Press ESC key when done.")) << pane.Screen();
  ASSERT_TRUE(RowStarts(pane, 1, "The example data file")) << pane.Screen();
  screen = pane.Screen();
  for (const char* line : {"Data Base Notes", "Use Backspace, Enter, Delete, and Insert keys",
                           "Use Arrow, Home, End, PgUp, PgDn keys to move cursor."})
    EXPECT_NE(screen.find(line), std::string::npos) << line << "\n" << screen;
  pane.Type("Top ");
  ASSERT_TRUE(RowStarts(pane, 1, "Top The example data file")) << pane.Screen();
  for (int i = 0; i < 19; i++) pane.Key("Down");
  pane.Key("Home");
  pane.Type("Row twenty");
  ASSERT_TRUE(RowStarts(pane, 20, "Row twenty")) << pane.Screen();
  EXPECT_TRUE(RowStarts(pane, 1, "Top The example data file")) << pane.Screen();
  pane.Key("Escape");
  BackToTheGame(pane);

  // The command menu: its title and its prompt.
  pane.Type("/?");
  ASSERT_TRUE(pane.WaitFor("Command:")) << pane.Screen();
  screen = pane.Screen();
  EXPECT_NE(screen.find("Zorvane Helper 1.2 Menu"), std::string::npos) << screen;
  EXPECT_NE(screen.find("/&  Display next five sectors for *"), std::string::npos) << screen;
  pane.Key("Escape");
  BackToTheGame(pane);

  pane.Type("/q");
  int status = -1;
  ASSERT_TRUE(pane.Exited(&status)) << pane.Screen();
  EXPECT_EQ(status, 0);
}

// Too small a terminal is told what it needs; resized to 80x24 it shows the game, and larger,
// the screen sits in its top-left corner.
TEST_F(TerminalSizeE2E, ANoticeBelow80x24AndTheTopLeftCornerAbove) {
  TmuxPane pane(dir_, kBin + "zvhelp --practice 1", 79, 24);
  ASSERT_TRUE(pane.WaitFor("needs a terminal of at least 80x24 (this one is 79x24).")) << pane.Screen();
  pane.Resize(80, 24);
  ASSERT_TRUE(pane.WaitFor("Devices           : Atmos Processor, Ion Cannon ***")) << pane.Screen();
  pane.Key("Enter");
  ASSERT_TRUE(pane.WaitFor("Sector(s) :")) << pane.Screen();
  ASSERT_TRUE(RowStarts(pane, 24, "Command?")) << pane.Screen();
  pane.Resize(100, 30);
  ASSERT_TRUE(RowStarts(pane, 25, "Command?")) << pane.Screen();
  std::vector<std::string> rows = Rows(pane.Screen());
  for (size_t r = 25; r < rows.size(); r++) EXPECT_EQ(rows[r], "") << "row " << r + 1;
  pane.Resize(80, 23);
  ASSERT_TRUE(pane.WaitFor("needs a terminal of at least 80x24 (this one is 80x23).")) << pane.Screen();
  pane.Resize(80, 25);
  ASSERT_TRUE(RowStarts(pane, 25, "Command?")) << pane.Screen();
  pane.Type("/q");
  int status = -1;
  ASSERT_TRUE(pane.Exited(&status)) << pane.Screen();
  EXPECT_EQ(status, 0);
}

}  // namespace
