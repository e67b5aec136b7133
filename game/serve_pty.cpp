// The session on a new pseudo-terminal, the stand-in for a serial line. The slave side stays open
// here for the whole run: its settings (raw, no echo) then survive a client that closes and
// reopens it, and the greeting written before the client opens it waits in its queue.
#include <pty.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>

#include "game/serve.h"

namespace game {
namespace {

// Gives the client a moment to read the farewell before the master closes, which would drop
// whatever is still queued for the slave.
void DrainSlave(int slave) {
  for (int waited = 0; waited < 2000; waited += 20) {
    int queued = 0;
    if (ioctl(slave, FIONREAD, &queued) != 0 || queued == 0) return;
    poll(nullptr, 0, 20);
  }
}

}  // namespace

int ServePty(const Universe& u, const SessionOptions& options) {
  int master = -1, slave = -1;
  char name[256] = {};
  if (openpty(&master, &slave, name, nullptr, nullptr) != 0) {
    perror("zvgame: openpty");
    return 1;
  }
  termios t;
  tcgetattr(slave, &t);
  cfmakeraw(&t);
  tcsetattr(slave, TCSANOW, &t);
  printf("%s\n", name);
  fflush(stdout);
  ServeEnd end = ServeSession(u, options, master, master, false);
  if (end == ServeEnd::kQuit) DrainSlave(slave);
  close(master);
  close(slave);
  return end == ServeEnd::kError ? 1 : 0;
}

}  // namespace game
