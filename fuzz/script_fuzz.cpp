// Fuzzes the player scripts' sandbox: any text as a script, with any game text on the line. A
// run never touches memory it should not, always ends (the dry peer's ESC stops a script that
// computes), leaves no script state behind, and writes no file but the script's own log: a file
// of any other name in the scratch folder is an escape from the sandbox.
//
// Input: the script up to the first zero byte, then the game's text.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "comm/stream.h"
#include "core/triggers.h"
#include "db/state.h"
#include "screens/hooks.h"
#include "script/script.h"
#include "support/session.h"

namespace {

void Escaped(const std::string& what) {
  fprintf(stderr, "the script escaped its sandbox: %s\n", what.c_str());
  abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static char dir[] = "/tmp/zvh_script_fuzz_XXXXXX";
  if (!mkdtemp(dir) || chdir(dir) != 0 || mkdir("scripts", 0755) != 0) abort();
  atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  const size_t cut = strnlen(text, size);
  std::ofstream("scripts/fuzz.lua", std::ios::binary)
      .write(text, static_cast<std::streamsize>(cut));
  ScriptLine* peer = OpenTestSession(100);
  if (!peer) abort();
  // The game's text may end the session ("Returning to", a sector beyond the universe): that
  // is the helper's own business, fuzzed elsewhere; here the session goes on.
  TriggerSwapAction(2, [] {});
  ExitCodeHook = [] {};
  if (cut < size) peer->Feed(std::string(text + cut + 1, size - cut - 1));
  ScriptRun("scripts/fuzz.lua", "fuzz");
  if (ScriptOn || ReceiveTap) Escaped("the script's state outlived it");
  CloseTestSession();
  for (const auto& e : std::filesystem::recursive_directory_iterator(".")) {
    const std::string p = std::filesystem::relative(e.path(), ".").string();
    if (p != "scripts" && p != "scripts/fuzz.lua" && p != "scripts/fuzz.log") Escaped(p);
  }
  std::filesystem::remove("scripts/fuzz.log");
  return 0;
}
