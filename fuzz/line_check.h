// What the line fuzz targets check around the driver: a proxy line that holds each Read to the
// room it was given, and the receive ring's pointers and count.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "comm/async.h"
#include "platform/line.h"

namespace linecheck {

inline void Fail(const char* what) {
  fprintf(stderr, "line check failed: %s\n", what);
  abort();
}

inline void Check(bool ok, const char* what) {
  if (!ok) Fail(what);
}

// Every Read goes through a heap buffer of exactly the room asked for, so that a byte written
// past it is caught, and the bytes and statuses handed over are kept in order.
class CheckedLine : public Line {
 public:
  explicit CheckedLine(std::unique_ptr<Line> line) : line_(std::move(line)) {}
  int Fd() const override { return line_->Fd(); }
  size_t Read(LineByte* out, size_t max) override {
    std::vector<LineByte> room(max);
    const size_t n = line_->Read(room.data(), max);
    Check(n <= max, "a read returned more than it was given room for");
    std::copy(room.begin(), room.begin() + static_cast<std::ptrdiff_t>(n), out);
    delivered.insert(delivered.end(), room.begin(), room.begin() + static_cast<std::ptrdiff_t>(n));
    return n;
  }
  int Send(uint8_t c, int timeout_ms) override { return line_->Send(c, timeout_ms); }
  bool Gone() const override { return line_->Gone(); }
  void Close(bool full) override { line_->Close(full); }
  std::string Describe() const override { return line_->Describe(); }

  std::vector<LineByte> delivered;

 private:
  std::unique_ptr<Line> line_;
};

// The ring's pointers stay inside it, its count matches them, and it never overflowed: the
// handler takes no more from the line than there is room for.
inline void CheckRing(int port) {
  const BufferDef& a = Async[port];
  Check(a.BufferStart && a.Buffer_Max == a.BufferStart + a.Buffer_Size, "ring bounds");
  Check(a.Buffer_Head >= a.BufferStart && a.Buffer_Head < a.Buffer_Max, "ring head");
  Check(a.Buffer_Tail >= a.BufferStart && a.Buffer_Tail < a.Buffer_Max, "ring tail");
  ptrdiff_t used = a.Buffer_Head - a.Buffer_Tail;
  if (used < 0) used += a.Buffer_Size;
  Check(used == a.Buffer_Used, "ring count");
  Check(!a.Buffer_Overflow, "ring overflowed");
}

}  // namespace linecheck
