// The configuration file "ZVHELP.CFG", read and written the same way by the helper and the
// setup program, and the helper's hand-over to the setup program.
#pragma once

#include <string>

#include "dbfiles/cfgformat.h"

constexpr const char* CfgFileName = "ZVHELP.CFG";
constexpr const char* CfgExampleName = "EXAMPLE.CFG";

// Reads the configuration into the settings: 1 when a file was read, 0 when there is none
// (with Kinds 2 "EXAMPLE.CFG" is tried before giving up). A newer, damaged or unreadable file
// ends the program with code 1 after a message and a key.
int LoadCFGdata(int Kinds);
// Writes "ZVHELP.CFG" from the settings, unless they came from the example file. A failure is
// reported on the screen (the message also in *failure when given) and leaves the old file as
// it was; returns 0 then, else 1.
int SaveCFGdata(std::string* failure = nullptr);
// Replaces the helper by the setup program found beside it, passing the helper's name.
[[noreturn]] void BuildCFGdata(const char* ArgList);

void CfgFromSettings(CfgImage* image);
void CfgToSettings(const CfgImage& image);

// "dir/name" split at the last '/': the directory ("." when there is none) and the name.
void SplitProgramPath(const char* path, std::string* dir, std::string* name);
// The running program's folder and name, both taken from its own file (symbolic links
// resolved), so that the helper and the setup program find each other however either was
// started; from argv0 only when the file cannot be known.
void SelfProgramPath(const char* argv0, std::string* dir, std::string* name);
// The path of the program Name in the running program's folder.
std::string SiblingProgramPath(const char* argv0, const char* Name);
