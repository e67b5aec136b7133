// The helper's command line: options anywhere, removed before the positional arguments.
#pragma once
#include <string>
#include <vector>

struct HelperOptions {
  std::string line;         // --line WHERE, else ZVH_LINE
  bool practice = false;    // --practice
  bool help = false;
  bool version = false;
  std::string error;        // set when the command line cannot be used
  std::vector<std::string> args;  // the program path, then the positional arguments

  // Runs without a game: --replay (the positional arguments are files, then the number) and
  // --export FILE.
  bool replay = false;
  std::string export_path;
};

HelperOptions ParseHelperOptions(int argc, char** argv, const char* env_line);
extern const char* const HelperUsage;
