// Parsing the helper's command line.
#include "core/options.h"

#include <cstring>

const char* const HelperUsage =
    "Usage: zvhelp [--line WHERE] [--practice] [number [N]]\n"
    "\n"
    "Plays the Zorvane door game through a serial line, telnet or SSH, recording the universe.\n"
    "\n"
    "  number          data file number (1-30) from the configuration's list\n"
    "  N               start in the sector where the last session ended\n"
    "  --line WHERE    a serial device (/dev/ttyS0, /dev/ttyUSB0), HOST:PORT for telnet,\n"
    "                  or ssh://[USER@]HOST[:PORT] for SSH (host keys checked against\n"
    "                  ~/.ssh/known_hosts; keys, agent or a password typed here);\n"
    "                  the environment variable ZVH_LINE does the same\n"
    "                  (ZVH_LINE=practice for the practice game)\n"
    "  --practice      play the built-in practice game instead of a BBS\n"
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
    } else if (strcmp(a, "--line") == 0) {
      if (k + 1 >= argc) {
        o.error = "--line needs a device path, HOST:PORT or ssh://HOST";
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
  return o;
}
