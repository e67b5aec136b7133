// The speaker's SDL2 audio backend: one device, a square wave from a phase accumulator in the
// audio callback. The callback reads only the tone's frequency, an atomic.
#pragma once

// Opens the audio device on first use; false (and silent from then on) when there is none.
bool SpeakerSdlOpen();
// 0 is silence.
void SpeakerSdlTone(unsigned frequency);
void SpeakerSdlClose();
