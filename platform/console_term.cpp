// The terminal backend: the host terminal in raw mode on the alternate screen, the grid drawn
// onto it (one write per flush), keys read from it without blocking, and the test backend's
// switch. The host terminal is given back as it was on close, on exit, on suspend and on a fatal
// signal (the handler restores it and re-raises, so the exit status stays the signal's). While a
// child program has the terminal, the keyboard's interrupt and quit signals are the child's
// business, as they were for a program waiting on system().
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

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
std::string out;  // reused: a flush allocates only while the buffer grows

int64_t NowMs(clockid_t clock) {
  timespec ts;
  clock_gettime(clock, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void WriteAll(const char* data, size_t len) {
  while (len > 0) {
    ssize_t n = write(kOut, data, len);
    if (n > 0) {
      data += n;
      len -= static_cast<size_t>(n);
    } else if (n < 0 && errno == EAGAIN) {
      pollfd p{kOut, POLLOUT, 0};
      poll(&p, 1, 100);
    } else if (!(n < 0 && errno == EINTR)) {
      return;  // the terminal is gone
    }
  }
}

void WriteText(const char* text) {
  size_t n = 0;
  while (text[n]) ++n;
  WriteAll(text, n);
}

void OnFatalSignal(int sig) {
  if (child_has_terminal && (sig == SIGINT || sig == SIGQUIT)) return;
  // The program ends in order from its next key poll; a second signal does not wait for that.
  if (orderly_end && WaitAbandonSignal()) return;
  if (!restored_by_signal && !child_has_terminal) {
    restored_by_signal = 1;
    ssize_t ignored = write(kOut, kLeave, sizeof kLeave - 1);
    (void)ignored;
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

void EnterHost() {
  tcsetattr(kIn, TCSADRAIN, &t.raw);
  WriteText(kEnter);
  if (t.mouse_on) WriteText(kMouseOn);
  HostSize();
}

void LeaveHost() {
  WriteText(kLeave);
  tcsetattr(kIn, TCSADRAIN, &t.saved);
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
  child_has_terminal = 0;
  t.open = false;
  MouseDevSetPresent(false);
}

void ConsoleSuspend() {
  if (!t.open || t.suspended) return;
  LeaveHost();
  ConsoleLastWordsHandOver();
  t.suspended = true;
  child_has_terminal = 1;
}

void ConsoleResume() {
  if (!t.open || !t.suspended) return;
  t.suspended = false;
  child_has_terminal = 0;
  EnterHost();
  ConsoleFlush();
}

void ConsoleFlush() {
  if (t.test && !t.open) {  // so that a test can tell what a flush has drawn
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
  out.clear();
  ConsoleRender(&out);
  if (!out.empty()) WriteAll(out.data(), out.size());
  t.last_flush = NowMs(CLOCK_MONOTONIC_COARSE);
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
