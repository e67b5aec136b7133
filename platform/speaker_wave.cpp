// The speaker's square wave rendered from time-stamped tone changes, a fixed latency behind them.
#include "platform/speaker_wave.h"

#include <climits>

int64_t SpeakerNoteMs(int64_t from_us, int64_t to_us) {
  const int64_t us = to_us > from_us ? to_us - from_us : 0;
  return (us + 500) / 1000;
}

SpeakerWave::SpeakerWave(int rate, int64_t latency_us) : rate_(rate), latency_us_(latency_us) {
  notes_.push_back({0, INT64_MIN / 2});
}

int64_t SpeakerWave::ToneSamples(int64_t from_us, int64_t to_us) const {
  return (SpeakerNoteMs(from_us, to_us) * rate_ + 500) / 1000;
}

void SpeakerWave::Tone(unsigned frequency, int64_t at_us) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (frequency == 0 && notes_.back().frequency == 0) return;  // a rest goes on
  if (notes_.size() >= kMaxNotes) {
    // Only a device that has stopped taking samples lets the queue fill: the oldest note goes.
    notes_.pop_front();
    done_ = 0;
    phase_ = 0;
  }
  notes_.push_back({frequency, at_us});
}

void SpeakerWave::Render(int16_t* out, int n, int64_t now_us) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (int i = 0; i < n; i++) {
    const int64_t t = now_us + int64_t(i) * 1000000 / rate_;
    out[i] = 0;
    for (;;) {
      const Note& note = notes_.front();
      const bool ended = notes_.size() > 1;
      bool next = false;
      if (note.frequency == 0) {
        next = ended && t >= notes_[1].start_us + latency_us_;
        if (!next) break;
      } else if (ended) {
        next = done_ >= ToneSamples(note.start_us, notes_[1].start_us);
      } else if (done_ >= (now_us - kMarginUs - note.start_us) * rate_ / 1000000) {
        break;  // not decided yet: the program may end the tone any moment
      }
      if (next) {
        notes_.pop_front();
        done_ = 0;
        phase_ = 0;
        continue;
      }
      out[i] = phase_ < 0.5 ? kAmplitude : -kAmplitude;
      phase_ += double(note.frequency) / rate_;
      if (phase_ >= 1.0) phase_ -= 1.0;
      done_++;
      break;
    }
  }
}

bool SpeakerWave::Idle() {
  std::lock_guard<std::mutex> lock(mutex_);
  return notes_.size() == 1 && notes_.front().frequency == 0;
}
