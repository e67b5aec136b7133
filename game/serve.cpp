// The session loop over file descriptors, shared by all transports.
#include "game/serve.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "game/save.h"
#include "game/screen_messages.h"
#include "game/telnet_framing.h"

namespace game {
namespace {

// The signal handler writes a byte here; the session polls the other end with its input.
int stop_pipe[2] = {-1, -1};

// Does no more than write to the pipe, as little else is allowed inside a signal handler; the
// saving happens later, in the session loop.
void OnStopSignal(int) {
  // The interrupted code may be about to test errno, which write() can change.
  int saved = errno;
  char c = 1;
  (void)!write(stop_pipe[1], &c, 1);
  errno = saved;
}

}  // namespace

// The byte is never read out of the pipe, so once a signal has come this stays true. ServeTcp
// depends on that to stop after its session has ended.
bool StopRequested() {
  if (stop_pipe[0] < 0) return false;
  pollfd p{stop_pipe[0], POLLIN, 0};
  return poll(&p, 1, 0) > 0;
}

bool StopOnSignals() {
  // The pipe is made once and reused by later calls. Being non-blocking, it cannot stall the
  // handler when full.
  if (stop_pipe[0] < 0 && pipe2(stop_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  struct sigaction sa = {};
  // With no SA_RESTART flag, a blocked accept() fails with EINTR, and ServeTcp gets to check for
  // the stop.
  sa.sa_handler = OnStopSignal;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGTERM, SIGHUP, SIGINT})
    if (sigaction(sig, &sa, nullptr) != 0) return false;
  return true;
}

bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    // write() may take only part of the data, so done marks where the next try starts.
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
  const std::string& save = options.save_file;
  std::string first, problem;
  if (!save.empty()) {
    LoadGame(&session, save);
    // Saved at once: a folder that takes no save is told now, not when the day's play is lost.
    if (!SaveGame(session, save, &problem)) first = SaveFailedMessage(problem);
  }
  // The notice comes after the greeting, which clears the screen.
  std::string start = session.Start();
  start.insert(std::min(GreetingScreen(u, session.CurrentSector()).size(), start.size()), first);
  auto end = [&](ServeEnd how) {
    if (!save.empty()) SaveGame(session, save);
    return how;
  };
  TelnetDecoder decoder;
  first = telnet ? decoder.Start() + TelnetEscape(start) : start;
  if (!WriteAll(out_fd, first)) return end(ServeEnd::kError);
  char buf[4096];
  while (!session.Ended()) {
    pollfd p[2] = {{in_fd, POLLIN, 0}, {stop_pipe[0], POLLIN, 0}};
    if (poll(p, stop_pipe[0] >= 0 ? 2 : 1, -1) < 0 && errno != EINTR) return end(ServeEnd::kError);
    if (StopRequested()) return end(ServeEnd::kPeerClosed);
    if (!(p[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    ssize_t n = read(in_fd, buf, sizeof buf);
    if (n == 0) return end(ServeEnd::kPeerClosed);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return end(errno == EIO || errno == ECONNRESET ? ServeEnd::kPeerClosed : ServeEnd::kError);
    }
    std::string out;
    if (telnet) {
      std::string data, replies;
      decoder.Feed(buf, static_cast<size_t>(n), &data, &replies);
      out = replies + TelnetEscape(session.Input(data));
    } else {
      out = session.Input(buf, static_cast<size_t>(n));
    }
    if (session.Ended() && !save.empty() && !SaveGame(session, save, &problem)) {
      // Said before the farewell: the helper reads no further.
      const size_t at = out.find(FarewellMessage());
      const std::string told =
          telnet ? TelnetEscape(SaveFailedMessage(problem)) : SaveFailedMessage(problem);
      out.insert(at == std::string::npos ? 0 : at, told);
    }
    if (!WriteAll(out_fd, out)) return session.Ended() ? ServeEnd::kQuit : end(ServeEnd::kError);
  }
  return ServeEnd::kQuit;
}

}  // namespace game
