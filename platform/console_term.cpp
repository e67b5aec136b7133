// The terminal backend: the host terminal in raw mode on the alternate screen, the grid drawn
// onto it (one write per flush), keys read from it without blocking, and the test backend's
// switch. The host terminal is given back as it was on close, on exit, on suspend and on a fatal
// signal (the handler restores it and re-raises, so the exit status stays the signal's). While a
// child program has the terminal, the keyboard's interrupt and quit signals are the child's
// business, as they were for a program waiting on system().
//
// Output never blocks: a terminal that stops reading (a frozen emulator, a stalled SSH session)
// must not hold the program, nor its end. The terminal is written through a non-blocking
// descriptor of its own, and what it does not take stays pending: at most one render and a few
// mode changes. While anything is pending no new render is made, so the grid itself is the
// buffer: later updates replace earlier ones, and once the terminal has taken the rest the
// latest state is drawn, as tmux does for a slow client. Waits poll the terminal for room while
// something is pending. Leaving the terminal (close, suspend) waits for it a bounded time only.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/console_internal.h"
#include "platform/mousedev.h"
#include "platform/waitinput.h"

namespace {
constexpr int kIn = 0, kOut = 1;
constexpr int kFlushEveryMs = 20;  // output drawn at least this often while input streams
constexpr int kReadEveryMs = 2;    // kbhit looks at the terminal at most this often
constexpr int kLeaveMs = 300;      // how long leaving waits for a terminal that does not read
constexpr size_t kMaxPending = 256 * 1024;  // a whole-screen render is well under this

// Sent on every exit path, also from a signal handler: mouse off, colours, wrap, main screen.
const char kLeave[] = "\x1b[?1006l\x1b[?1000l\x1b[0m\x1b[?7h\x1b[?1049l";
const char kEnter[] = "\x1b[?1049h\x1b[?7l";
const char kMouseOn[] = "\x1b[?1000h\x1b[?1006h";
const char kMouseOff[] = "\x1b[?1006l\x1b[?1000l";
constexpr int kFatalSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int kNumFatal = sizeof kFatalSignals / sizeof kFatalSignals[0];

struct Terminal {
  bool test;  // the test backend: flushes render for a host that is not there
  bool open;
  bool suspended;
  bool input_gone;  // the terminal hung up: getch must not wait on it
  bool mouse_on;
  termios saved;
  termios raw;
  struct sigaction old_fatal[kNumFatal];
  struct sigaction old_winch, old_cont;
  int64_t last_flush, last_read;
} t;

volatile sig_atomic_t resized = 0, continued = 0, restored_by_signal = 0, child_has_terminal = 0;
volatile sig_atomic_t orderly_end = 0;
volatile sig_atomic_t signal_out_fd = -1;  // the output descriptor, for the signal handler

// The terminal's output side. Invariant: done <= pending.size(); pending is empty while the
// terminal is not open or gone.
struct Output {
  int fd = -1;           // non-blocking: our own open of the terminal, or fd 1 made so
  bool own_fd = false;   // opened here (else fd 1's flags are put back on close)
  int saved_flags = 0;   // fd 1's flags before
  std::string pending;   // bytes the terminal has not taken yet, from done on
  size_t done = 0;
  bool gone = false;     // writing failed for good: the terminal went away
  bool dropped = false;  // pending bytes were given up: the host must be set up and drawn anew
} o;

int64_t NowMs(clockid_t clock) {
  timespec ts;
  clock_gettime(clock, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

bool SameDevice(int a, int b) {
  struct stat sa {}, sb {};
  return fstat(a, &sa) == 0 && fstat(b, &sb) == 0 && S_ISCHR(sa.st_mode) &&
         sa.st_rdev == sb.st_rdev;
}

// A descriptor of the terminal whose O_NONBLOCK is ours alone: fd 1 shares its flags with the
// shell that started us and with any child, so it is made non-blocking only when the terminal
// cannot be opened anew.
void OpenOutput() {
  o = Output{};
  const char* name = ttyname(kOut);
  int fd = name ? open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC) : -1;
  if (fd >= 0 && SameDevice(fd, kOut)) {
    o.fd = fd;
    o.own_fd = true;
  } else {
    if (fd >= 0) close(fd);
    o.fd = kOut;
    o.saved_flags = fcntl(kOut, F_GETFL);
    if (o.saved_flags >= 0) fcntl(kOut, F_SETFL, o.saved_flags | O_NONBLOCK);
  }
  signal_out_fd = o.fd;
}

// fd 1 made non-blocking is put back as it was while another program has the terminal.
void ShareOutput(bool ours) {
  if (o.own_fd || o.fd < 0 || o.saved_flags < 0) return;
  fcntl(o.fd, F_SETFL, ours ? o.saved_flags | O_NONBLOCK : o.saved_flags);
}

void CloseOutput() {
  signal_out_fd = -1;
  if (o.own_fd)
    close(o.fd);
  else
    ShareOutput(false);
  o = Output{};
}

// Writes what is pending as far as the terminal takes it now; true when nothing is left.
bool Drain() {
  while (o.done < o.pending.size()) {
    ssize_t n = write(o.fd, o.pending.data() + o.done, o.pending.size() - o.done);
    if (n > 0) {
      o.done += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      return false;
    } else {
      o.gone = true;  // the terminal is gone: nobody will read the rest
      break;
    }
  }
  o.pending.clear();
  o.done = 0;
  return true;
}

void Queue(const char* data, size_t len) {
  if (o.gone || o.fd < 0) return;
  if (o.pending.size() - o.done + len > kMaxPending) {
    // Only mode changes pile up while nothing drains; past the bound the host is redone whole.
    o.pending.clear();
    o.done = 0;
    o.dropped = true;
    return;
  }
  if (o.done > 0 && o.done == o.pending.size()) {
    o.pending.clear();
    o.done = 0;
  }
  o.pending.append(data, len);
}

void WriteText(const char* text) {
  size_t n = 0;
  while (text[n]) ++n;
  Queue(text, n);
  Drain();
}

// Waits until the terminal has taken what is pending, at most until the deadline; what is left
// then is given up.
void DrainBy(int64_t deadline) {
  while (!Drain()) {
    const int64_t left = deadline - NowMs(CLOCK_MONOTONIC);
    pollfd p{o.fd, POLLOUT, 0};
    if (left <= 0 || poll(&p, 1, static_cast<int>(left)) == 0) {
      o.pending.clear();
      o.done = 0;
      o.dropped = true;
      return;
    }
  }
}

void OnFatalSignal(int sig) {
  if (child_has_terminal && (sig == SIGINT || sig == SIGQUIT)) return;
  // The program ends in order from its next key poll; a second signal does not wait for that.
  if (orderly_end && WaitAbandonSignal()) return;
  if (!restored_by_signal && !child_has_terminal) {
    restored_by_signal = 1;
    // Non-blocking: a terminal that does not read gets none of it, and the end is not held.
    if (signal_out_fd >= 0) {
      ssize_t ignored = write(signal_out_fd, kLeave, sizeof kLeave - 1);
      (void)ignored;
    }
    tcsetattr(kIn, TCSANOW, &t.saved);
  }
  signal(sig, SIG_DFL);
  raise(sig);  // delivered as soon as the handler returns
}

void OnResize(int) {
  resized = 1;
}
void OnContinue(int) {
  continued = 1;
}

void InstallSignals() {
  struct sigaction sa {};
  sigemptyset(&sa.sa_mask);
  sa.sa_handler = OnFatalSignal;  // a handler, not SIG_IGN, so that a child's exec resets it
  for (int i = 0; i < kNumFatal; ++i) sigaction(kFatalSignals[i], &sa, &t.old_fatal[i]);
  sa.sa_flags = SA_RESTART;
  sa.sa_handler = OnResize;
  sigaction(SIGWINCH, &sa, &t.old_winch);
  sa.sa_handler = OnContinue;
  sigaction(SIGCONT, &sa, &t.old_cont);
}

void RestoreSignals() {
  for (int i = 0; i < kNumFatal; ++i) sigaction(kFatalSignals[i], &t.old_fatal[i], nullptr);
  sigaction(SIGWINCH, &t.old_winch, nullptr);
  sigaction(SIGCONT, &t.old_cont, nullptr);
}

// No line editing, echo, signals from keys or output processing; reads return at once.
termios MakeRaw(termios tio) {
  tio.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  tio.c_oflag &= ~OPOST;
  tio.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  tio.c_cflag = (tio.c_cflag & ~(CSIZE | PARENB)) | CS8;
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  return tio;
}

void HostSize() {
  winsize ws{};
  if (ioctl(kOut, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0)
    ConsoleRenderReset(ws.ws_col, ws.ws_row);
  else
    ConsoleRenderReset(kConsoleCols, console_grid.rows);
}

// TCSANOW, never TCSADRAIN: draining waits for a terminal that may never read again. What is
// queued was processed under the old settings when it was written, so nothing is lost.
void EnterHost() {
  tcsetattr(kIn, TCSANOW, &t.raw);
  o.dropped = false;
  WriteText(kEnter);
  if (t.mouse_on) WriteText(kMouseOn);
  HostSize();
}

void LeaveHost() {
  Queue(kLeave, sizeof kLeave - 1);
  DrainBy(NowMs(CLOCK_MONOTONIC) + kLeaveMs);
  tcsetattr(kIn, TCSANOW, &t.saved);
}

// No key will ever come: every wait gives up and the program ends in order.
void InputGone() {
  t.input_gone = true;
  WaitAbandonHangup();
}

void CloseAtExit() {
  ConsoleClose();
}
}  // namespace

bool ConsoleOpenTerminal(std::string* error) {
  if (t.open) return true;
  if (!isatty(kIn) || !isatty(kOut)) {
    if (error)
      *error =
          !isatty(kIn) ? "standard input is not a terminal" : "standard output is not a terminal";
    return false;
  }
  if (tcgetattr(kIn, &t.saved) != 0) {
    if (error) *error = "cannot read the terminal's settings";
    return false;
  }
  static bool at_exit_registered = false;
  if (!at_exit_registered) at_exit_registered = atexit(CloseAtExit) == 0;
  t.raw = MakeRaw(t.saved);
  t.test = false;
  t.open = true;
  OpenOutput();
  t.suspended = t.input_gone = false;
  restored_by_signal = resized = continued = child_has_terminal = 0;
  InstallSignals();
  EnterHost();
  MouseDevSetPresent(true);
  ConsoleFlush();
  return true;
}

void ConsoleOpenTest() {
  ConsoleClose();
  ConsoleLastWordsReset();
  t.test = true;
  t.mouse_on = false;
  ConsoleGridReset();
  ConsoleParserReset();
  ConsoleKeysReset();
  ConsoleHostNotice(nullptr);
  ConsoleRenderReset(kConsoleCols, console_grid.rows);
}

void ConsoleClose() {
  if (!t.open) {
    ConsoleLastWordsHandOver();
    return;
  }
  if (!t.suspended) LeaveHost();
  ConsoleLastWordsHandOver();
  RestoreSignals();
  CloseOutput();
  child_has_terminal = 0;
  t.open = false;
  MouseDevSetPresent(false);
}

void ConsoleSuspend() {
  if (!t.open || t.suspended) return;
  LeaveHost();
  ConsoleLastWordsHandOver();
  ShareOutput(false);
  t.suspended = true;
  child_has_terminal = 1;
}

void ConsoleResume() {
  if (!t.open || !t.suspended) return;
  t.suspended = false;
  child_has_terminal = 0;
  ShareOutput(true);
  EnterHost();
  ConsoleFlush();
}

void ConsoleFlush() {
  if (t.test && !t.open) {  // so that a test can tell what a flush has drawn
    static std::string out;  // reused: a flush allocates only while the buffer grows
    out.clear();
    ConsoleRender(&out);
    return;
  }
  if (!t.open || t.suspended) return;
  if (continued) {  // stopped from outside: whoever ran meanwhile may have changed the modes
    continued = 0;
    EnterHost();
  }
  if (resized) {
    resized = 0;
    HostSize();
  }
  t.last_flush = NowMs(CLOCK_MONOTONIC_COARSE);
  if (o.gone || !Drain()) return;  // the grid keeps the updates until the terminal takes more
  if (o.dropped) EnterHost();      // what it missed included the modes
  ConsoleRender(&o.pending);
  Drain();
}

int ConsoleOutputFd() {
  return t.open && !t.suspended && !o.gone && o.done < o.pending.size() ? o.fd : -1;
}

void ConsoleWriteStandardError(const char* data, size_t len) {
  // A terminal is written through a non-blocking descriptor: ours when it is the same one.
  const bool same = o.fd >= 0 && SameDevice(2, o.fd);
  if (same && o.gone) return;
  int fd = same ? o.fd : 2, own = -1;
  if (!same && isatty(2)) {
    const char* name = ttyname(2);
    own = name ? open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC) : -1;
    if (own >= 0) fd = own;
  }
  const bool nonblocking = same || own >= 0;
  // A terminal that did not take the screen's last bytes in time gets one try, no more wait.
  const int64_t deadline = NowMs(CLOCK_MONOTONIC) + (same && o.dropped ? 0 : kLeaveMs);
  while (len > 0) {
    // A pipe or file that is writable takes a page without blocking.
    pollfd p{fd, POLLOUT, 0};
    const int64_t left = deadline - NowMs(CLOCK_MONOTONIC);
    if (poll(&p, 1, static_cast<int>(left > 0 ? left : 0)) <= 0) break;
    ssize_t n = write(fd, data, nonblocking ? len : std::min<size_t>(len, 4096));
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) break;  // standard error is gone: nobody is left to read it
    data += n;
    len -= static_cast<size_t>(n);
  }
  if (own >= 0) close(own);
}

int ConsoleInputFd() {
  return ConsoleTerminalActive() ? kIn : -1;
}

bool ConsoleTerminalActive() {
  return t.open && !t.suspended && !t.input_gone;
}

void ConsoleReadInput() {
  if (!ConsoleTerminalActive()) return;
  pollfd p{kIn, POLLIN, 0};
  char buf[4096];
  while (poll(&p, 1, 0) > 0) {
    if (!(p.revents & POLLIN)) {
      if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) InputGone();
      break;
    }
    ssize_t n = read(kIn, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {  // readable yet nothing to read: the terminal hung up
      if (n == 0 || errno != EAGAIN) InputGone();
      break;
    }
    ConsoleFeedInput(buf, static_cast<size_t>(n), NowMs(CLOCK_MONOTONIC));
    explicit_bzero(buf, static_cast<size_t>(n));  // the keys may be a password
    if (static_cast<size_t>(n) < sizeof buf) break;
  }
  ConsoleInputTick(NowMs(CLOCK_MONOTONIC));
  t.last_read = NowMs(CLOCK_MONOTONIC_COARSE);
}

int ConsolePendingEscMs() {
  return ConsoleTerminalActive() ? ConsolePendingEscMsAt(NowMs(CLOCK_MONOTONIC)) : -1;
}

void ConsoleTerminalPoll() {
  const int64_t now = NowMs(CLOCK_MONOTONIC_COARSE);
  if (now - t.last_read >= kReadEveryMs) ConsoleReadInput();
  if (now - t.last_flush >= kFlushEveryMs) ConsoleFlush();
}

void ConsoleSetOrderlyEnd(bool on) {
  orderly_end = on ? 1 : 0;
}

void ConsoleMouseReporting(bool on) {
  if (t.open && !t.suspended && on != t.mouse_on) WriteText(on ? kMouseOn : kMouseOff);
  t.mouse_on = on;
}
