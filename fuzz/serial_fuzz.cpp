// The serial line's marked input (FF FF, FF 00 x, the break FF 00 00) from a pipe, split across
// reads at any point, with overruns reported by the counter between reads, through the serial
// line's decoder and the driver's receive ring. Every entry read carries the byte and the line
// status an independent reading of the whole stream gives, the ring never holds more than it
// has room for, and the line is gone only once the pipe has closed and the ring is read empty.
//
// Input: byte 0 picks the ring's size and whether the line has parity; then operations, each a
// byte (low two bits the kind, the rest its argument): the next 1 to 64 raw bytes go into the
// pipe, an overrun is counted, the handler runs, or the program reads some entries.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "comm/async.h"
#include "line_check.h"
#include "platform/clock.h"
#include "platform/waitinput.h"

namespace {

using linecheck::Check;

constexpr int kPort = 0;

struct Expected {
  uint8_t c;
  uint8_t lsr;  // the error bits only
};

// The entries the whole raw stream stands for, with each overrun on the first entry completed
// at or after the raw offset where the read that saw it began. An unfinished marker at the end
// stands for nothing.
std::vector<Expected> Decode(const std::string& raw, const std::vector<size_t>& overruns,
                             bool parity) {
  std::vector<Expected> out;
  size_t next_overrun = 0;
  auto emit = [&](uint8_t c, uint8_t lsr, size_t done_at) {
    bool marked = false;
    while (next_overrun < overruns.size() && overruns[next_overrun] <= done_at) {
      marked = true;
      next_overrun++;
    }
    out.push_back({c, static_cast<uint8_t>(lsr | (marked ? kLsrOverrun : 0))});
  };
  const size_t n = raw.size();
  for (size_t j = 0; j < n;) {
    const uint8_t c = static_cast<uint8_t>(raw[j]);
    if (c != 0xFF) {
      emit(c, 0, j);
      j += 1;
      continue;
    }
    if (j + 1 >= n) break;
    const uint8_t d = static_cast<uint8_t>(raw[j + 1]);
    if (d == 0xFF) {
      emit(0xFF, 0, j + 1);
      j += 2;
    } else if (d != 0) {
      emit(0xFF, 0, j + 1);
      emit(d, 0, j + 1);
      j += 2;
    } else {
      if (j + 2 >= n) break;
      const uint8_t x = static_cast<uint8_t>(raw[j + 2]);
      if (x == 0)
        emit(0, kLsrBreak, j + 2);
      else
        emit(x, parity ? kLsrParity : kLsrFraming, j + 2);
      j += 3;
    }
  }
  return out;
}

struct Run {
  int pipe_in = -1;  // the line's end
  int pipe_out = -1;
  linecheck::CheckedLine* line = nullptr;
  std::string raw;  // everything written into the pipe
  uint32_t overrun_count = 0;
  uint32_t reported = 0;
  size_t read_to = 0;            // raw bytes the line has read so far
  std::vector<size_t> overruns;  // raw offsets where a read saw the counter move
  std::vector<Expected> got;

  // The line asks after every read that returned bytes (and once when opened).
  bool Counter(uint32_t* count) {
    int left = 0;
    ioctl(pipe_in, FIONREAD, &left);
    const size_t start = read_to;
    read_to = raw.size() - static_cast<size_t>(left);
    if (overrun_count != reported) overruns.push_back(start);
    reported = overrun_count;
    *count = overrun_count;
    return true;
  }

  void Receive(size_t n) {
    for (size_t i = 0; i < n; i++) {
      char c;
      const int r = Async_Receive(kPort, &c);
      if (r == 0) break;
      Check(r == 1 || (r & 0x1E) != 0, "an error status without an error bit");
      got.push_back({static_cast<uint8_t>(c), static_cast<uint8_t>(r == 1 ? 0 : r & 0x1E)});
    }
  }

  void CheckStep() {
    linecheck::CheckRing(kPort);
    Check(!line->Gone(), "serial line gone while the pipe is open");
    Check(WaitAbandon() == Abandon::None, "line reported gone while the pipe is open");
  }
};

Run* current = nullptr;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 16384) return 0;
  ClockUseVirtual(true);
  WaitReset();
  AsyncInitX(0);
  int fds[2];
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) abort();
  Run run;
  current = &run;
  run.pipe_in = fds[0];
  run.pipe_out = fds[1];
  const bool parity = data[0] & 0x80;
  auto serial = LineSerialOverFd(fds[0], "fuzz", parity,
                                 [](uint32_t* count) { return current->Counter(count); });
  auto checked = std::make_unique<linecheck::CheckedLine>(std::move(serial));
  run.line = checked.get();
  AsyncAttachLine(kPort, std::move(checked));
  const unsigned ring = 100u + (data[0] & 0x7F) * 4u;
  if (!AsyncOpenX(kPort, 2400, 'N', 8, 1, ring, 0)) abort();

  size_t i = 1;
  while (i < size) {
    const uint8_t op = data[i++];
    const unsigned arg = op >> 2;
    switch (op & 3) {
      case 0: {
        const size_t n = std::min<size_t>(arg + 1, size - i);
        const ssize_t w = write(run.pipe_out, data + i, n);
        if (w > 0) run.raw.append(reinterpret_cast<const char*>(data + i), static_cast<size_t>(w));
        i += n;
        break;
      }
      case 1:
        run.overrun_count++;
        break;
      case 2:
        Async_Isr(kPort);
        break;
      default:
        run.Receive(arg == 0 ? SIZE_MAX : arg);
        break;
    }
    run.CheckStep();
  }

  close(run.pipe_out);
  bool gone = false;
  for (size_t reads = 0; reads < run.raw.size() + ring + 16 && !gone; reads++) {
    run.Receive(1);
    linecheck::CheckRing(kPort);
    gone = WaitAbandon() == Abandon::LineGone;
  }
  Check(gone, "line not reported gone after the pipe closed");
  const BufferDef& a = Async[kPort];
  Check(a.Buffer_Head == a.Buffer_Tail, "line reported gone with entries left in the ring");

  const std::vector<Expected> want = Decode(run.raw, run.overruns, parity);
  Check(run.got.size() == want.size(), "entries lost or added");
  Check(run.line->delivered.size() == want.size(), "the line read other entries than the ring");
  for (size_t k = 0; k < want.size(); k++) {
    Check(run.got[k].c == want[k].c, "a byte changed");
    Check(run.got[k].lsr == want[k].lsr, "a line status does not match the marks");
    const LineByte& d = run.line->delivered[k];
    Check(d.c == want[k].c && (d.lsr & ~0x1E) == kLsrIdle && (d.lsr & 0x1E) == want[k].lsr,
          "the line's entry does not match the marks");
  }

  AsyncCloseX(kPort);
  current = nullptr;
  ClockUseVirtual(false);
  return 0;
}
