// Recorded game text read from files, block by block, in the order the files were named.
#include "platform/line_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

FileLine::~FileLine() {
  Close(false);
}

void FileLine::Close(bool) {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

bool FileLine::NextFile() {
  if (next_ == paths_.size()) return false;
  at_end_ = false;
  return true;
}

// Brings the next block of the current file into the buffer, opening it first when needed.
// False at the file's end.
bool FileLine::Refill() {
  while (!at_end_) {
    if (fd_ < 0) {
      if (next_ == paths_.size()) {
        at_end_ = true;
        break;
      }
      const std::string& path = paths_[next_++];
      fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd_ < 0) {
        problems_.push_back(path + ": " + strerror(errno));
        continue;
      }
    }
    ssize_t n = read(fd_, buf_.get(), kBlock);
    if (n < 0 && errno == EINTR) continue;
    if (n > 0) {
      pos_ = 0;
      len_ = static_cast<size_t>(n);
      return true;
    }
    if (n < 0) problems_.push_back(paths_[next_ - 1] + ": " + strerror(errno));
    Close(false);
    at_end_ = true;
  }
  return false;
}

size_t FileLine::Read(LineByte* out, size_t max) {
  size_t given = 0;
  while (given < max) {
    if (pos_ == len_ && !Refill()) break;
    const size_t n = std::min(max - given, len_ - pos_);
    for (size_t i = 0; i < n; i++) out[given + i] = LineByte{buf_[pos_ + i], kLsrIdle};
    pos_ += n;
    given += n;
  }
  bytes_read_ += given;
  return given;
}

uint64_t FilesTotalSize(const std::vector<std::string>& paths) {
  uint64_t total = 0;
  for (const std::string& p : paths) {
    struct stat st;
    if (stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode))
      total += static_cast<uint64_t>(st.st_size);
  }
  return total;
}
