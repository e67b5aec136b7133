// A telnet connection to a BBS over TCP, through libtelnet.
//
// The socket is non-blocking. Socket bytes go through telnet_recv; the game's data lands in a
// queue that Read serves, so IAC sequences never reach the caller. Everything libtelnet wants
// sent (our data with IAC doubled, negotiation answers) collects in out_ and is written as the
// socket takes it. Reads take at most as many socket bytes as the caller has room for, so the
// queue stays within one chunk.
//
// Options: the peer may echo and suppress go-ahead; BINARY is offered both ways; TTYPE answers
// "ANSI"; NAWS reports 80x25. Everything else is refused. Without BINARY from the peer, the NUL
// of CR NUL is dropped; without BINARY from us, CR goes out as CR NUL.
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <vector>

#include <libtelnet.h>

#include "platform/clock.h"
#include "platform/line.h"
#include "platform/line_fd.h"

namespace {

// clang-format off
const telnet_telopt_t kTelopts[] = {
    {TELNET_TELOPT_ECHO,   TELNET_WONT, TELNET_DO},
    {TELNET_TELOPT_SGA,    TELNET_WILL, TELNET_DO},
    {TELNET_TELOPT_BINARY, TELNET_WILL, TELNET_DO},
    {TELNET_TELOPT_TTYPE,  TELNET_WILL, TELNET_DONT},
    {TELNET_TELOPT_NAWS,   TELNET_WILL, TELNET_DONT},
    {-1, 0, 0},
};
// clang-format on
const char kTerminalType[] = "ANSI";
const char kWindowSize[] = {0, 80, 0, 25};
constexpr size_t kChunk = 1024;
constexpr size_t kMaxOut = 65536;  // a peer that provokes more answers than this is dropped
constexpr int kConnectMs = 10000;
constexpr int kReadsPerCall = 4;

class TelnetLine : public Line {
 public:
  TelnetLine(int fd, std::string name) : fd_(fd), name_(std::move(name)) {
    telnet_ = telnet_init(kTelopts, &TelnetLine::Event, 0, this);
    if (telnet_) {
      telnet_negotiate(telnet_, TELNET_WILL, TELNET_TELOPT_BINARY);
      telnet_negotiate(telnet_, TELNET_DO, TELNET_TELOPT_BINARY);
      Flush(ClockMs());
    }
  }
  ~TelnetLine() override { Close(false); }
  bool Ok() const { return telnet_ != nullptr; }

  int Fd() const override { return fd_; }
  size_t Read(LineByte* out, size_t max) override;
  int Send(uint8_t c, int timeout_ms) override;
  size_t SendBlock(const uint8_t* data, size_t n, int timeout_ms) override;
  bool ReadyToSend() override { return fd_ >= 0 && out_.empty() && LineFdWritableNow(fd_); }
  bool Gone() const override { return gone_ && pos_ == queue_.size(); }
  // A TCP link cannot outlive the program: both closes end it.
  void Close(bool full) override;
  std::string Describe() const override { return name_; }

 private:
  static void Event(telnet_t* t, telnet_event_t* ev, void* self);
  void Data(const char* p, size_t n);
  void Negotiated(telnet_event_type_t type, unsigned char opt);
  bool Flush(int64_t deadline_ms);

  int fd_;
  std::string name_;
  telnet_t* telnet_ = nullptr;
  std::vector<uint8_t> queue_;  // the game's data, not yet read
  size_t pos_ = 0;
  std::vector<uint8_t> out_;  // bytes for the socket
  bool gone_ = false;
  bool cr_seen_ = false;
  bool recv_binary_ = false;
  bool send_binary_ = false;
};

void TelnetLine::Event(telnet_t* t, telnet_event_t* ev, void* self) {
  TelnetLine* line = static_cast<TelnetLine*>(self);
  switch (ev->type) {
    case TELNET_EV_DATA:
      line->Data(ev->data.buffer, ev->data.size);
      break;
    case TELNET_EV_SEND:
      if (line->out_.size() + ev->data.size > kMaxOut) {
        line->gone_ = true;
        break;
      }
      line->out_.insert(line->out_.end(), ev->data.buffer, ev->data.buffer + ev->data.size);
      break;
    case TELNET_EV_WILL:
    case TELNET_EV_WONT:
    case TELNET_EV_DO:
    case TELNET_EV_DONT:
      line->Negotiated(ev->type, ev->neg.telopt);
      break;
    case TELNET_EV_TTYPE:
      if (ev->ttype.cmd == TELNET_TTYPE_SEND) telnet_ttype_is(t, kTerminalType);
      break;
    case TELNET_EV_ERROR:
      line->gone_ = true;
      break;
    default:
      break;
  }
}

void TelnetLine::Data(const char* p, size_t n) {
  for (size_t i = 0; i < n; i++) {
    uint8_t c = static_cast<uint8_t>(p[i]);
    bool drop = cr_seen_ && c == 0 && !recv_binary_;
    cr_seen_ = c == '\r';
    if (!drop) queue_.push_back(c);
  }
}

// libtelnet reports an option when it becomes enabled (WILL/DO) or disabled (WONT/DONT).
void TelnetLine::Negotiated(telnet_event_type_t type, unsigned char opt) {
  bool on = type == TELNET_EV_WILL || type == TELNET_EV_DO;
  bool ours = type == TELNET_EV_DO || type == TELNET_EV_DONT;
  if (opt == TELNET_TELOPT_BINARY) (ours ? send_binary_ : recv_binary_) = on;
  if (opt == TELNET_TELOPT_NAWS && ours && on)
    telnet_subnegotiation(telnet_, TELNET_TELOPT_NAWS, kWindowSize, sizeof kWindowSize);
}

bool TelnetLine::Flush(int64_t deadline_ms) {
  if (fd_ < 0) return false;
  bool broken = false;
  size_t n = LineFdWrite(fd_, out_.data(), out_.size(), deadline_ms, true, &broken);
  out_.erase(out_.begin(), out_.begin() + static_cast<std::ptrdiff_t>(n));
  if (broken) gone_ = true;
  return out_.empty();
}

size_t TelnetLine::Read(LineByte* out, size_t max) {
  size_t n = 0;
  for (int reads = 0; fd_ >= 0 && n < max; reads++) {
    size_t take = std::min(queue_.size() - pos_, max - n);
    for (size_t i = 0; i < take; i++) out[n++] = LineByte{queue_[pos_++], kLsrIdle};
    if (pos_ == queue_.size()) {
      queue_.clear();
      pos_ = 0;
    }
    if (n == max || gone_ || reads == kReadsPerCall) break;
    char buf[kChunk];
    ssize_t r = recv(fd_, buf, std::min(kChunk, max - n), 0);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    if (r <= 0) {
      gone_ = true;
      break;
    }
    telnet_recv(telnet_, buf, static_cast<size_t>(r));
  }
  if (!out_.empty()) Flush(ClockMs());
  return n;
}

int TelnetLine::Send(uint8_t c, int timeout_ms) {
  if (fd_ < 0 || gone_) return -1;
  int64_t deadline = ClockMs() + timeout_ms;
  if (!out_.empty() && !Flush(deadline)) return -1;
  if (c == '\r' && !send_binary_) {
    telnet_send(telnet_, "\r\0", 2);
  } else {
    char b = static_cast<char>(c);
    telnet_send(telnet_, &b, 1);
  }
  size_t queued = out_.size();
  Flush(deadline);
  if (out_.size() == queued) {
    out_.clear();  // none of it went: not sent
    return -1;
  }
  return 0;
}

// The block goes to libtelnet whole (IAC doubled, CR as CR NUL without BINARY) and then to the
// socket in as few writes as it takes.
size_t TelnetLine::SendBlock(const uint8_t* data, size_t n, int timeout_ms) {
  if (fd_ < 0 || gone_) return 0;
  int64_t deadline = ClockMs() + timeout_ms;
  if (!out_.empty() && !Flush(deadline)) return 0;
  for (size_t i = 0; i < n; i++) {
    if (data[i] == '\r' && !send_binary_) {
      telnet_send(telnet_, "\r\0", 2);
    } else {
      char b = static_cast<char>(data[i]);
      telnet_send(telnet_, &b, 1);
    }
  }
  size_t queued = out_.size();
  Flush(deadline);
  if (out_.size() == queued) {
    out_.clear();  // none of it went: not sent
    return 0;
  }
  return n;
}

void TelnetLine::Close(bool) {
  if (fd_ < 0) return;
  close(fd_);
  fd_ = -1;
  if (telnet_) telnet_free(telnet_);
  telnet_ = nullptr;
}

// Connects one address within the time-out; returns the socket or -1 with errno set.
int Connect(const addrinfo* a) {
  int fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
  if (fd < 0) return -1;
  if (connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
    if (errno != EINPROGRESS) {
      int e = errno;
      close(fd);
      errno = e;
      return -1;
    }
    pollfd p{fd, POLLOUT, 0};
    int r;
    do r = poll(&p, 1, kConnectMs);
    while (r < 0 && errno == EINTR);
    int err = 0;
    socklen_t len = sizeof err;
    if (r == 0)
      err = ETIMEDOUT;
    else if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0)
      err = errno;
    if (err != 0) {
      close(fd);
      errno = err;
      return -1;
    }
  }
  int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);  // keystrokes go out at once
  return fd;
}

}  // namespace

std::unique_ptr<Line> LineOpenTelnet(const std::string& host, const std::string& port,
                                     std::string* error) {
  std::string name = host + ":" + port;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  int gai = getaddrinfo(host.c_str(), port.c_str(), &hints, &list);
  if (gai != 0) {
    *error = name + ": " + gai_strerror(gai);
    return nullptr;
  }
  int fd = -1;
  int err = 0;
  for (const addrinfo* a = list; a && fd < 0; a = a->ai_next) {
    fd = Connect(a);
    if (fd < 0) err = errno;
  }
  freeaddrinfo(list);
  if (fd < 0) {
    *error = "cannot connect to " + name + ": " + std::strerror(err);
    return nullptr;
  }
  auto line = std::make_unique<TelnetLine>(fd, name);
  if (!line->Ok()) {
    *error = name + ": cannot start telnet";
    return nullptr;
  }
  return line;
}

std::unique_ptr<Line> LineTelnetOverSocket(int fd, const std::string& name) {
  auto line = std::make_unique<TelnetLine>(fd, name);
  if (!line->Ok()) return nullptr;
  return line;
}
