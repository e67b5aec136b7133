// Until the file formats are written: the start values and an empty 2000-sector universe.
#include <cstring>

#include "db/settings.h"
#include "dbfiles/datafile.h"
#include "dbfiles/merge.h"
#include "dbfiles/zvcomm1.h"
#include "platform/clock.h"
#include "platform/process.h"

// Answers the load, save and merge calls with fixed results and no disk access: saves report
// success and LoadData reports that nothing was loaded. ZeroData, also reached through GetBbsData,
// sets NumSectors before allocating and then marks the sectors "une".
int LoadCFGdata(int) {
  ScrollLength = 20000;
  CommLength = 64000;
  InstructionsOn = 0;
  return 1;
}
void SaveCFGdata() {}
void BuildCFGdata(const char*) { ProcessExit(1); }
void GetBbsData(int, const char*) { ZeroData(); }
int LoadData() { return 0; }
int SaveData() { return 1; }
int SaveData1() { return 1; }
void ZeroData() {
  NumSectors = 2000;
  AllocateMemory();
  for (int s = 0; s <= NumSectors; s++) {
    strcpy(Sectors[s].PortType, "une");
    strcpy(Sectors[s].Notation, "   ");
    strcpy(Sectors[s].Percentage, "   ");
  }
  BBSTime = static_cast<int32_t>(ClockTime());
  Sessions = 0;
}
void MergeData() {}
