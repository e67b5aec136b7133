// SDL2 audio for the speaker. The device is opened once, the first time a tone is wanted, and
// kept open: reopening per note would cut the start of every note. When SDL cannot open audio
// (no device, a headless host) the speaker stays silent and no further attempt is made.
//
// The callback renders the wave a latency of two device buffers (and a little) behind the
// program's calls, which is what lets a note of a few milliseconds come out whole.
#include "platform/speaker_sdl.h"

#include <SDL.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/speaker_wave.h"

namespace {

constexpr int kRate = 44100;

SDL_AudioDeviceID device = 0;
bool tried = false;
std::unique_ptr<SpeakerWave> wave;
int64_t buffer_us = 0;

void Fill(void*, Uint8* stream, int len) {
  wave->Render(reinterpret_cast<int16_t*>(stream), len / int(sizeof(int16_t)), SpeakerSdlNowUs());
}

}  // namespace

int64_t SpeakerSdlNowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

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
  // The device starts paused: the wave is made for the buffer it has before it is called for.
  buffer_us = int64_t(have.samples) * 1000000 / have.freq;
  wave = std::make_unique<SpeakerWave>(have.freq, 2 * buffer_us + 5000);
  SDL_PauseAudioDevice(device, 0);
  return true;
}

void SpeakerSdlTone(unsigned frequency, int64_t at_us) {
  if (wave) wave->Tone(frequency, at_us);
}

void SpeakerSdlClose() {
  if (device) {
    // The last note is still a latency away from the device: let it out.
    const int64_t until = SpeakerSdlNowUs() + 4 * buffer_us + 10000;
    while (!wave->Idle() && SpeakerSdlNowUs() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device = 0;
  }
  wave.reset();
  tried = false;
}
