// The slash command L: the scripts of the folder listed by number, chosen by number or name;
// what it says without scripts and for a choice that lists nothing; the command menu's line.
#include <unistd.h>

#include <cctype>
#include <fstream>

#include "core/options.h"
#include "db/settings.h"
#include "gui/terminal.h"
#include "script/script.h"
#include "script/script_support.h"

namespace {

using CommandTest = ScriptTest;

TEST_F(CommandTest, WithoutScriptsItSaysWhereTheyGo) {
  Type("/L");
  EXPECT_TRUE(
      Shows("No player scripts: put files NAME.lua in the folder scripts/ beside "
            "ZVHELP.CFG."))
      << Screen();
}

TEST_F(CommandTest, ListsTheScriptsByNumberAndRunsTheOneChosen) {
  for (const char* name : {"zeta", "alpha", "mid-2"})
    WriteScript(name, std::string("zvh.log('") + name + "')");
  std::ofstream("scripts/not.a.script.lua") << "zvh.log('no')";
  std::ofstream("scripts/notes.txt") << "zvh.log('no')";
  mkdir("scripts/folder.lua", 0755);
  Type("/L");
  EXPECT_TRUE(Shows("Player scripts:")) << Screen();
  EXPECT_TRUE(Shows("  1  alpha                  2  mid-2                  3  zeta")) << Screen();
  EXPECT_FALSE(Shows("  4  ")) << Screen();
  struct Case {
    const char* keys;
    const char* log;  // the script that ran, or nullptr
    const char* shown;
  } cases[] = {
      {"2\r", "mid-2", "Script mid-2.lua ended."},
      {"zeta\r", "zeta", "Script zeta.lua ended."},
      {"4\r", nullptr, "No such script."},
      {"0\r", nullptr, "No such script."},
      {"\r", nullptr, nullptr},
      {"1\x1b", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    std::set<std::string> before = Files();
    Type(std::string("/L") + c.keys);
    if (c.log) {
      EXPECT_EQ(FileText(std::string("scripts/") + c.log + ".log"), std::string(c.log) + "\n");
      unlink((std::string("scripts/") + c.log + ".log").c_str());
    }
    EXPECT_EQ(Files(), before) << c.keys;
    if (c.shown) {
      EXPECT_TRUE(Shows(c.shown)) << c.keys << "\n" << Screen();
    }
  }
}

TEST_F(CommandTest, TheCommandMenuShowsLOnALineOfItsOwnBelowItsTable) {
  for (int advanced : {1, 0}) {
    AdvancedOn = static_cast<int16_t>(advanced);
    Type("/?");
    int amp = 0, l = 0;
    for (int y = 1; y <= 25; y++) {
      if (Row(y).rfind("/&  ", 0) == 0) amp = y;
      if (Row(y) == "/L  Run a player script") l = y;
    }
    EXPECT_GT(amp, 0) << Screen();
    EXPECT_EQ(l, amp + 1) << Screen();
  }
}

TEST_F(CommandTest, InGraphicsModeTheScriptWritesInTheStrip) {
  GraphicsWindowOpen = [](std::string*) { return true; };
  GraphicsMode();
  ASSERT_EQ(GuiModeOn, 1);
  Run("zvh.print('from the script, ' .. zvh.ask('name? '))", "Kim\r");
  EXPECT_EQ(GuiModeOn, 1) << "the script ran in the window";
  // The strip's lines, colour sequences left out.
  std::string strip;
  for (const char* line : CrtArea) {
    for (const char* p = line; *p; p++) {
      if (*p != 27) {
        strip += *p;
        continue;
      }
      while (p[1] && !isalpha(static_cast<unsigned char>(p[1]))) p++;
      if (p[1]) p++;
    }
    strip += '\n';
  }
  EXPECT_NE(strip.find("from the script, Kim"), std::string::npos) << strip;
  EXPECT_NE(strip.find("Script test.lua ended."), std::string::npos) << strip;
}

TEST(ScriptOption, TakesTheFileAnywhereAmongTheArguments) {
  struct Case {
    std::vector<std::string> words;
    const char* script;
    std::vector<std::string> args;
    bool error;
  } cases[] = {
      {{"zvhelp", "--script", "scripts/trade.lua", "2"},
       "scripts/trade.lua",
       {"zvhelp", "2"},
       false},
      {{"zvhelp", "2", "--script=x.lua", "N"}, "x.lua", {"zvhelp", "2", "N"}, false},
      {{"zvhelp", "--script"}, "", {"zvhelp"}, true},
  };
  for (Case& c : cases) {
    std::vector<char*> argv;
    for (auto& w : c.words) argv.push_back(&w[0]);
    const HelperOptions o = ParseHelperOptions(static_cast<int>(argv.size()), argv.data(), nullptr);
    EXPECT_EQ(o.script, c.script) << c.words[1];
    EXPECT_EQ(o.error.empty(), !c.error) << c.words[1];
    if (!c.error) {
      EXPECT_EQ(o.args, c.args) << c.words[1];
    }
  }
}

}  // namespace
