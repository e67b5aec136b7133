// The PC speaker: sound() starts a square-wave tone, nosound() stops it, as the DOS run time's
// calls did. The real backend plays through SDL2 audio and stays silent where SDL has no audio
// device; the test backend opens nothing. Both keep a log of the notes played, timed by the
// program's clock (virtual time in tests), so a tune can be checked note by note.
#pragma once
#include <cstdint>
#include <vector>

// A frequency of 18 Hz or less leaves the speaker silent (the timer could not produce it).
void sound(unsigned frequency);
void nosound();

struct SpeakerNote {
  unsigned frequency;  // as passed to sound(); silent ones included
  int64_t start_ms;    // ClockMs() at sound()
  int64_t ms;          // until nosound() or the next sound()
};

// Test backend: never touches an audio device. Also chosen whenever the clock is virtual.
void SpeakerUseTest(bool on);
// The notes since the last clear, oldest first (bounded; the oldest are dropped beyond it).
const std::vector<SpeakerNote>& SpeakerLog();
void SpeakerClearLog();
// Closes the audio device if one was opened.
void SpeakerClose();
