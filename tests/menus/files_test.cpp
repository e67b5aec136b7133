// What the menus store reaches the files: the marks and the database notes the data file, the
// configuration notes the configuration file (saved by "c" at once).
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "db/settings.h"
#include "db/state.h"
#include "dbfiles/datafile.h"
#include "dbfiles/zvcomm1.h"
#include "menus/screen_support.h"

namespace {

// Each test runs in a temporary directory of its own, so files written under relative names such
// as ./MENUS.ZVH land there and leave with it. The tests type commands, let the loop handle them,
// wipe the values in memory and load them back, so a value found afterwards was read from disk.
class MenusFilesTest : public MenusTest {
 protected:
  void SetUp() override {
    MenusTest::SetUp();
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    old_dir_ = cwd;
    char tmpl[] = "/tmp/zvh_menus_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    ASSERT_EQ(chdir(dir_.c_str()), 0);
    strcpy(PathName, "./MENUS.ZVH");
  }
  void TearDown() override {
    // Leave the directory before removing it; the error code keeps a failed removal from throwing.
    if (chdir(old_dir_.c_str()) != 0) perror("chdir");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    MenusTest::TearDown();
  }
  std::string dir_, old_dir_;
};

TEST_F(MenusFilesTest, MarksAndDatabaseNotesSurviveASaveAndALoad) {
  // The order matters: -0 drops the mark on 12, so 7 alone is left.
  Keys("/0E12\r/0A34\r/0S56\r/0E-0\r/0E7\r/bfirst note\x1b");
  RunLoop();
  ASSERT_EQ(SaveData1(), 1);
  for (int s = 1; s <= NumSectors; s++) Sectors[s].Switch = Sectors[s].Switch2 = 0;
  memset(DataBaseNotes[0], ' ', 80);
  ASSERT_EQ(LoadData(), 1);
  for (int s = 1; s <= NumSectors; s++) {
    EXPECT_EQ((Sectors[s].Switch & UnAccessSw) != 0, s == 7) << s;
    EXPECT_EQ((Sectors[s].Switch & AvoidedSw) != 0, s == 34) << s;
    EXPECT_EQ((Sectors[s].Switch2 & SafeSw) != 0, s == 56) << s;
  }
  EXPECT_EQ(std::string(DataBaseNotes[0], 11), "first note ");
}

TEST_F(MenusFilesTest, ConfigurationNotesAreSavedAtOnce) {
  Keys("/cWorld\tnotes\x1b");
  RunLoop();
  memset(ConfigNotes, ' ', 80);
  ASSERT_EQ(LoadCFGdata(1), 1);
  // The typed tab is expected back as one blank.
  EXPECT_EQ(std::string(ConfigNotes, 12), "World notes ");
}

}  // namespace
