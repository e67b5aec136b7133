// The speaker: the log of notes in program time, the wave rendered from the program's calls
// whatever the device's buffer and the moments of its callback, and the square wave the SDL
// backend makes (through SDL's disk audio driver, which writes the samples to a file).
#include "platform/speaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "gui/zvhmisc.h"
#include "db/settings.h"
#include "platform/clock.h"
#include "platform/speaker_wave.h"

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

// The runs of non-zero samples: where each starts and how long it is.
std::vector<std::pair<size_t, size_t>> Sounding(const std::vector<int16_t>& s) {
  std::vector<std::pair<size_t, size_t>> runs;
  for (size_t i = 0; i < s.size();) {
    if (s[i] == 0) {
      i++;
      continue;
    }
    size_t j = i;
    while (j < s.size() && s[j] != 0) j++;
    runs.push_back({i, j - i});
    i = j;
  }
  return runs;
}

// A device asking for `buffer` samples at a time, from `first_us` on, while the program changes
// the tone at the given moments (microseconds).
// A device that reads `burst` buffers at once asks for them together, at the first one's time.
std::vector<int16_t> Play(int buffer, int64_t first_us,
                          const std::vector<std::pair<unsigned, int64_t>>& tones, int burst = 1) {
  const int64_t buffer_us = int64_t(buffer) * 1000000 / 44100;
  SpeakerWave wave(44100, 2 * buffer_us + 5000);
  std::vector<int16_t> out;
  size_t next = 0;
  const int64_t end = tones.back().second + 4 * burst * buffer_us + 100000;
  for (int64_t at = first_us; at < end; at += burst * buffer_us) {
    while (next < tones.size() && tones[next].second <= at) {
      wave.Tone(tones[next].first, tones[next].second);
      next++;
    }
    for (int b = 0; b < burst; b++) {
      std::vector<int16_t> block(buffer);
      wave.Render(block.data(), buffer, at);
      out.insert(out.end(), block.begin(), block.end());
    }
  }
  return out;
}

// The selection click, sound(500), delay(8), nosound(), whose sleep overshoots a little: always
// 8 ms of 500 Hz, 353 samples at 44.1 kHz, the same samples each time, whatever the buffer size
// and wherever the click falls between two callbacks.
TEST(SpeakerWave, TheClickIsEightMillisecondsOf500HzEveryTime) {
  std::vector<int16_t> first;
  for (int buffer : {64, 441, 512, 1024, 4096}) {
    for (int64_t offset : {0, 1700, 5000, 9999}) {
      const int64_t t = 1000000 + offset;
      const std::vector<int16_t> s = Play(buffer, 1000000, {{500, t}, {0, t + 8090}});
      const auto runs = Sounding(s);
      ASSERT_EQ(runs.size(), 1u) << buffer << " " << offset;
      EXPECT_EQ(runs[0].second, 353u) << buffer << " " << offset;
      std::vector<int16_t> click(s.begin() + long(runs[0].first),
                                 s.begin() + long(runs[0].first + runs[0].second));
      if (first.empty()) first = click;
      EXPECT_EQ(click, first) << buffer << " " << offset;
    }
  }
  // Eight half periods of 44.1 samples, the first high.
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first[0], SpeakerWave::kAmplitude);
  std::vector<int> halves;
  for (size_t i = 0; i < first.size();) {
    size_t j = i;
    while (j < first.size() && first[j] == first[i]) j++;
    halves.push_back(int(j - i));
    i = j;
  }
  ASSERT_EQ(halves.size(), 8u);
  for (size_t k = 0; k + 1 < halves.size(); k++) EXPECT_TRUE(halves[k] == 44 || halves[k] == 45);
}

// Notes back to back, a rest between two, and a long tone still sounding while the device reads
// on: each for its length, without a gap inside a note, in the order played.
TEST(SpeakerWave, ATuneKeepsItsNotesAndRests) {
  for (int buffer : {256, 512, 2048}) {
    const int64_t t = 2000000;
    const std::vector<int16_t> s =
        Play(buffer, t - 300000,
             {{441, t}, {882, t + 100000}, {0, t + 150000}, {441, t + 170000}, {0, t + 470000}});
    const auto runs = Sounding(s);
    ASSERT_EQ(runs.size(), 2u) << buffer;
    EXPECT_EQ(runs[0].second, size_t(4410 + 2205)) << buffer << ": two notes back to back";
    // A rest keeps real time, to a sample or two.
    EXPECT_NEAR(double(runs[1].first - (runs[0].first + runs[0].second)), 882, 2) << buffer;
    EXPECT_EQ(runs[1].second, 13230u) << buffer << ": 300 ms";
    // Each note starts its period afresh: the third begins as the first did.
    EXPECT_TRUE(std::equal(s.begin() + long(runs[0].first), s.begin() + long(runs[0].first) + 300,
                           s.begin() + long(runs[1].first)))
        << buffer;
  }
}

// A device that reads far ahead is never given more of a tone than the program has played: the
// tone comes out as long as it was, if in pieces.
TEST(SpeakerWave, ADeviceReadingAheadDoesNotLengthenATone) {
  const int64_t t = 2000000;
  // Six buffers at a time: a call while the 50 ms tone still sounds asks for 70 ms of it.
  const std::vector<int16_t> s = Play(512, t - 100000, {{441, t}, {0, t + 50000}}, 6);
  size_t sounding = 0;
  for (int16_t v : s) sounding += v != 0;
  EXPECT_EQ(sounding, 2205u);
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

// Selection clicks through the real backend: each comes out whole, as long as the log says, at
// 500 Hz.
TEST(Speaker, SdlBackendPlaysEachClickForItsLength) {
  char path[] = "/tmp/zvh_clickXXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path, 1);
  ClockUseVirtual(false);
  SpeakerUseTest(false);
  SpeakerClearLog();
  ClickOn = 1;
  // Clicks at many moments between the device's callbacks; the last right before the close,
  // which plays it out.
  constexpr int kClicks = 12;
  for (int k = 0; k < kClicks; k++) {
    if (k > 0) delay(31 + 3 * k);
    SoundSelected();
  }
  SpeakerClose();
  SpeakerUseTest(true);
  unsetenv("SDL_DISKAUDIOFILE");
  unsetenv("SDL_AUDIODRIVER");
  std::vector<int16_t> s(1 << 20);
  FILE* f = fopen(path, "rb");
  ASSERT_NE(f, nullptr);
  s.resize(fread(s.data(), sizeof(int16_t), s.size(), f));
  fclose(f);
  remove(path);
  if (s.empty()) GTEST_SKIP() << "SDL has no disk audio driver here";
  const auto runs = Sounding(s);
  const std::vector<SpeakerNote>& log = SpeakerLog();
  ASSERT_EQ(runs.size(), size_t(kClicks));
  ASSERT_GE(log.size(), size_t(kClicks));
  for (size_t k = 0; k < size_t(kClicks); k++) {
    EXPECT_EQ(log[k].frequency, 500u);
    EXPECT_EQ(int64_t(runs[k].second), (log[k].ms * 44100 + 500) / 1000) << "click " << k;
    EXPECT_EQ(s[runs[k].first], SpeakerWave::kAmplitude);
    EXPECT_EQ(s[runs[k].first + 43], SpeakerWave::kAmplitude);
    EXPECT_EQ(s[runs[k].first + 45], -SpeakerWave::kAmplitude) << "500 Hz";
  }
}

}  // namespace
