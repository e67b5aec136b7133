// Waiting for and writing to the descriptors of the line backends.
#include "platform/line_fd.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "platform/clock.h"
#include "platform/waitinput.h"

bool LineFdWaitWritable(int fd, int64_t deadline_ms) {
  pollfd p{fd, POLLOUT, 0};
  for (;;) {
    int64_t left = deadline_ms - ClockMs();
    if (left < 0 || WaitAbandon() != Abandon::None) left = 0;
    int wait = ClockIsVirtual() ? 0 : static_cast<int>(left);
    int r = poll(&p, 1, wait);
    if (r > 0) return true;  // writable, or an error the write will report
    if (r < 0 && errno == EINTR) continue;
    if (ClockIsVirtual() && left > 0) ClockAdvance(left);
    return false;
  }
}

// *broken is only ever set to true here, so the caller clears it first.
size_t LineFdWrite(int fd, const uint8_t* data, size_t n, int64_t deadline_ms, bool socket,
                   bool* broken) {
  size_t done = 0;
  while (done < n) {
    ssize_t r =
        socket ? send(fd, data + done, n - done, MSG_NOSIGNAL) : write(fd, data + done, n - done);
    if (r > 0) {
      done += static_cast<size_t>(r);
      continue;
    }
    if (r < 0 && errno == EINTR) continue;
    if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!LineFdWaitWritable(fd, deadline_ms)) break;
      continue;
    }
    *broken = true;
    break;
  }
  return done;
}

bool LineFdWritableNow(int fd) {
  pollfd p{fd, POLLOUT, 0};
  return poll(&p, 1, 0) > 0 && (p.revents & POLLOUT) != 0;
}

bool LineFdSetNonblock(int fd) {
  int flags = fcntl(fd, F_GETFL);
  return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}
