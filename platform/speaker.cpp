// The speaker's calls and its log. A note's length is only known when it ends, so the entry is
// written at sound() and its length filled in at nosound() (or at the next sound()).
#include "platform/speaker.h"

#include "platform/clock.h"
#include "platform/speaker_sdl.h"

namespace {

constexpr size_t kMaxLog = 4096;

bool test_backend = false;
bool playing = false;
std::vector<SpeakerNote> notes;

bool UseDevice() {
  return !test_backend && !ClockIsVirtual();
}

void EndNote() {
  if (!playing) return;
  playing = false;
  notes.back().ms = ClockMs() - notes.back().start_ms;
}

}  // namespace

void sound(unsigned frequency) {
  EndNote();
  if (notes.size() >= kMaxLog) notes.erase(notes.begin(), notes.begin() + kMaxLog / 2);
  notes.push_back({frequency, ClockMs(), 0});
  playing = true;
  if (UseDevice() && SpeakerSdlOpen()) SpeakerSdlTone(frequency > 18 ? frequency : 0);
}

void nosound() {
  EndNote();
  if (UseDevice()) SpeakerSdlTone(0);
}

void SpeakerUseTest(bool on) {
  test_backend = on;
  if (on) SpeakerSdlClose();
}

const std::vector<SpeakerNote>& SpeakerLog() {
  return notes;
}

void SpeakerClearLog() {
  notes.clear();
  playing = false;
}

void SpeakerClose() {
  nosound();
  SpeakerSdlClose();
}
