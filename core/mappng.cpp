// The map as a picture: the configuration names the data file, the data file gives the
// universe, and the map is drawn on the framebuffer alone. The console is the in-memory one,
// so no prompt can wait for the player; whatever it was told reaches stderr at the end.
#include "core/mappng.h"

#include <cstdio>
#include <string>

#include "db/settings.h"
#include "db/state.h"
#include "dbfiles/datafile.h"
#include "dbfiles/zvcomm1.h"
#include "gui/mouse.h"
#include "gui/terminal.h"
#include "map/map.h"
#include "platform/console.h"

namespace {

int Fail(const std::string& why) {
  ConsoleClose();
  fprintf(stderr, "zvhelp: %s\n", why.c_str());
  return 1;
}

// The configuration entry named on the command line, else the first one in use; 0 if none.
int Entry(const HelperOptions& o) {
  if (o.args.size() >= 2) {
    const int n = atoi(o.args[1].c_str());
    return n >= 1 && n <= MaxDataFiles && DataFileUsed(n - 1) ? n : 0;
  }
  for (int k = 0; k < MaxDataFiles; k++)
    if (DataFileUsed(k)) return k + 1;
  return 0;
}

}  // namespace

int MapPngMain(const HelperOptions& o) {
  ConsoleOpenTest();
  ConsoleKeepLastWords();
  StateReset();
  SettingsReset(false);
  TerminalReset();
  MouseReset();
  MapReset();
  if (!LoadCFGdata(2)) return Fail("no configuration file (ZVHELP.CFG or EXAMPLE.CFG) here");
  const int entry = Entry(o);
  if (entry == 0) return Fail("no such data file in the configuration's list");
  DataFilePath(entry - 1, PathName, sizeof PathName);
  if (LoadData() != 1) return Fail(std::string("no data file ") + PathName);
  const int sector = o.map_sector ? o.map_sector : (FinishSector ? FinishSector : 1);
  if (!ValidSector(sector))
    return Fail("sector " + std::to_string(sector) + " is not in the universe of " +
                std::to_string(NumSectors) + " sectors");
  if (o.map_levels) NumLevels = static_cast<int16_t>(o.map_levels);
  std::string error;
  if (!MapPicture(sector, o.map_full, o.map_png, &error)) return Fail(error);
  ConsoleClose();
  return 0;
}
