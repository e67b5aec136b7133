// Recorded game text as a line: capture files and session logs received one after another, as if
// the game were sending them; whatever is sent is dropped.
//
// The files are read in order, a block at a time; a file that cannot be read any further ends
// where it broke and the next one follows, with the reason kept. The line never hangs up: it
// runs dry, and the reader of the ring finds nothing more (Exhausted).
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

  // Every byte of every file has been handed out.
  bool Exhausted() const { return done_; }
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
  bool done_ = false;
  std::vector<std::string> problems_;
  static constexpr size_t kBlock = 1 << 16;
};

// The total size in bytes of the regular files among paths (0 for the others).
uint64_t FilesTotalSize(const std::vector<std::string>& paths);
