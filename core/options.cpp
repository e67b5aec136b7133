// Parsing the helper's command line.
#include "core/options.h"

#include <cstdlib>
#include <cstring>

const char* const HelperUsage =
    "Usage: zvhelp [--line WHERE] [--practice] [--script FILE] [number [N]]\n"
    "       zvhelp --map-png FILE [--sector N] [--levels L] [--full] [number]\n"
    "       zvhelp --replay FILE... [number]\n"
    "       zvhelp --export FILE.csv [number]\n"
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
    "  --script FILE   run the player script FILE (NAME.lua) once the session is\n"
    "                  under way\n"
    "  --map-png FILE  write the sector map of data file `number` (default: the first\n"
    "                  in the list) to FILE as a PNG picture and end; no line is opened\n"
    "                  and nothing is saved\n"
    "  --sector N      the map's centre (default: the sector where the last session ended)\n"
    "  --levels L      levels of warps shown, 1-99 (default 3)\n"
    "  --full          the full-screen map with its action boxes, not the window map\n"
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
    } else if (strcmp(a, "--script") == 0 || strncmp(a, "--script=", 9) == 0) {
      if (a[8] == 0 && k + 1 >= argc) {
        o.error = "--script needs the file of the script to run";
        return o;
      }
      o.script = a[8] ? a + 9 : argv[++k];
    } else if (strcmp(a, "--line") == 0) {
      if (k + 1 >= argc) {
        o.error = "--line needs a device path, HOST:PORT or ssh://HOST";
        return o;
      }
      o.line = argv[++k];
    } else if (strncmp(a, "--line=", 7) == 0) {
      o.line = a + 7;
    } else if (strcmp(a, "--full") == 0) {
      o.map_full = true;
    } else if (strcmp(a, "--map-png") == 0 || strcmp(a, "--sector") == 0 ||
               strcmp(a, "--levels") == 0) {
      if (k + 1 >= argc) {
        o.error = std::string(a) + " needs a value";
        return o;
      }
      const char* v = argv[++k];
      if (strcmp(a, "--map-png") == 0) {
        o.map_png = v;
        continue;
      }
      char* end = nullptr;
      const long n = strtol(v, &end, 10);
      const bool sector = strcmp(a, "--sector") == 0;
      if (*v == 0 || *end != 0 || n < 1 || n > (sector ? 32767 : 99)) {
        o.error =
            std::string(a) + (sector ? " needs a sector number" : " needs a number from 1 to 99");
        return o;
      }
      (sector ? o.map_sector : o.map_levels) = static_cast<int>(n);
    } else if (a[0] == '-' && a[1] != 0) {
      // No sector or file number is negative: a word starting with '-' is meant as an option.
      o.error = std::string("unknown option ") + a;
      return o;
    } else {
      o.args.push_back(a);
    }
  }
  if (o.map_png.empty() && (o.map_full || o.map_sector || o.map_levels))
    o.error = "--sector, --levels and --full go with --map-png";
  if (o.replay && !o.export_path.empty()) o.error = "--replay and --export are separate runs";
  if (!o.map_png.empty() && (o.replay || !o.export_path.empty()))
    o.error = "--map-png, --replay and --export are separate runs";
  return o;
}

std::vector<std::string> IgnoredArguments(const HelperOptions& o) {
  std::vector<std::string> ignored;
  const std::vector<std::string>& a = o.args;
  if (!o.map_png.empty()) {
    for (size_t k = 2; k < a.size(); k++)
      ignored.push_back(a[k] + " (--map-png takes one data file number)");
    return ignored;
  }
  if (o.replay || !o.export_path.empty()) return ignored;  // the batch runs check their own
  if (a.size() > 1 && (a[1][0] < '0' || a[1][0] > '9'))
    ignored.push_back(a[1] + " (not a data file number: the menu is shown)");
  if (a.size() > 2 && a[2] != "N")
    ignored.push_back(a[2] + " (only N may follow the data file number)");
  for (size_t k = 3; k < a.size(); k++)
    ignored.push_back(a[k] + " (nothing is read after the number and N)");
  return ignored;
}
