// The data file's load plus save at 32767 sectors (a fully explored practice universe), beside
// one write() plus fsync() of the same bytes into the same folder, with the ratio (the best of
// each, and the median of pairs taken side by side); and the parts of the load and the save. The folder is the first argument, else a
// new one in the current directory (on the disk the player's files would be on).
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "db/settings.h"
#include "db/state.h"
#include "dbfiles/datafile.h"
#include "dbfiles/dataformat.h"
#include "game/universe.h"
#include "platform/console.h"
#include "platform/diskfile.h"
#include "support/session.h"

namespace {

constexpr int kSectors = 32767;
constexpr int kRuns = 25;
constexpr int kPairs = 41;

void LoadExplored(const game::Universe& u) {
  for (int s = 1; s <= u.NumSectors(); s++) {
    SECTORS& r = Sectors[s];
    SECTORA& a = Sectora[s];
    memset(a.WarpTo, 0, sizeof a.WarpTo);
    for (int i = 0; i < u.WarpCount(s); i++) a.WarpTo[i] = static_cast<int16_t>(u.Warp(s, i));
    r.Switch = ExploredSw;
    strcpy(r.PortType, "emt");
    if (const game::Port* p = u.PortAt(s)) {
      int k = p->klass >= 9 ? p->klass + (p->klass >= 12 ? 1 : 0) : p->klass;
      memcpy(r.PortType, PortClass[k], 3);
      for (int i = 0; i < 6; i++) {
        if (p->trade[i]) r.PortType[i] = p->trade[i];
        a.Quantities[i] = static_cast<uint16_t>(p->quantity[i]);
      }
    }
    r.Fighters = static_cast<uint16_t>(s % 7 == 0 ? s : 0);
  }
}

template <typename F>
double OnceMs(F f) {
  auto t0 = std::chrono::steady_clock::now();
  f();
  auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

template <typename F>
double BestMs(F f) {
  double best = 1e9;
  for (int k = 0; k < kRuns; k++) {
    auto t0 = std::chrono::steady_clock::now();
    f();
    auto t1 = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  return best;
}

// What the save cannot do with less: the same bytes written and flushed to the disk.
void WriteAndSync(const char* path, const std::string& bytes) {
  int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  if (write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) perror("write");
  fsync(fd);
  close(fd);
}

}  // namespace

int main(int argc, char** argv) {
  char made[] = "./save-bench-XXXXXX";
  const char* dir = argc > 1 ? argv[1] : mkdtemp(made);
  if (!dir || chdir(dir) != 0) {
    perror("save_bench: folder");
    return 1;
  }
  OpenTestSession(kSectors, 64000);
  ConsoleSetExhaustedHook(nullptr);
  LoadExplored(game::Generate(1, kSectors));
  CurrSector = 1;
  strcpy(PathName, "./BENCH.ZVH");
  if (!SaveData1()) return 1;
  std::string bytes, reason;
  if (FileReadAll(PathName, DataMaxBytes, &bytes, &reason) != FileReadResult::Ok) return 1;

  // The disk's speed drifts from run to run: each cycle is timed beside a plain write taken just
  // before it, after a pause that lets the disk settle (a player's saves are far apart).
  std::vector<double> writes, cycles, ratios;
  for (int k = 0; k < kPairs; k++) {
    usleep(5000);
    writes.push_back(OnceMs([&] { WriteAndSync("./PLAIN.ZVH", bytes); }));
    usleep(5000);
    cycles.push_back(OnceMs([] {
      FinishSector = 0;
      LoadData();
      SaveData1();
    }));
    ratios.push_back(cycles.back() / writes.back());
  }
  const double write_ms = *std::min_element(writes.begin(), writes.end());
  const double cycle_ms = *std::min_element(cycles.begin(), cycles.end());
  std::sort(ratios.begin(), ratios.end());
  const double median_ratio = ratios[ratios.size() / 2];
  DataHeader h;
  DataHeaderFromSession(&h);
  std::string out;
  const double serialise_ms =
      BestMs([&] { DataSerialise(h, Sectors, Sectora, DataBaseNotes[0], &out); });
  DataImage image;
  DataError err;
  const double parse_ms = BestMs([&] {
    DataParse(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &image, &err);
  });
  const double save_ms = BestMs([] { SaveData1(); });
  const double atomic_ms = BestMs([&] { FileSaveAtomic("./BENCH.ZVH", bytes, &reason); });
  std::string again;
  const double read_ms = BestMs([&] { FileReadAll("./BENCH.ZVH", DataMaxBytes, &again, &reason); });
  const double load_ms = BestMs([] {
    FinishSector = 0;
    LoadData();
  });
  CloseTestSession();
  unlink("./PLAIN.ZVH");
  unlink("./BENCH.ZVH");
  if (argc <= 1 && chdir("..") == 0) rmdir(made);

  printf("data file of %d sectors: %zu bytes%s\n", kSectors, bytes.size(),
         out == bytes ? "" : " (DataSerialise differs from the file!)");
  printf("%-30s %7.2f ms\n", "write() + fsync():", write_ms);
  printf("%-30s %7.2f ms  %4.2fx write + fsync (goal 1.5x); the median of %d pairs %4.2fx\n",
         "LoadData + SaveData1:", cycle_ms, cycle_ms / write_ms, kPairs, median_ratio);
  printf("%-30s %7.2f ms\n", "  LoadData alone:", load_ms);
  printf("%-30s %7.2f ms\n", "    FileReadAll:", read_ms);
  printf("%-30s %7.2f ms\n", "    DataParse:", parse_ms);
  printf("%-30s %7.2f ms\n", "  SaveData1 alone:", save_ms);
  printf("%-30s %7.2f ms\n", "    DataSerialise:", serialise_ms);
  printf("%-30s %7.2f ms  %4.2fx write + fsync (with a second fsync, of the folder)\n",
         "    FileSaveAtomic:", atomic_ms, atomic_ms / write_ms);
}
