// Fuzzes the replay: the input, cut into files at each ASCII file separator (0x1C), read as
// recorded game text into a universe of 1000 sectors. Nothing may crash, hang, end the program,
// write outside a buffer, or store a sector or warp beyond the universe, and a screen naming
// sector k changes no sector but k (sector_check.h). Seed it with the stream target's
// dictionary: -dict=fuzz/stream.dict.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "comm/scrollback.h"
#include "core/batch.h"
#include "db/settings.h"
#include "db/state.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/process.h"
#include "sector_check.h"
#include "support/session.h"

namespace {

constexpr size_t kMaxFiles = 8;

void Check(bool ok) {
  if (!ok) abort();
}

bool InUniverse(int s) {
  return s >= 0 && s <= NumSectors;
}

void CheckUniverse() {
  Check(InUniverse(CurrSector) && InUniverse(PrevSector) && InUniverse(FinishSector));
  for (int16_t l : LaneList) Check(InUniverse(l));
  for (int s = 1; s <= NumSectors; s++) {
    for (int w = 0; w < MaxWarps; w++)
      Check(Sectora[s].WarpTo[w] <= NumSectors && Sectora[s].WarpTo[w] >= -NumSectors);
    Check(Sectors[s].PortType[6] == 0);
  }
}

std::string Folder() {
  static std::string dir = [] {
    char tmpl[] = "/tmp/zvh-replay-fuzz-XXXXXX";
    return std::string(mkdtemp(tmpl) ? tmpl : "/tmp");
  }();
  return dir;
}

std::vector<std::string> WriteFiles(const uint8_t* data, size_t size) {
  std::vector<std::string> paths;
  size_t start = 0;
  for (size_t i = 0; i <= size; i++) {
    if (i < size && (data[i] != 0x1C || paths.size() + 1 == kMaxFiles)) continue;
    std::string path = Folder() + "/" + std::to_string(paths.size()) + ".log";
    FILE* f = fopen(path.c_str(), "wb");
    Check(f != nullptr);
    if (i > start) Check(fwrite(data + start, 1, i - start, f) == i - start);
    fclose(f);
    paths.push_back(path);
    start = i + 1;
  }
  return paths;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> files = WriteFiles(data, size);
  ConsoleOpenTest();
  ClockUseVirtual(true);
  ProcessUseTest(true);
  ResetHelperState();
  ProcessSetExitHook([](int) { abort(); });
  Port = 0;
  CommLength = 2000;
  ScrollLength = 4000;
  NumSectors = 1000;
  AllocateMemory();
  for (int s = 0; s <= NumSectors; s++) {
    strcpy(Sectors[s].PortType, "une");
    strcpy(Sectors[s].Notation, "   ");
    strcpy(Sectors[s].Percentage, "   ");
  }
  sectorcheck::Install();
  ReplaySummary r = ReplayFiles(files);
  sectorcheck::Remove();
  Check(r.problems.empty());
  CheckUniverse();
  Check(ExportCsv().size() > 0);
  ProcessSetExitHook(nullptr);
  ScrollFree();
  FreeMemory();
  for (const std::string& f : files) unlink(f.c_str());
  return 0;
}
