// Player scripts in Lua: files NAME.lua in the folder scripts/ beside the configuration, run in
// a sandbox with the table zvh (the helper's stream waits, its screen and its database).
// While a script runs, every received character still goes through the trigger table, so the
// database stays current; Space or ESC stops it, a Lua error is reported and the session goes
// on.
#pragma once
#include <string>
#include <vector>

// The folder of the scripts, relative to the current directory (where ZVHELP.CFG is).
extern const char ScriptFolder[];
// A script is running: the trigger table answers the game's pauses for it, as for a routine.
extern int ScriptOn;
// What the trigger table does with a received character; the session core sets it.
extern void (*ScriptTriggerStep)(char c);

// Runs the script in the file at path; name (its NAME) names its log. True when it ran to its
// end; false when it could not be loaded, raised an error or was stopped (the screen says
// which).
bool ScriptRun(const std::string& path, const std::string& name);
// The slash command: lists the scripts of the folder and runs the one chosen.
void ScriptCommand();

// NAME of a script file: letters, digits, '_' and '-', 1 to 64 of them, so that no name
// reaches outside the folder.
bool ScriptNameValid(const std::string& name);
// The NAMEs of the NAME.lua files in the folder, sorted; files with other names are left out.
std::vector<std::string> ScriptList();
// NAME of a script file given by its path: the file name without ".lua"; empty when that is
// not a valid NAME.
std::string ScriptNameOf(const std::string& path);

void ScriptReset();
