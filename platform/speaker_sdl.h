// The speaker's SDL2 audio backend: one device, fed by the square wave of platform/speaker_wave.h
// from the audio callback.
#pragma once
#include <cstdint>

// Opens the audio device on first use; false (and silent from then on) when there is none.
bool SpeakerSdlOpen();
// The tone changes to `frequency` (0 is silence) at at_us, microseconds of SpeakerSdlNowUs().
void SpeakerSdlTone(unsigned frequency, int64_t at_us);
int64_t SpeakerSdlNowUs();
// Plays out what is queued (a fraction of a second at most), then closes the device.
void SpeakerSdlClose();
