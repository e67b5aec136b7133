// Pictures of the map compared index for index with the palette PNGs in golden/, made the way a
// player makes them: zvhelp --map-png on the example data file, at sector 1 and at sector 19,
// whose six warps are mostly one way. ZVH_UPDATE_GOLDEN=1 writes them anew (look at each before
// keeping it).
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/harness.h"
#include "support/png_read.h"
#include "support/scratch_dir.h"

namespace {

const std::string kSource = ZVH_SOURCE_DIR;

struct Picture {
  const char* name;
  const char* options;
};

class MapPictureTest : public testing::TestWithParam<Picture> {};

TEST_P(MapPictureTest, MatchesItsGolden) {
  const Picture& p = GetParam();
  ScratchDir dir;
  ASSERT_TRUE(dir.Ok());
  namespace fs = std::filesystem;
  for (const char* f : {"EXAMPLE.CFG", "EXAMPLE.ZVH"}) fs::copy_file(kSource + "/" + f, f);
  const std::string shot = fs::current_path().string() + "/map.png";
  const std::string command = std::string(ZVH_BINARY_DIR) + "/bin/zvhelp --map-png " + shot + " " +
                              p.options + " </dev/null";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  // Nothing but the picture was written.
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 3);
  const std::string golden = kSource + "/tests/map/golden/" + p.name + ".png";
  if (std::getenv("ZVH_UPDATE_GOLDEN"))
    fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
  EXPECT_TRUE(SameIndices(golden, shot));
}

INSTANTIATE_TEST_SUITE_P(Example, MapPictureTest,
                         testing::Values(Picture{"window_1", "--sector 1"},
                                         Picture{"full_1", "--sector 1 --full"},
                                         Picture{"window_19", "--sector 19 1"},
                                         Picture{"full_19", "--full --sector 19 1"}),
                         [](const testing::TestParamInfo<Picture>& i) { return i.param.name; });

TEST(MapPictureOptions, RefusedWithAReason) {
  ScratchDir dir;
  ASSERT_TRUE(dir.Ok());
  std::filesystem::copy_file(kSource + "/EXAMPLE.CFG", "EXAMPLE.CFG");
  std::filesystem::copy_file(kSource + "/EXAMPLE.ZVH", "EXAMPLE.ZVH");
  const std::string zvhelp = std::string(ZVH_BINARY_DIR) + "/bin/zvhelp";
  struct {
    const char* options;
    int code;
  } cases[] = {
      {"--map-png m.png --sector 5000", 1},  // beyond the universe
      {"--map-png m.png 7", 1},              // no such entry in the list
      {"--map-png m.png --levels 0", 2},
      {"--sector 5", 2},  // only with --map-png
      {"--map-png", 2},
  };
  for (auto& c : cases) {
    const int status = std::system((zvhelp + " " + c.options + " </dev/null 2>/dev/null").c_str());
    ASSERT_TRUE(WIFEXITED(status)) << c.options;
    EXPECT_EQ(WEXITSTATUS(status), c.code) << c.options;
    EXPECT_FALSE(ScratchDir::Has("m.png")) << c.options;
  }
}

}  // namespace
