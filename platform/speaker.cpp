// The speaker's calls and its log. A note's length is only known when it ends, so the entry is
// written at sound() and its length filled in at nosound() (or at the next sound()). The device
// gets each change with its moment, and plays the notes for the lengths the log shows.
#include "platform/speaker.h"

#include "platform/clock.h"
#include "platform/speaker_sdl.h"
#include "platform/speaker_wave.h"

namespace {

constexpr size_t kMaxLog = 4096;

bool test_backend = false;
bool playing = false;
std::vector<SpeakerNote> notes;
int64_t note_us = 0;  // the playing note's start on the device's clock (real time only)

bool UseDevice() {
  return !test_backend && !ClockIsVirtual();
}

// In real time a note's length is the device's, to the nearest millisecond, so that the log and
// the wave agree; in virtual time it is the program's clock.
void EndNote(int64_t now_us) {
  if (!playing) return;
  playing = false;
  SpeakerNote& n = notes.back();
  n.ms = UseDevice() ? SpeakerNoteMs(note_us, now_us) : ClockMs() - n.start_ms;
}

}  // namespace

void sound(unsigned frequency) {
  const bool device = UseDevice() && SpeakerSdlOpen();  // a first open takes its time first
  const int64_t now_us = SpeakerSdlNowUs();
  EndNote(now_us);
  if (notes.size() >= kMaxLog) notes.erase(notes.begin(), notes.begin() + kMaxLog / 2);
  notes.push_back({frequency, ClockMs(), 0});
  playing = true;
  note_us = now_us;
  if (device) SpeakerSdlTone(frequency > 18 ? frequency : 0, now_us);
}

void nosound() {
  const int64_t now_us = SpeakerSdlNowUs();
  EndNote(now_us);
  if (UseDevice()) SpeakerSdlTone(0, now_us);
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
