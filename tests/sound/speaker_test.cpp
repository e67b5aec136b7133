// The speaker: the log of notes in program time, and the square wave the SDL backend makes
// (through SDL's disk audio driver, which writes the samples to a file).
#include "platform/speaker.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "platform/clock.h"

namespace {

TEST(Speaker, LogsEachToneUntilTheNextOrSilence) {
  ClockUseVirtual(true);
  SpeakerUseTest(true);
  SpeakerClearLog();
  sound(440);
  delay(100);
  sound(18);  // too low for the timer: silent, still a note
  delay(50);
  nosound();
  delay(62);
  nosound();
  const std::vector<SpeakerNote>& log = SpeakerLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].frequency, 440u);
  EXPECT_EQ(log[0].ms, 100);
  EXPECT_EQ(log[1].frequency, 18u);
  EXPECT_EQ(log[1].start_ms, log[0].start_ms + 100);
  EXPECT_EQ(log[1].ms, 50);
  ClockUseVirtual(false);
}

// Lengths of the runs of equal samples in a file of 16-bit mono samples, counted by length.
std::map<int, int> HalfPeriods(const char* path) {
  std::map<int, int> runs;
  FILE* f = fopen(path, "rb");
  if (!f) return runs;
  std::vector<int16_t> s(1 << 20);
  size_t n = fread(s.data(), sizeof(int16_t), s.size(), f);
  fclose(f);
  size_t i = 0;
  while (i < n && s[i] == 0) i++;
  while (i < n) {
    size_t j = i;
    while (j < n && s[j] == s[i]) j++;
    if (s[i] != 0 && j < n && s[j] != 0) runs[static_cast<int>(j - i)]++;  // whole runs only
    i = j;
  }
  return runs;
}

TEST(Speaker, SdlBackendPlaysASquareWaveOfTheFrequency) {
  char path[] = "/tmp/zvh_speakerXXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path, 1);
  ClockUseVirtual(false);
  SpeakerUseTest(false);
  sound(441);  // 44100 Hz / 441 Hz: 100 samples a period, 50 a half
  delay(200);
  nosound();
  SpeakerClose();
  SpeakerUseTest(true);
  unsetenv("SDL_DISKAUDIOFILE");
  unsetenv("SDL_AUDIODRIVER");
  std::map<int, int> runs = HalfPeriods(path);
  remove(path);
  if (runs.empty()) GTEST_SKIP() << "SDL has no disk audio driver here";
  int total = 0, near_half = 0;
  for (auto [len, count] : runs) {
    total += count;
    if (len >= 49 && len <= 51) near_half += count;
  }
  EXPECT_GE(near_half, total * 9 / 10) << "most half periods are 50 samples";
  EXPECT_GE(total, 20);
}

}  // namespace
