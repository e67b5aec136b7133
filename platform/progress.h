// A progress bar on standard error for long batch runs: drawn in place on one line, and only when
// standard error is a terminal, so that logs and pipes get no control characters.
#pragma once
#include <cstdint>

class ProgressBar {
 public:
  // total: the amount that means done; below min_total nothing is drawn.
  ProgressBar(const char* label, uint64_t total, uint64_t min_total);
  ~ProgressBar() { Finish(); }
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  // Cheap when the whole percentage has not changed.
  void Update(uint64_t done) {
    if (on_ && done * 100 / total_ != shown_) Draw(done);
  }
  // Clears the bar's line.
  void Finish();

 private:
  void Draw(uint64_t done);
  const char* label_;
  uint64_t total_;
  uint64_t shown_ = ~0ULL;
  bool on_;
};
