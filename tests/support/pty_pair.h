// A pseudo-terminal pair for line tests: the test keeps both ends open; the code under test
// opens the slave again by name. A pty keeps speed, stop bits, PARODD and HUPCL, but forces CS8
// and clears PARENB, and has no modem lines.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <string>

struct PtyPair {
  int master = -1;
  int slave = -1;
  std::string name;

  PtyPair() {
    char buf[128];
    if (openpty(&master, &slave, buf, nullptr, nullptr) == 0) name = buf;
  }
  ~PtyPair() {
    if (master >= 0) close(master);
    if (slave >= 0) close(slave);
  }
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  termios Attr() const {
    termios t{};
    tcgetattr(slave, &t);
    return t;
  }
  void SetAttr(const termios& t) const { tcsetattr(slave, TCSANOW, &t); }
  void CloseMaster() {
    close(master);
    master = -1;
  }

  // Fills the slave's output until the master, which reads nothing, stops taking bytes. The
  // kernel moves bytes on to the master's side behind our back, so fill until it stays full.
  void FillSlaveOutput() const {
    fcntl(slave, F_SETFL, fcntl(slave, F_GETFL) | O_NONBLOCK);
    char block[4096] = {};
    for (;;) {
      while (write(slave, block, sizeof block) > 0) {
      }
      while (write(slave, block, 1) > 0) {
      }
      pollfd p{slave, POLLOUT, 0};
      if (poll(&p, 1, 100) == 0) return;
    }
  }

  void Write(const std::string& bytes) const {
    if (write(master, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) return;
  }
  // What the code under test wrote to the slave, waiting up to a second for want bytes.
  std::string ReadMaster(size_t want) const {
    std::string got;
    while (got.size() < want) {
      pollfd p{master, POLLIN, 0};
      if (poll(&p, 1, 1000) <= 0) break;
      char buf[256];
      ssize_t n = read(master, buf, sizeof buf);
      if (n <= 0) break;
      got.append(buf, static_cast<size_t>(n));
    }
    return got;
  }
};

// Blocks in poll until fd is readable (at most a second; a guard, not a measurement).
inline bool WaitReadable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, 1000) > 0;
}
