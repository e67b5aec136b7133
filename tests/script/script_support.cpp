// The player-script fixture.
#include "script/script_support.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/console.h"
#include "script/script.h"
#include "support/session.h"

void ScriptTest::SetUp() {
  GameTest::SetUp();
  ASSERT_TRUE(dir.Ok());
  ASSERT_EQ(mkdir(ScriptFolder, 0755), 0);
  // A script that computes for long polls the keys meanwhile: the dry peer's ESC comes to it
  // only now and then, so that it runs on, yet a wait nothing answers still ends.
  ConsoleSetExhaustedHook([] {
    static unsigned polls;
    return SessionExhausted() && (!ScriptOn || ++polls % 20000 == 0);
  });
}

void ScriptTest::WriteScript(const std::string& name, const std::string& text) {
  std::ofstream(std::string(ScriptFolder) + "/" + name + ".lua") << text;
}

void ScriptTest::RunScript(const std::string& name, const std::string& keys) {
  const std::vector<std::string> names = ScriptList();
  size_t k = 0;
  while (k < names.size() && names[k] != name) k++;
  ASSERT_LT(k, names.size()) << name << " is not listed";
  Type("/L" + std::to_string(k + 1) + "\r" + keys);
}

void ScriptTest::Run(const std::string& text, const std::string& keys) {
  WriteScript("test", text);
  RunScript("test", keys);
}

std::string ScriptTest::Screen() {
  std::string s;
  for (int y = 1; y <= ConsoleRows(); y++) {
    const std::string row = Row(y);
    s += row;
    if (row.size() < 80) s += "\n";  // a full row runs on into the next
  }
  return s;
}

namespace {
std::string Blanked(const std::string& s) {
  std::string out;
  for (char c : s) {
    const bool blank = c == ' ' || c == '\n' || c == '\t';
    if (!blank)
      out += c;
    else if (!out.empty() && out.back() != ' ')
      out += ' ';
  }
  return out;
}
}  // namespace

bool ScriptTest::Shows(const std::string& text) {
  return Blanked(Screen()).find(Blanked(text)) != std::string::npos;
}

std::set<std::string> ScriptTest::Files() {
  std::set<std::string> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator("."))
    files.insert(std::filesystem::relative(e.path(), ".").string());
  return files;
}

std::string ScriptTest::FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
