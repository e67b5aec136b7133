// The session loop over file descriptors, shared by all transports.
#include "game/serve.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "game/telnet_framing.h"

namespace game {

bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = write(fd, data.data() + done, data.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno == EAGAIN) {
      pollfd p{fd, POLLOUT, 0};
      poll(&p, 1, -1);
    } else if (!(n < 0 && errno == EINTR)) {
      return false;
    }
  }
  return true;
}

ServeEnd ServeSession(const Universe& u, const SessionOptions& options, int in_fd, int out_fd,
                      bool telnet) {
  GameSession session(u, options);
  TelnetDecoder decoder;
  std::string first = telnet ? decoder.Start() + TelnetEscape(session.Start()) : session.Start();
  if (!WriteAll(out_fd, first)) return ServeEnd::kError;
  char buf[4096];
  while (!session.Ended()) {
    pollfd p{in_fd, POLLIN, 0};
    if (poll(&p, 1, -1) < 0) {
      if (errno == EINTR) continue;
      return ServeEnd::kError;
    }
    ssize_t n = read(in_fd, buf, sizeof buf);
    if (n == 0) return ServeEnd::kPeerClosed;
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return errno == EIO || errno == ECONNRESET ? ServeEnd::kPeerClosed : ServeEnd::kError;
    }
    std::string out;
    if (telnet) {
      std::string data, replies;
      decoder.Feed(buf, static_cast<size_t>(n), &data, &replies);
      out = replies + TelnetEscape(session.Input(data));
    } else {
      out = session.Input(buf, static_cast<size_t>(n));
    }
    if (!WriteAll(out_fd, out)) return ServeEnd::kError;
  }
  return ServeEnd::kQuit;
}

}  // namespace game
