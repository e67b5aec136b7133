// The scripted test peer: a queue of bytes to receive and a record of what was sent.
#include <algorithm>

#include "platform/line.h"

void ScriptLine::Feed(const std::string& bytes, uint8_t lsr) {
  if (pos_ == queue_.size()) {
    queue_.clear();
    pos_ = 0;
  }
  for (char c : bytes) queue_.push_back(LineByte{static_cast<uint8_t>(c), lsr});
}

size_t ScriptLine::Read(LineByte* out, size_t max) {
  size_t n = std::min(max, queue_.size() - pos_);
  std::copy(queue_.begin() + pos_, queue_.begin() + pos_ + n, out);
  pos_ += n;
  return n;
}

int ScriptLine::Send(uint8_t c, int) {
  if (send_fails_ || closed) return -1;
  sent_.push_back(static_cast<char>(c));
  if (responder_) responder_(*this, c);
  return 0;
}

void ScriptLine::Close(bool full) {
  closed = true;
  closed_full = full;
}
