// Blocking in poll() on every input source; never a busy wait.
#include "platform/waitinput.h"

#include <poll.h>

#include <algorithm>
#include <csignal>
#include <ctime>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/window.h"

namespace {
constexpr int64_t kUnwindMs = 500;  // time the program has to reach its main loop
// A window whose driver gives no descriptor (SDL's dummy driver) is looked at this often.
constexpr int kWindowSliceMs = 10;

int (*line_fd)() = nullptr;
void (*line_pump)() = nullptr;
bool (*line_gone)() = nullptr;
void (*abandon_exit)(Abandon) = nullptr;

volatile sig_atomic_t signalled = 0;
Abandon abandon = Abandon::None;
int64_t abandon_at = 0;
bool exiting = false;

// Real time even under a virtual clock: the time to unwind is the program's, not the game's.
int64_t MonotonicMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// A window without a descriptor (SDL's dummy driver) cannot wake the poll: it is looked at
// between slices until the time is up or it has input.
int PollSources(pollfd* p, nfds_t n, int ms, bool sliced) {
  if (!sliced) return poll(p, n, ms);
  const int64_t end = MonotonicMs() + ms;
  for (;;) {
    const int64_t left = end - MonotonicMs();
    const int ready = poll(p, n, static_cast<int>(std::clamp<int64_t>(left, 0, kWindowSliceMs)));
    if (ready != 0 || left <= kWindowSliceMs || WindowPump()) return ready;
  }
}

void Note(Abandon a) {
  if (abandon != Abandon::None) return;
  abandon = a;
  abandon_at = MonotonicMs();
}
}  // namespace

void WaitInputSetLine(int (*fd)(), void (*pump)()) {
  line_fd = fd;
  line_pump = pump;
}

int WaitInputPolledLineFd() {
  return line_fd ? line_fd() : -1;
}

void WaitInput(int ms) {
  ConsoleFlush();
  // Input the window already holds would not wake the poll: take it first, and then do not sleep.
  const bool window = WindowIsOpen();
  if (window) {
    const int due = WindowPresentDueMs();
    if (due == 0)
      WindowPresent();
    else if (ms > due)
      ms = due;  // the change waits for its frame, and the wait wakes to show it
    if (WindowPump()) ms = 0;
  }
  if (WaitAbandon() != Abandon::None) WaitAbandonCheck();
  if (ClockIsVirtual()) {
    ClockAdvance(ms);
    return;
  }
  if (WaitAbandon() != Abandon::None) return;  // nothing will wake this wait again
  pollfd p[4];
  nfds_t n = 0;
  int key_fd = ConsoleInputFd();
  if (key_fd >= 0) p[n++] = {key_fd, POLLIN, 0};
  // A terminal that has not taken all of the screen wakes the wait when it has room again.
  const nfds_t out_at = n;
  const int out_fd = ConsoleOutputFd();
  if (out_fd >= 0) p[n++] = {out_fd, POLLOUT, 0};
  nfds_t line_at = n;
  int lfd = line_fd ? line_fd() : -1;
  if (lfd >= 0) p[n++] = {lfd, POLLIN, 0};
  const int wfd = window && WindowIsOpen() ? WindowWaitFd() : -1;
  if (wfd >= 0) p[n++] = {wfd, POLLIN, 0};
  int esc = ConsolePendingEscMs();
  if (esc >= 0 && esc < ms) ms = esc;
  const int ready = PollSources(p, n, ms, window && wfd < 0 && WindowIsOpen());
  if (window) WindowPump();
  if (ready <= 0) return;
  // A hang-up shows as POLLHUP without POLLIN: the reader must look, or poll never sleeps again.
  if (key_fd >= 0 && p[0].revents) ConsoleReadInput();
  if (out_fd >= 0 && p[out_at].revents) ConsoleFlush();
  if (lfd >= 0 && p[line_at].revents && line_pump) line_pump();
}

void WaitInputAway(int fd, int ms) {
  pollfd p[2];
  nfds_t n = 0;
  if (fd >= 0) p[n++] = {fd, POLLIN, 0};
  const nfds_t line_at = n;
  const int lfd = line_fd ? line_fd() : -1;
  if (lfd >= 0) p[n++] = {lfd, POLLIN, 0};
  if (poll(p, n, ms) > 0 && lfd >= 0 && p[line_at].revents && line_pump) line_pump();
}

Abandon WaitAbandon() {
  if (abandon == Abandon::None) {
    if (signalled)
      Note(Abandon::Signal);
    else if (line_gone && line_gone())
      Note(Abandon::LineGone);
  }
  return abandon;
}

void WaitSetLineGone(bool (*gone)()) {
  line_gone = gone;
}

void WaitAbandonHangup() {
  Note(Abandon::Hangup);
}

bool WaitAbandonSignal() {
  if (signalled) return false;
  signalled = 1;
  return true;
}

void WaitSetAbandonExit(void (*exit_fn)(Abandon)) {
  abandon_exit = exit_fn;
}

void WaitAbandonCheck() {
  Abandon a = WaitAbandon();
  if (a == Abandon::None || exiting || !abandon_exit) return;
  if (MonotonicMs() - abandon_at < kUnwindMs) return;
  exiting = true;
  abandon_exit(a);
}

void WaitAbandonExitNow() {
  Abandon a = WaitAbandon();
  if (a == Abandon::None || exiting || !abandon_exit) return;
  exiting = true;
  abandon_exit(a);
}

void WaitReset() {
  line_fd = nullptr;
  line_pump = nullptr;
  line_gone = nullptr;
  abandon_exit = nullptr;
  signalled = 0;
  abandon = Abandon::None;
  abandon_at = 0;
  exiting = false;
}
