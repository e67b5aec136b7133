// The speaker's square wave as the audio device takes it. The program changes the tone at moments
// of its own clock; the wave plays each change a fixed latency later, so that a short note is whole
// before its first sample is made and plays for its exact length, whatever the device's buffer
// size and whenever its callback runs.
//
// Notes (a tone, or a rest at frequency 0) are queued with their start; a note ends where the next
// one starts. A tone lasts its time to the nearest millisecond, the unit every caller times notes
// in (so a sleep's overshoot does not lengthen it), rendered as that many samples. A rest takes
// real time instead: it ends when the callback's clock passes the next note's start plus the
// latency, which also absorbs any lag the device has built up. A tone still open is rendered no
// further than the program has decided. Every tone starts at the high half of its period, so
// equal notes give equal samples.
#pragma once
#include <cstdint>
#include <deque>
#include <mutex>

class SpeakerWave {
 public:
  static constexpr int16_t kAmplitude = 6000;  // well below full scale: a speaker, not a siren

  SpeakerWave(int rate, int64_t latency_us);
  SpeakerWave(const SpeakerWave&) = delete;
  SpeakerWave& operator=(const SpeakerWave&) = delete;

  // The program's change of tone at at_us (microseconds of the steady clock); 0 is a rest.
  void Tone(unsigned frequency, int64_t at_us);
  // The device's next n samples, asked for at now_us.
  void Render(int16_t* out, int n, int64_t now_us);
  // Nothing but a rest is left to play.
  bool Idle();
  // The samples of a tone from from_us to to_us.
  int64_t ToneSamples(int64_t from_us, int64_t to_us) const;

 private:
  struct Note {
    unsigned frequency;
    int64_t start_us;
  };
  static constexpr size_t kMaxNotes = 4096;
  static constexpr int64_t kMarginUs = 1000;  // an open tone's decided part, less this

  const int rate_;
  const int64_t latency_us_;
  std::mutex mutex_;
  std::deque<Note> notes_;  // the front is playing; never empty
  int64_t done_ = 0;        // samples of the front note made
  double phase_ = 0;
};

// A note's length in whole milliseconds, as the program timed it.
int64_t SpeakerNoteMs(int64_t from_us, int64_t to_us);
