// The helper's command line: options anywhere, removed before the positional arguments.
#pragma once
#include <string>
#include <vector>

struct HelperOptions {
  std::string line;       // --line WHERE, else ZVH_LINE
  bool practice = false;  // --practice
  std::string script;     // --script FILE: run it once the main loop has started
  bool help = false;
  bool version = false;
  std::string map_png;            // --map-png FILE: draw the map into FILE and end
  int map_sector = 0;             // --sector N (0: the last sector)
  int map_levels = 0;             // --levels L (0: the map's own)
  bool map_full = false;          // --full: the full-screen map
  std::string error;              // set when the command line cannot be used
  std::vector<std::string> args;  // the program path, then the positional arguments

  // Runs without a game: --replay (the positional arguments are files, then the number) and
  // --export FILE.
  bool replay = false;
  std::string export_path;
};

HelperOptions ParseHelperOptions(int argc, char** argv, const char* env_line);
// The positional arguments a run does not use, each with the reason, for a warning.
std::vector<std::string> IgnoredArguments(const HelperOptions& o);
extern const char* const HelperUsage;
