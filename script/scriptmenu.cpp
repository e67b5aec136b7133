// The slash command that runs a player script: the scripts of the folder listed by number in
// three columns, the number (or the name) typed, the script run. Nothing runs on ESC, on
// Enter alone or on a number that lists nothing.
#include <cstdio>

#include "comm/ansi.h"
#include "comm/inputline.h"
#include "db/state.h"
#include "gui/terminal.h"
#include "script/script.h"

void ScriptCommand() {
  const std::vector<std::string> names = ScriptList();
  if (names.empty()) {
    AnsiPrint("1;33m");
    Printff("\nNo player scripts: put files NAME.lua in the folder %s/ beside ZVHELP.CFG.",
            ScriptFolder);
    AnsiPrint("0m");
    return;
  }
  AnsiPrint("1;37m");
  Printf("\nPlayer scripts:");
  for (size_t k = 0; k < names.size(); k++) {
    if (k % 3 == 0) Printf("\n");
    char entry[80];
    snprintf(entry, sizeof entry, "%3zu  %-21.21s", k + 1, names[k].c_str());
    Printf(entry);
  }
  Printf("\nRun script number: ");
  if (!GetInputLine(MaxInputLine - 1) || !InputLine[0]) return;
  std::string chosen;
  const int n = DecimalValue(InputLine);
  if (n >= 1 && static_cast<size_t>(n) <= names.size()) chosen = names[n - 1];
  for (const std::string& name : names)
    if (name == InputLine) chosen = name;
  if (chosen.empty()) {
    Printf("\nNo such script.");
    return;
  }
  ScriptRun(std::string(ScriptFolder) + "/" + chosen + ".lua", chosen);
}
