// Blocking in poll() on every input source; never a busy wait.
#include "platform/waitinput.h"

#include <poll.h>

#include <algorithm>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"

namespace {
std::vector<int> fds;
}

void WaitInputAddFd(int fd) {
  if (fd >= 0 && std::find(fds.begin(), fds.end(), fd) == fds.end()) fds.push_back(fd);
}

void WaitInputRemoveFd(int fd) { fds.erase(std::remove(fds.begin(), fds.end(), fd), fds.end()); }

void WaitInput(int ms) {
  ConsoleFlush();
  if (ClockIsVirtual()) {
    ClockAdvance(ms);
    return;
  }
  std::vector<pollfd> p;
  int key_fd = ConsoleInputFd();
  if (key_fd >= 0) p.push_back({key_fd, POLLIN, 0});
  for (int fd : fds) p.push_back({fd, POLLIN, 0});
  int esc = ConsolePendingEscMs();
  if (esc >= 0 && esc < ms) ms = esc;
  poll(p.data(), p.size(), ms);
  if (key_fd >= 0 && !p.empty() && (p[0].revents & POLLIN)) ConsoleReadInput();
}
