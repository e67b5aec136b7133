// SDL2 audio for the speaker. The device is opened once, the first time a tone is wanted, and
// kept open: reopening per note would cut the start of every note. When SDL cannot open audio
// (no device, a headless host) the speaker stays silent and no further attempt is made.
#include "platform/speaker_sdl.h"

#include <SDL.h>

#include <atomic>
#include <cstdint>

namespace {

constexpr int kRate = 44100;
constexpr int16_t kAmplitude = 6000;  // well below full scale: a speaker, not a siren

std::atomic<unsigned> tone{0};
SDL_AudioDeviceID device = 0;
bool tried = false;
double phase = 0;  // audio thread only

void Fill(void*, Uint8* stream, int len) {
  int16_t* out = reinterpret_cast<int16_t*>(stream);
  int samples = len / static_cast<int>(sizeof(int16_t));
  unsigned f = tone.load(std::memory_order_relaxed);
  double step = static_cast<double>(f) / kRate;
  for (int i = 0; i < samples; i++) {
    if (f == 0) {
      out[i] = 0;
      continue;
    }
    out[i] = phase < 0.5 ? kAmplitude : -kAmplitude;
    phase += step;
    if (phase >= 1.0) phase -= 1.0;
  }
}

}  // namespace

bool SpeakerSdlOpen() {
  if (device) return true;
  if (tried) return false;
  tried = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{}, have{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = Fill;
  device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(device, 0);
  return true;
}

void SpeakerSdlTone(unsigned frequency) {
  tone.store(frequency, std::memory_order_relaxed);
}

void SpeakerSdlClose() {
  if (device) {
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device = 0;
  }
  tone.store(0);
  tried = false;
}
