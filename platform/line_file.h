// Recorded game text as a line: capture files and session logs received one after another, as if
// the game were sending them; whatever is sent is dropped.
//
// The files are read in order, a block at a time. Each file is a stream of its own: at its end
// the line runs dry (AtFileEnd) until the reader moves on with NextFile, so that nothing waiting
// in one file takes its answer from the next. A file that cannot be opened, or read any further,
// ends there with the reason kept. The line never hangs up.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/line.h"

class FileLine : public Line {
 public:
  explicit FileLine(std::vector<std::string> paths) : paths_(std::move(paths)) {}
  ~FileLine() override;

  int Fd() const override { return -1; }
  size_t Read(LineByte* out, size_t max) override;
  int Send(uint8_t, int) override { return 0; }
  bool Gone() const override { return false; }
  void Close(bool) override;
  std::string Describe() const override { return "recorded text"; }

  // The current file is read to its end (or the last one is).
  bool AtFileEnd() const { return at_end_; }
  // Goes on to the next file; false when there is none.
  bool NextFile();
  uint64_t BytesRead() const { return bytes_read_; }
  // Files that could not be opened or read to their end, each with the system's reason.
  const std::vector<std::string>& Problems() const { return problems_; }

 private:
  bool Refill();
  std::vector<std::string> paths_;
  size_t next_ = 0;  // index of the next file to open
  int fd_ = -1;
  std::unique_ptr<uint8_t[]> buf_{new uint8_t[kBlock]};
  size_t pos_ = 0, len_ = 0;
  uint64_t bytes_read_ = 0;
  bool at_end_ = false;
  std::vector<std::string> problems_;
  static constexpr size_t kBlock = 1 << 16;
};

// The total size in bytes of the regular files among paths (0 for the others).
uint64_t FilesTotalSize(const std::vector<std::string>& paths);
