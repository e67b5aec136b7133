// The helper's command line and the start-up arguments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/options.h"
#include "core/startup.h"
#include "db/state.h"

namespace {

// The words come by value because argv needs writable pointers into them, and they stay in place
// until the call returns. A null env stands for no value from the environment.
HelperOptions Parse(std::vector<std::string> words, const char* env = nullptr) {
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(&w[0]);
  return ParseHelperOptions(static_cast<int>(argv.size()), argv.data(), env);
}

TEST(HelperOptionsTest, OptionsAnywhereArgumentsInOrder) {
  HelperOptions o = Parse({"zvhelp", "3", "--line", "/dev/ttyUSB0", "N"});
  EXPECT_EQ(o.line, "/dev/ttyUSB0");
  EXPECT_EQ(o.args, (std::vector<std::string>{"zvhelp", "3", "N"}));
  // The environment value counts only when the command line names no line: the next check gives
  // both, and host:2323 wins over other:23.
  EXPECT_EQ(Parse({"zvhelp"}, "bbs.example:23").line, "bbs.example:23");
  EXPECT_EQ(Parse({"zvhelp", "--line=host:2323"}, "other:23").line, "host:2323");
  EXPECT_TRUE(Parse({"zvhelp", "--practice"}).practice);
  EXPECT_TRUE(Parse({"zvhelp", "--help"}).help);
  EXPECT_TRUE(Parse({"zvhelp", "--version"}).version);
  EXPECT_FALSE(Parse({"zvhelp", "--line"}).error.empty());
  EXPECT_FALSE(Parse({"zvhelp", "--colour"}).error.empty());
  EXPECT_FALSE(Parse({"zvhelp", "--lines"}).error.empty());
}

TEST(HelperOptionsTest, AWordLikeAnOptionIsAnUnknownOptionNamedInTheError) {
  for (const char* word : {"--colour", "-x", "-1", "--"}) {
    const HelperOptions o = Parse({"zvhelp", "1", word});
    EXPECT_EQ(o.error, std::string("unknown option ") + word) << word;
  }
  EXPECT_TRUE(Parse({"zvhelp", "-"}).error.empty()) << "a lone dash is a word";
}

TEST(HelperOptionsTest, ArgumentsARunDoesNotUseAreNamed) {
  struct Case {
    std::vector<std::string> words;
    std::vector<std::string> ignored;  // the words named, in order
  } cases[] = {
      {{"zvhelp", "--practice", "1", "5"}, {"5"}},
      {{"zvhelp", "1", "N"}, {}},
      {{"zvhelp", "1", "n"}, {"n"}},
      {{"zvhelp", "1", "N", "x", "y"}, {"x", "y"}},
      {{"zvhelp", "first"}, {"first"}},
      {{"zvhelp", "31"}, {}},  // a number outside the list shows the menu, as documented
      {{"zvhelp", "--map-png", "m.png", "2", "3"}, {"3"}},
      {{"zvhelp", "--replay", "a.cap", "b.cap", "3"}, {}},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> got = IgnoredArguments(Parse(c.words));
    std::vector<std::string> named;
    for (const std::string& g : got) named.push_back(g.substr(0, g.find(' ')));
    EXPECT_EQ(named, c.ignored) << c.words.back();
    for (const std::string& g : got)
      EXPECT_NE(g.find(" ("), std::string::npos) << "a reason: " << g;
  }
}

TEST(StartupTest, ALineThatWillNotOpenIsNamedWithALinuxHint) {
  struct Case {
    const char* where;
    const char* line;  // as named in "Error opening"
    const char* hint;  // a word of the advice
  } cases[] = {
      {"", "/dev/ttyS1", "dialout"},
      {"/dev/ttyUSB0", "/dev/ttyUSB0", "dialout"},
      {"bbs.example.org:23", "bbs.example.org:23", "the BBS is up"},
      {"ssh://me@bbs.example.org", "ssh://me@bbs.example.org", "the BBS is up"},
      {"practice", "the practice game", "zvgame"},
      {"nonsense", "nonsense", "HOST:PORT"},
  };
  for (const Case& c : cases) {
    const LineOpenFailure f = DescribeLineFailure(c.where, 1, "the reason");
    EXPECT_EQ(f.line, c.line) << c.where;
    EXPECT_EQ(f.reason, "the reason");
    EXPECT_NE(f.hint.find(c.hint), std::string::npos) << c.where << ": " << f.hint;
    for (const char* dos : {"COM", "memory"})
      EXPECT_EQ(f.hint.find(dos), std::string::npos) << c.where << ": " << f.hint;
  }
}

TEST(HelperOptionsTest, TheMapPictureTakesItsFileCentreLevelsAndKind) {
  // --full takes no value, so the 2 after it stays among the arguments.
  HelperOptions o =
      Parse({"zvhelp", "--full", "2", "--map-png", "m.png", "--sector", "19", "--levels", "99"});
  EXPECT_TRUE(o.error.empty()) << o.error;
  EXPECT_EQ(o.map_png, "m.png");
  EXPECT_EQ(o.map_sector, 19);
  EXPECT_EQ(o.map_levels, 99);
  EXPECT_TRUE(o.map_full);
  EXPECT_EQ(o.args, (std::vector<std::string>{"zvhelp", "2"}));
  // Each list breaks one rule: digits with a tail, sector 0, one level above the accepted 99, a
  // missing value, and --full without --map-png.
  for (auto bad : std::vector<std::vector<std::string>>{
           {"zvhelp", "--map-png", "m.png", "--sector", "19x"},
           {"zvhelp", "--map-png", "m.png", "--sector", "0"},
           {"zvhelp", "--map-png", "m.png", "--levels", "100"},
           {"zvhelp", "--map-png", "m.png", "--levels"},
           {"zvhelp", "--full"},
       })
    EXPECT_FALSE(Parse(bad).error.empty()) << bad.back();
}

TEST(StartupTest, DataFileNumberOutsideTheListShowsTheMenu) {
  // 65537 and 4294967297 are 2^16 + 1 and 2^32 + 1, which would pass as entry 1 if cut to 16 or 32
  // bits before the range check. Digits count up to the first other character, so 7abc gives 7.
  struct Case {
    const char* word;
    int number;
  } cases[] = {
      {"1", 1},  {"30", 30},   {"31", 0},         {"0", 0},
      {"-1", 0}, {"65537", 0}, {"4294967297", 0}, {"99999999999999999999", 0},
      {"x", 0},  {"7abc", 7},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words = {"zvhelp", c.word};
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(&w[0]);
    EXPECT_EQ(DataFileArgument(2, argv.data()), c.number) << c.word;
  }
  char name[] = "zvhelp";
  char* alone[] = {name};
  EXPECT_EQ(DataFileArgument(1, alone), 0);
}

TEST(StartupTest, NTakesTheSectorOfTheLastSession) {
  StateReset();
  FinishSector = 123;
  std::vector<std::string> words = {"zvhelp", "1", "N"};
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(&w[0]);
  TakeLastSession(3, argv.data());
  EXPECT_EQ(CurrSector, 123);
  EXPECT_EQ(FinishSector, 0);
  EXPECT_EQ(ICmdSent, 1);
  StateReset();
  FinishSector = 123;
  words[2] = "n";
  // Assigning to the string may move its characters, so the pointer is taken again.
  argv[2] = &words[2][0];
  TakeLastSession(3, argv.data());
  EXPECT_EQ(CurrSector, 0);
  EXPECT_EQ(FinishSector, 123);
}

}  // namespace

// An extension is looked for in the last part of the path alone. The dot of v1.0 belongs to a
// folder and the first dot of .hidden to the name, so in both .game is added and nothing is cut.
TEST(StartupTest, PracticeGameIsSavedBesideTheDataFile) {
  const struct {
    const char* data_file;
    const char* save_file;
  } cases[] = {
      {"./EXAMPLE.ZVH", "./EXAMPLE.game"},
      {"./MYBBS", "./MYBBS.game"},
      {"./v1.0/GAME", "./v1.0/GAME.game"},
      {"./.hidden", "./.hidden.game"},
  };
  for (const auto& c : cases) EXPECT_EQ(PracticeSaveFile(c.data_file), c.save_file) << c.data_file;
}
