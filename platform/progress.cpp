// The progress bar: label, a bar of 30 cells, the percentage and the megabytes done.
#include "platform/progress.h"

#include <unistd.h>

#include <cstdio>

// Redraws one line from its start, with Draw storing the percentage that Update compares against.
// A total of 0 becomes 1 to keep the divisions valid.
ProgressBar::ProgressBar(const char* label, uint64_t total, uint64_t min_total)
    : label_(label), total_(total ? total : 1), on_(total >= min_total && isatty(2)) {}

void ProgressBar::Draw(uint64_t done) {
  if (done > total_) done = total_;
  shown_ = done * 100 / total_;
  constexpr int kCells = 30;
  char bar[kCells + 1];
  // Rounds down: 50 of 200 fills 7 of the 30 cells.
  const int full = static_cast<int>(done * kCells / total_);
  for (int i = 0; i < kCells; i++) bar[i] = i < full ? '#' : '.';
  bar[kCells] = 0;
  fprintf(stderr, "\r%s [%s] %3u%%  %.1f MB", label_, bar, static_cast<unsigned>(shown_),
          done / 1e6);
  fflush(stderr);
}

void ProgressBar::Finish() {
  if (!on_) return;
  fprintf(stderr, "\r\033[K");
  fflush(stderr);
  // Later updates draw nothing, and the destructor's Finish has no effect.
  on_ = false;
}
