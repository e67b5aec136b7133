// A hostile telnet peer on a socketpair against the telnet line and the driver's receive ring:
// negotiation floods, subnegotiations that never end, compression started unasked, keys typed
// in between, and the peer closing at the end. The ring never holds more than it has room for,
// it hands on exactly what the line read, and the line is gone only once the peer has closed and
// everything it sent has been read (compression that does not inflate may end it early).
// Without IAC in the peer's bytes, the data read is those bytes, the NUL of CR NUL dropped.
//
// Input: byte 0 picks the ring's size and whether the peer reads what the helper sends; then
// operations, each a byte (low two bits the kind, the rest its argument): the peer writes the
// next 1 to 64 bytes, the handler runs, the program reads some entries, or types the next byte.
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "comm/async.h"
#include "line_check.h"
#include "platform/clock.h"
#include "platform/waitinput.h"

namespace {

using linecheck::Check;

constexpr int kPort = 0;
// SB COMPRESS2: libtelnet starts inflating at the end of this subnegotiation, asked or not, and
// also when the subnegotiation is cut short by another IAC command or begun right after an IAC
// command that cut short an earlier one; a stream that then does not inflate ends the line.
const char kCompressStart[] = "\xFA\x56";

void DrainPeer(int fd) {
  char buf[4096];
  while (recv(fd, buf, sizeof buf, MSG_DONTWAIT) > 0) {
  }
}

std::string WithoutCrNul(const std::string& s) {
  std::string out;
  bool cr = false;
  for (char c : s) {
    if (!(cr && c == 0)) out.push_back(c);
    cr = c == '\r';
  }
  return out;
}

struct Run {
  int peer = -1;
  linecheck::CheckedLine* line = nullptr;
  std::string sent;      // what the peer wrote
  std::string received;  // what the program read from the ring
  bool deaf = false;

  bool MayEndEarly() const { return sent.find(kCompressStart) != std::string::npos; }

  void Receive(size_t n) {
    for (size_t i = 0; i < n; i++) {
      char c;
      if (Async_Receive(kPort, &c) == 0) break;
      received.push_back(c);
    }
  }

  void CheckStep() {
    linecheck::CheckRing(kPort);
    if (!deaf) DrainPeer(peer);
    if (!MayEndEarly()) {
      Check(!line->Gone(), "telnet line gone while the peer is still there");
      Check(WaitAbandon() == Abandon::None, "line reported gone while the peer is still there");
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 16384) return 0;
  ClockUseVirtual(true);
  WaitReset();
  AsyncInitX(0);
  int fds[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) abort();
  Run run;
  run.peer = fds[1];
  run.deaf = data[0] & 0x80;
  if (run.deaf) {
    // Small socket buffers, so that the helper's answers back up and its writes come up short.
    int small = 4096;
    setsockopt(fds[0], SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
    setsockopt(fds[1], SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
  }
  if (fcntl(fds[0], F_SETFL, O_NONBLOCK) != 0) abort();
  auto telnet = LineTelnetOverSocket(fds[0], "fuzz");
  if (!telnet) abort();
  auto checked = std::make_unique<linecheck::CheckedLine>(std::move(telnet));
  run.line = checked.get();
  AsyncAttachLine(kPort, std::move(checked));
  const unsigned ring = 100u + (data[0] & 0x7F) * 8u;
  if (!AsyncOpenX(kPort, 2400, 'N', 8, 1, ring, 0)) abort();

  size_t i = 1;
  while (i < size) {
    const uint8_t op = data[i++];
    const unsigned arg = op >> 2;
    switch (op & 3) {
      case 0: {
        const size_t n = std::min<size_t>(arg + 1, size - i);
        const ssize_t w = send(run.peer, data + i, n, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (w > 0) run.sent.append(reinterpret_cast<const char*>(data + i), static_cast<size_t>(w));
        i += n;
        break;
      }
      case 1:
        Async_Isr(kPort);
        break;
      case 2:
        run.Receive(arg == 0 ? SIZE_MAX : arg);
        break;
      default:
        if (i < size) Async_Send(kPort, static_cast<char>(data[i++]));
        break;
    }
    run.CheckStep();
  }

  // The peer closes; reading on must empty the ring and then find the line gone.
  if (data[0] & 0x40)
    shutdown(run.peer, SHUT_WR);
  else
    close(run.peer);
  bool gone = false;
  // Inflated data can be far more than the peer sent: read while there is any, and give the
  // line a few dry reads to notice the close.
  for (int dry = 0; dry < 16 && !gone;) {
    const size_t before = run.received.size();
    run.Receive(1);
    dry = run.received.size() == before ? dry + 1 : 0;
    linecheck::CheckRing(kPort);
    gone = WaitAbandon() == Abandon::LineGone;
  }
  Check(gone, "line not reported gone after the peer closed");
  const BufferDef& a = Async[kPort];
  std::string delivered;
  for (const LineByte& b : run.line->delivered) delivered.push_back(static_cast<char>(b.c));
  Check(delivered.compare(0, run.received.size(), run.received) == 0,
        "the ring handed on other bytes than the line read");
  if (!run.MayEndEarly()) {
    Check(a.Buffer_Head == a.Buffer_Tail, "line reported gone with bytes left in the ring");
    Check(run.received == delivered, "bytes the line read were lost in the ring");
  }
  if (run.sent.find('\xFF') == std::string::npos)
    Check(run.received == WithoutCrNul(run.sent), "the peer's data arrived changed");

  AsyncCloseX(kPort);
  if (data[0] & 0x40) close(run.peer);
  ClockUseVirtual(false);
  return 0;
}
