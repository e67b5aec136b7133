// The serial device behind the driver, through termios.
//
// The device is non-blocking and raw with INPCK|PARMRK, so every byte read carries its line
// status (line_parmrk). Overruns are not marked in the data; they come from the TIOCGICOUNT
// counters, where the driver has them, and mark the next byte. The light close clears HUPCL so
// that closing does not drop DTR; the full close drops DTR and RTS itself.
#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

#include "platform/clock.h"
#include "platform/line.h"
#include "platform/line_fd.h"
#include "platform/line_parmrk.h"
#include "platform/line_termios.h"

namespace {

// Opens a terminal device, sets it up and moves its bytes in both directions, with the modem
// control lines handled through a ModemLines object that the caller may supply. LineOpenSerial
// raises DTR and RTS only after the settings are accepted, then hands the descriptor to
// SerialLine, which owns it until Close. Read passes the raw bytes through the decoder and keeps
// the overrun check and the one-entry spill in step with it. Gone turns true when a read, a write
// or a poll shows that the device is lost.
class FdModemLines : public ModemLines {
 public:
  explicit FdModemLines(int fd) : fd_(fd) {}
  bool SetDtrRts(bool up) override {
    int bits = TIOCM_DTR | TIOCM_RTS;
    return ioctl(fd_, up ? TIOCMBIS : TIOCMBIC, &bits) == 0;
  }
  bool DtrUp() override {
    int bits = 0;
    return ioctl(fd_, TIOCMGET, &bits) == 0 && (bits & TIOCM_DTR) != 0;
  }

 private:
  int fd_;
};

constexpr size_t kChunk = 256;

class SerialLine : public Line {
 public:
  SerialLine(int fd, std::string path, std::unique_ptr<ModemLines> modem, bool parity,
             std::function<bool(uint32_t*)> counts = nullptr)
      : fd_(fd),
        path_(std::move(path)),
        modem_(std::move(modem)),
        decoder_(parity),
        counts_(std::move(counts)) {
    // The counts at opening are the baseline, so overruns from before are not charged to the first
    // byte. When they cannot be read, CheckOverrun stays idle for the life of the line.
    has_counts_ = Overruns(&overruns_);
  }
  ~SerialLine() override { Close(false); }

  int Fd() const override { return fd_; }
  size_t Read(LineByte* out, size_t max) override;
  int Send(uint8_t c, int timeout_ms) override;
  size_t SendBlock(const uint8_t* data, size_t n, int timeout_ms) override;
  bool ReadyToSend() override { return fd_ >= 0 && LineFdWritableNow(fd_); }
  bool Gone() const override { return gone_; }
  void Close(bool full) override;
  bool KeepsCallOnExit() const override { return true; }  // the light close leaves DTR up
  std::string Describe() const override { return path_; }

 private:
  bool Overruns(uint32_t* count) const;
  void CheckOverrun();
  bool HungUp() const;

  int fd_;
  std::string path_;
  std::unique_ptr<ModemLines> modem_;
  ParmrkDecoder decoder_;
  std::function<bool(uint32_t*)> counts_;
  bool has_counts_ = false;
  uint32_t overruns_ = 0;
  bool gone_ = false;
  bool has_spill_ = false;  // one decoded byte that did not fit the caller's buffer
  LineByte spill_{};
};

bool SerialLine::Overruns(uint32_t* count) const {
  // A supplied counter function takes the place of the ioctl altogether, even when it returns
  // false.
  if (counts_) return counts_(count);
  serial_icounter_struct ic{};
  if (ioctl(fd_, TIOCGICOUNT, &ic) != 0) return false;
  *count = static_cast<uint32_t>(ic.overrun) + static_cast<uint32_t>(ic.buf_overrun);
  return true;
}

void SerialLine::CheckOverrun() {
  uint32_t now;
  if (!has_counts_ || !Overruns(&now)) return;
  // Compared for difference, not size, so a counter that wraps still registers; a step from 3 to 5
  // marks one byte, not two.
  if (now != overruns_) decoder_.MarkOverrun();
  overruns_ = now;
}

bool SerialLine::HungUp() const {
  pollfd p{fd_, POLLIN, 0};
  return poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR)) != 0;
}

size_t SerialLine::Read(LineByte* out, size_t max) {
  size_t n = 0;
  if (fd_ < 0 || max == 0) return 0;
  if (has_spill_) {
    out[n++] = spill_;
    has_spill_ = false;
  }
  while (n < max && !gone_) {
    uint8_t raw[kChunk];
    size_t want = std::min(kChunk, max - n);
    ssize_t r = read(fd_, raw, want);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    if (r < 0) {
      gone_ = true;  // EIO: hang-up, or the other end of a pty closed
      break;
    }
    if (r == 0) {
      // A terminal can return 0 simply because nothing is waiting, so poll decides whether this is
      // the end.
      if (HungUp()) gone_ = true;
      break;
    }
    // Before Decode, so that the mark falls on the first entry decoded from this block.
    CheckOverrun();
    LineByte decoded[kChunk + 1];
    size_t got = decoder_.Decode(raw, static_cast<size_t>(r), decoded);
    // Only the last entry can be left over: with max 1, an FF held from the previous read and a
    // new 41 decode to two entries, FF goes out and 41 waits in spill_ for the next call.
    size_t take = std::min(got, max - n);
    std::memcpy(out + n, decoded, take * sizeof(LineByte));
    n += take;
    if (got > take) {
      spill_ = decoded[take];
      has_spill_ = true;
    }
    if (static_cast<size_t>(r) < want) break;
  }
  return n;
}

int SerialLine::Send(uint8_t c, int timeout_ms) {
  if (fd_ < 0) return -1;
  bool broken = false;
  size_t sent = LineFdWrite(fd_, &c, 1, ClockMs() + timeout_ms, false, &broken);
  if (broken) gone_ = true;
  return sent == 1 ? 0 : -1;
}

size_t SerialLine::SendBlock(const uint8_t* data, size_t n, int timeout_ms) {
  if (fd_ < 0) return 0;
  bool broken = false;
  size_t sent = LineFdWrite(fd_, data, n, ClockMs() + timeout_ms, false, &broken);
  if (broken) gone_ = true;
  return sent;
}

void SerialLine::Close(bool full) {
  // The destructor calls Close again after an explicit one; this makes that call do nothing.
  if (fd_ < 0) return;
  termios t;
  if (!full && tcgetattr(fd_, &t) == 0) {
    t.c_cflag &= ~HUPCL;
    tcsetattr(fd_, TCSANOW, &t);
  }
  if (full) modem_->SetDtrRts(false);
  close(fd_);
  fd_ = -1;
}

}  // namespace

std::unique_ptr<ModemLines> LineModemLinesFd(int fd) {
  return std::make_unique<FdModemLines>(fd);
}

std::unique_ptr<Line> LineOpenSerial(const std::string& path, const SerialParams& params,
                                     std::string* error, std::unique_ptr<ModemLines> modem) {
  int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *error = path + ": " + std::strerror(errno);
    return nullptr;
  }
  termios t;
  if (tcgetattr(fd, &t) != 0) {
    *error = path + " is not a serial device";
    close(fd);
    return nullptr;
  }
  // The light set-up reports no failure, so the comma expression supplies true.
  bool ok = params.full ? LineTermiosFull(&t, params, error) : (LineTermiosLight(&t), true);
  if (ok && tcsetattr(fd, TCSANOW, &t) != 0) {
    *error = path + ": " + std::strerror(errno);
    ok = false;
  }
  if (!ok) {
    close(fd);
    return nullptr;
  }
  if (!modem) modem = LineModemLinesFd(fd);
  modem->SetDtrRts(true);
  bool parity = (t.c_cflag & PARENB) != 0;
  return std::make_unique<SerialLine>(fd, path, std::move(modem), parity);
}

std::unique_ptr<Line> LineSerialOverFd(int fd, const std::string& name, bool parity,
                                       std::function<bool(uint32_t*)> overruns) {
  // The returned line takes over fd and closes it.
  return std::make_unique<SerialLine>(fd, name, LineModemLinesFd(fd), parity, std::move(overruns));
}
