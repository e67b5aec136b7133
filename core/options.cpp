// Parsing the helper's command line.
#include "core/options.h"

#include <cstring>

const char* const HelperUsage =
    "Usage: zvhelp [--line WHERE] [--practice] [number [N]]\n"
    "       zvhelp --replay FILE... [number]\n"
    "       zvhelp --export FILE.csv [number]\n"
    "\n"
    "Plays the Zorvane door game through a serial line or telnet, recording the universe.\n"
    "\n"
    "  number          data file number (1-30) from the configuration's list\n"
    "  N               start in the sector where the last session ended\n"
    "  --line WHERE    a serial device (/dev/ttyS0, /dev/ttyUSB0) or HOST:PORT for telnet;\n"
    "                  the environment variable ZVH_LINE does the same\n"
    "                  (ZVH_LINE=practice for the practice game)\n"
    "  --practice      play the built-in practice game instead of a BBS\n"
    "  --replay FILE...\n"
    "                  read the helper's capture files or a terminal program's session\n"
    "                  logs into data file number, as a session would have recorded\n"
    "                  them, with no game and nothing typed; prints what was learned\n"
    "  --export FILE.csv\n"
    "                  write data file number as CSV for a spreadsheet, a row per sector\n"
    "  --help          show this help\n"
    "  --version       show the version\n";

HelperOptions ParseHelperOptions(int argc, char** argv, const char* env_line) {
  HelperOptions o;
  if (env_line) o.line = env_line;
  o.args.push_back(argc > 0 ? argv[0] : "zvhelp");
  for (int k = 1; k < argc; k++) {
    const char* a = argv[k];
    if (strcmp(a, "--help") == 0 || strcmp(a, "-h") == 0) {
      o.help = true;
    } else if (strcmp(a, "--version") == 0) {
      o.version = true;
    } else if (strcmp(a, "--practice") == 0) {
      o.practice = true;
    } else if (strcmp(a, "--replay") == 0) {
      o.replay = true;
    } else if (strcmp(a, "--export") == 0) {
      if (k + 1 >= argc) {
        o.error = "--export needs the name of the CSV file to write";
        return o;
      }
      o.export_path = argv[++k];
    } else if (strncmp(a, "--export=", 9) == 0) {
      o.export_path = a + 9;
    } else if (strcmp(a, "--line") == 0) {
      if (k + 1 >= argc) {
        o.error = "--line needs a device path or HOST:PORT";
        return o;
      }
      o.line = argv[++k];
    } else if (strncmp(a, "--line=", 7) == 0) {
      o.line = a + 7;
    } else if (a[0] == '-' && a[1] == '-') {
      o.error = std::string("unknown option ") + a;
      return o;
    } else {
      o.args.push_back(a);
    }
  }
  if (o.replay && !o.export_path.empty()) o.error = "--replay and --export are separate runs";
  return o;
}
