// The file tests' fixture and helpers.
#include "filetest.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "comm/capture.h"
#include "db/settings.h"
#include "db/state.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/process.h"

void FileTest::SetUp() {
  char cwd[PATH_MAX];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  old_dir_ = cwd;
  // mkdtemp replaces the six X characters in place, so this must be a writable array and not a
  // pointer to a literal.
  char tmpl[] = "/tmp/zvh_files_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  dir_ = tmpl;
  ASSERT_EQ(chdir(dir_.c_str()), 0);
  StateReset();
  SettingsReset(false);
  ConsoleOpenTest();
  ProcessUseTest(true);
  ProcessClearCalls();
  ClockUseVirtual(true);
  // The relative path puts a capture file in the temporary directory, where TearDown removes it.
  strcpy(CapPath, "./CAPTURE.TXT");
}

void FileTest::TearDown() {
  // The capture file is closed and the directory left before the directory is deleted.
  if (CaptureFile) CaptureClose();
  FreeMemory();
  ClockUseVirtual(false);
  if (chdir(old_dir_.c_str()) != 0) perror("chdir");
  std::error_code ec;
  // With the error code argument, a failed removal is not thrown as an exception out of TearDown.
  std::filesystem::remove_all(dir_, ec);
}

std::string ReadFile(const std::string& path) {
  std::string out;
  FILE* f = fopen(path.c_str(), "rb");
  // A file that can't be opened reads as an empty string, the same as an empty file.
  if (!f) return out;
  char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  fclose(f);
  return out;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  // ASSERT_NE returns from this function only; the calling test goes on with the failure recorded.
  ASSERT_NE(f, nullptr) << path;
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}

std::string ScreenText() {
  std::string all;
  // Console rows count from 1. Each row ends in a newline, so a text searched with ScreenHas must
  // contain "\n" where it runs over two rows.
  for (int y = 1; y <= ConsoleRows(); y++) all += ConsoleRowText(y) + "\n";
  return all;
}

bool ScreenHas(const std::string& text) {
  return ScreenText().find(text) != std::string::npos;
}

void MakeUniverse(int sectors) {
  // AllocateMemory takes no argument, so the sector count is set before the call.
  NumSectors = static_cast<int16_t>(sectors);
  AllocateMemory();
  for (int s = 0; s <= NumSectors; s++) {
    strcpy(Sectors[s].PortType, "une");
    strcpy(Sectors[s].Notation, "   ");
    strcpy(Sectors[s].Percentage, "   ");
  }
  // Fills warp slots from the first one on; a list may have at most MaxWarps entries.
  auto seen = [](int s, const char* port, std::initializer_list<int16_t> warps) {
    strcpy(Sectors[s].PortType, port);
    Sectors[s].Switch |= ExploredSw;
    int i = 0;
    for (int16_t w : warps) Sectora[s].WarpTo[i++] = w;
  };
  seen(1, "BBS", {2, 3});
  // Needs at least 4 sectors. Sector 3 has no warp back to 2 and sector 4 stays unseen, so 2 -> 3
  // and 2 -> 4 lead one way only.
  seen(2, "emt", {1, 3, 4});
  seen(3, "SSB", {1});
  Sectora[3].Quantities[0] = 1500;
  Sectora[3].Quantities[2] = 40;
  strcpy(Sectors[3].Notation, "X  ");
  strcpy(Sectors[3].Percentage, "85%");
  Sectors[3].RobDay = 4;
  Sectors[3].Switch |= BustedSw | AccessedSw | DrainedSw;
  Sectors[2].Switch2 |= SearchedSw | SafeSw | MillionSw;
  Sectors[2].Fighters = 12;
  // Copies exactly the 37 characters without a zero, so the rest of the note line stays as it was.
  memcpy(DataBaseNotes[0], "   first note line begins with blanks", 37);
  BBSTime = 880000000;
  Sessions = 7;
  CurrSector = 3;
  strcpy(CurrProduct, "Min");
  LaneList[0] = 1;
  Devices[2] = 1;
}

std::string OldDataFile(int version) {
  std::string s = "ZVH " + std::to_string(version) +
                  " 3 0 800000000 4 100 0 0 0 0 6 "
                  "10 2 5 100 0 3 0 "
                  "1 7 Min 20 0 0 0 0 "
                  "0 0 "
                  "1 0 2 0 "
                  "50 0 0 0 "
                  "0 1 "
                  "100 -20 ";
  if (version >= 42) s += "777 0 0 ";
  s += "0 0 "
       "0 0 0 999 0 "
       "0 0 0 0 0 "
       "0 0 0 0 0 ";
  s += std::string("\xFF\0\0\0\0", 5);
  for (int lane = 1; lane <= (version >= 40 ? 6 : 4); lane++) s += std::string{char(lane), '\0'};
  if (version >= 43) s += std::string("\x01\0\0\0\0\0\0\x01", 8);
  // Records are 35 bytes in version 38, 39 in versions 39 and 40, and 45 from 41 on. Callers pass
  // seven bytes of port text, of which version 38 uses the first three.
  auto record = [version](const char* port, int16_t w0) {
    std::string r(port, version >= 39 ? 7 : 3);
    r += "AB ";
    r += std::string("\x01\x0F", 2);      // ExploredSw; Switch2 with SearchedSw and SafeSw
    r += std::string("\x05\0\x06\0", 4);  // RobDay 5, 6 fighters
    r += "50%";
    for (int q = 1; q <= (version >= 41 ? 6 : 3); q++) r += std::string{char(q), '\0'};
    r += std::string(1, static_cast<char>(w0)) + std::string(13, '\0');
    return r;
  };
  s += record("BSBSB\0\0", 2) + record("999\0\0\0\0", 3) + record("une\0\0\0\0", 1) +
       record("emt\0\0\0\0", 1) + record("emt\0\0\0\0", 1) + record("une\0\0\0\0", 0);
  s += std::string(20 * 80, 'z');
  return s;
}
