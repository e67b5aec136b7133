// The terminal backend on a real pseudo-terminal: a child process opens the console on the pty's
// slave side while the test plays the host terminal on the master side.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "platform/console.h"
#include "platform/process.h"
#include "platform/waitinput.h"

namespace {

class PtyChild {
 public:
  // Runs body in a child whose stdin, stdout and controlling terminal are the pty; its return
  // value is the exit code.
  explicit PtyChild(int (*body)(), int cols = 80, int rows = 25) {
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(cols);
    ws.ws_row = static_cast<unsigned short>(rows);
    // On failure pid_ stays -1, so ok() is false and the destructor has no child to kill.
    if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) return;
    // The modes are saved before the fork, while the child cannot have changed them yet;
    // ModesRestored() compares against them.
    tcgetattr(slave_, &before_);
    pid_ = fork();
    if (pid_ == 0) {
      // Only a session leader can take a controlling terminal, so setsid() has to come before
      // TIOCSCTTY.
      setsid();
      ioctl(slave_, TIOCSCTTY, 0);
      dup2(slave_, 0);
      dup2(slave_, 1);
      // While the child held a copy of the master, CloseMaster() in the parent would not hang up
      // the terminal.
      close(master_);
      // _exit skips the exit handlers and unflushed stdio buffers the child inherited from the
      // test program.
      _exit(body());
    }
  }
  ~PtyChild() {
    // Once reaped, the pid may belong to another process, so it must not be signalled.
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
  }

  // Reads the child's output until it contains text; false when it does not come.
  bool WaitFor(const std::string& text) {
    while (output_.find(text, seen_) == std::string::npos) {
      if (!ReadSome()) return false;
    }
    seen_ = output_.find(text, seen_) + text.size();
    return true;
  }
  void Send(const std::string& s) {
    ASSERT_EQ(write(master_, s.data(), s.size()), (ssize_t)s.size());
  }
  void Resize(int cols, int rows) {
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(cols);
    ws.ws_row = static_cast<unsigned short>(rows);
    ioctl(master_, TIOCSWINSZ, &ws);
  }
  // Reads until the child has exited and its output is drained.
  int Wait() {
    int status = 0;
    for (int polls = 0; polls < 1000; ++polls) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        reaped_ = true;
        while (ReadSome(0)) {
        }
        return status;
      }
      ReadSome(10);
    }
    return -1;
  }
  // Waits for the child's end without reading anything of its output: -1 when it does not end.
  int WaitUnread() {
    int status = 0;
    for (int polls = 0; polls < 1000; ++polls) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        reaped_ = true;
        return status;
      }
      usleep(10000);
    }
    return -1;
  }
  // Reads until the output holds text or nothing more comes.
  bool Drain(const std::string& text) { return WaitFor(text); }
  void CloseMaster() {
    close(master_);
    master_ = -1;
  }
  void Signal(int sig) { kill(pid_, sig); }
  std::string Since(size_t from) const { return output_.substr(from); }
  size_t Mark() const { return output_.size(); }
  const std::string& output() const { return output_; }
  bool ModesRestored() const {
    termios now{};
    tcgetattr(slave_, &now);
    return now.c_lflag == before_.c_lflag && now.c_iflag == before_.c_iflag &&
           now.c_oflag == before_.c_oflag && now.c_cflag == before_.c_cflag;
  }
  bool ok() const { return pid_ > 0; }

 private:
  // A stuck child fails the test rather than hang it.
  bool ReadSome(int wait_ms = 10000) {
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, wait_ms) <= 0) return false;
    char buf[4096];
    ssize_t n = read(master_, buf, sizeof buf);
    if (n <= 0) return false;
    output_.append(buf, static_cast<size_t>(n));
    return true;
  }

  int master_ = -1, slave_ = -1;
  pid_t pid_ = -1;
  bool reaped_ = false;
  termios before_{};
  std::string output_;
  size_t seen_ = 0;
};

// Enter and leave the alternate screen, which keeps the user's normal screen intact beneath the
// console.
const char kEnter[] = "\x1b[?1049h";
const char kLeave[] = "\x1b[?1049l";

int EchoKeys() {
  if (!ConsoleOpenTerminal(nullptr)) return 100;
  ConsolePuts("ready");
  ConsoleFlush();
  // The declarators run in order, so the arrow key's two codes, 0 and the scan code, land in a and
  // b, and the lone ESC in c.
  int a = getch(), b = getch(), c = getch();
  ConsoleClose();
  ConsoleClose();  // twice is harmless
  return a == 0 && b == kScanUp && c == 27 ? 0 : 1;
}

TEST(ConsoleTerminal, DrawsDecodesKeysAndRestores) {
  PtyChild child(EchoKeys);
  ASSERT_TRUE(child.ok());
  ASSERT_TRUE(child.WaitFor(kEnter));
  ASSERT_TRUE(child.WaitFor("ready"));
  child.Send("\x1b[A");
  child.Send("\x1b");  // a lone ESC: delivered after its wait
  int status = child.Wait();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(child.output().rfind(kLeave), std::string::npos);
  EXPECT_TRUE(child.ModesRestored());
}

int DieBySignal() {
  if (!ConsoleOpenTerminal(nullptr)) return 100;
  ConsoleMouseReporting(true);
  ConsolePuts("dying");
  ConsoleFlush();
  raise(SIGTERM);
  // Reached only if the signal did not end the process; the test would then see a normal exit and
  // fail.
  return 2;
}

TEST(ConsoleTerminal, FatalSignalRestoresTheTerminal) {
  PtyChild child(DieBySignal);
  ASSERT_TRUE(child.ok());
  ASSERT_TRUE(child.WaitFor("\x1b[?1000h\x1b[?1006h"));
  ASSERT_TRUE(child.WaitFor("dying"));
  int status = child.Wait();
  // The terminal has to be restored and the process must still die of SIGTERM, so that its parent
  // sees the true cause.
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  // Since(0) is the whole output, so the offset of "dying" fits it and only a mouse-off sent after
  // that text counts.
  EXPECT_NE(child.Since(0).find("\x1b[?1000l", child.output().find("dying")), std::string::npos);
  EXPECT_NE(child.output().rfind(kLeave), std::string::npos);
  EXPECT_TRUE(child.ModesRestored());
}

int InterruptWhileSuspended() {
  if (!ConsoleOpenTerminal(nullptr)) return 100;
  ConsoleSuspend();
  raise(SIGINT);  // a Ctrl-C meant for the child program
  // Written straight to the descriptor, as the console has given up the terminal. Getting here at
  // all proves the first SIGINT was not fatal.
  if (write(1, "survived", 8) != 8) return 3;
  ConsoleResume();
  // After the resume the same signal must be fatal again.
  raise(SIGINT);
  return 2;
}

TEST(ConsoleTerminal, InterruptWhileAChildRunsIsTheChilds) {
  PtyChild child(InterruptWhileSuspended);
  ASSERT_TRUE(child.ok());
  int status = child.Wait();
  EXPECT_NE(child.output().find("survived"), std::string::npos);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGINT);
  EXPECT_TRUE(child.ModesRestored());
}

int SuspendAndExit() {
  if (!ConsoleOpenTerminal(nullptr)) return 100;
  ConsolePuts("before");
  ConsoleFlush();
  ConsoleSuspend();
  termios tio{};
  tcgetattr(0, &tio);
  // Canonical mode has to be back on while suspended, for the program that would then run, and off
  // again after the resume.
  const bool cooked = (tio.c_lflag & ICANON) != 0;
  if (write(1, "child-runs", 10) != 10) return 3;
  ConsoleResume();
  tcgetattr(0, &tio);
  const bool raw = (tio.c_lflag & ICANON) == 0;
  getch();  // the test's go-ahead
  // Ends without ConsoleClose(), so the test's check of the restored modes covers this way out as
  // well.
  ProcessExit(cooked && raw ? 0 : 1);
}

TEST(ConsoleTerminal, SuspendGivesTheTerminalBackAndResumeRedraws) {
  PtyChild child(SuspendAndExit);
  ASSERT_TRUE(child.ok());
  ASSERT_TRUE(child.WaitFor("before"));
  ASSERT_TRUE(child.WaitFor(kLeave));
  ASSERT_TRUE(child.WaitFor("child-runs"));
  ASSERT_TRUE(child.WaitFor(kEnter));
  ASSERT_TRUE(child.WaitFor("\x1b[2J"));
  ASSERT_TRUE(child.WaitFor("before"));  // the whole grid again
  child.Send("k");
  int status = child.Wait();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(child.ModesRestored());
}

int DrawAfterResize() {
  if (!ConsoleOpenTerminal(nullptr)) return 100;
  // Column 70 lies outside the 60-column host, so "wide" can appear only after the resize.
  ConsolePuts("\x1b[3;70Hwide");
  ConsoleFlush();
  getch();
  ConsoleFlush();
  getch();
  ConsoleFlush();  // the resize may have come just now
  ConsoleClose();
  return 0;
}

TEST(ConsoleTerminal, SmallHostIsToldTheSizeNeededAndRedrawnWhenResized) {
  PtyChild child(DrawAfterResize, 60, 10);
  ASSERT_TRUE(child.ok());
  ASSERT_TRUE(child.WaitFor(kEnter));
  ASSERT_TRUE(child.WaitFor("needs a terminal of at least 80x24 (this one"));
  ASSERT_TRUE(child.WaitFor("is 60x10)."));
  EXPECT_EQ(child.output().find("wide"), std::string::npos);
  child.Send("a");
  child.Resize(100, 30);
  const size_t mark = child.Mark();
  child.Send("b");
  ASSERT_TRUE(child.WaitFor("wide"));
  EXPECT_NE(child.Since(mark).find("\x1b[2J"), std::string::npos);
  child.Wait();
}

TEST(ConsoleTerminal, RefusesWhenNotATerminal) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  if (pid == 0) {
    // Only standard input is replaced, by a pipe, so the refusal has to come from the check on
    // that descriptor.
    dup2(fds[0], 0);
    std::string error;
    _exit(!ConsoleOpenTerminal(&error) && error == "standard input is not a terminal" ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  close(fds[0]);
  close(fds[1]);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A key wait that sees the abandon as ESC; 0 when the cause was the expected one.
int WaitForAbandon(Abandon expected, bool hold_hangup_signal = false) {
  if (!ConsoleOpenTerminal(nullptr)) return 100;
  ConsoleSetOrderlyEnd(true);
  if (hold_hangup_signal) signal(SIGHUP, SIG_IGN);  // after the console's own handler
  ConsolePuts("waiting");
  ConsoleFlush();
  // An ESC alone could be a key press, so the loop ends only when a cause for the abandon is
  // recorded as well.
  while (getch() != 27 || WaitAbandon() == Abandon::None) {
  }
  Abandon why = WaitAbandon();
  ConsoleClose();
  // The offset of 10 keeps a wrong cause distinct from success, and the exit code tells which
  // cause it was.
  return why == expected ? 0 : 10 + static_cast<int>(why);
}

TEST(ConsoleTerminal, AHangUpIsAnAbandonForEveryKeyWait) {
  // The session leader's terminal going away also sends SIGHUP; it must not matter which of the
  // two is seen first, so the signal is held off here.
  PtyChild child([] { return WaitForAbandon(Abandon::Hangup, true); });
  ASSERT_TRUE(child.ok());
  ASSERT_TRUE(child.WaitFor("waiting"));
  child.CloseMaster();
  int status = child.Wait();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(ConsoleTerminal, ATerminationSignalAsksForTheOrderlyEnd) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    // The lambda captures nothing, so it converts to the plain function pointer PtyChild takes.
    PtyChild child([] { return WaitForAbandon(Abandon::Signal); });
    ASSERT_TRUE(child.ok());
    ASSERT_TRUE(child.WaitFor("waiting"));
    child.Signal(sig);
    int status = child.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << sig;
    // Exit code 0 means the child returned from its key wait and closed the console itself instead
    // of dying of the signal.
    EXPECT_EQ(WEXITSTATUS(status), 0) << sig;
    EXPECT_NE(child.output().rfind(kLeave), std::string::npos) << sig;
  }
}

int KeepLastWords() {
  if (!ConsoleOpenTerminal(nullptr)) return 100;
  ConsolePuts("not kept\r\n");
  ConsoleKeepLastWords();
  ConsolePuts("\x1b[1;31m\r\nUnable to save\x1b[0m \xc4\xc4");
  ConsolePutc('!');  // one character at a time, as the stream writes
  ConsolePuts("\r\n");
  ConsoleClose();
  return 0;
}

TEST(ConsoleTerminal, LastWordsReachTheNormalScreen) {
  int err[2];
  ASSERT_EQ(pipe(err), 0);
  int saved = dup(2);
  dup2(err[1], 2);  // the child's standard error
  PtyChild child(KeepLastWords);
  dup2(saved, 2);
  close(saved);
  close(err[1]);
  ASSERT_TRUE(child.ok());
  int status = child.Wait();
  ASSERT_TRUE(WIFEXITED(status));
  char buf[256];
  ssize_t n = read(err[0], buf, sizeof buf);
  close(err[0]);
  ASSERT_GT(n, 0);
  EXPECT_EQ(std::string(buf, static_cast<size_t>(n)), "Unable to save \u2500\u2500!\n");
}

// A terminal that stops reading: frame after frame drawn on one row while the host reads none.
int report_fd = -1;

// Frame i: a row of 60 letters, each of them other than in the frame before.
void DrawFrame(int i) {
  ConsolePuts("\x1b[1;1H");
  ConsolePuts(std::string(60, static_cast<char>('A' + i % 26)).c_str());
  ConsoleFlush();
}

int DrawFramesUnread() {
  if (!ConsoleOpenTerminal(nullptr)) return 100;
  for (int i = 0; i < 20000; ++i) DrawFrame(i);
  ConsolePuts("\x1b[1;1Hlast frame!");  // every cell differs from the frames before
  ConsoleFlush();
  if (write(report_fd, "d", 1) != 1) return 101;
  // A wait far longer than any the program makes: only the host's room can wake it to draw.
  while (!kbhit()) WaitInput(60000);
  ConsoleClose();
  return 0;
}

// Drawing goes on without the host: the frames it could not take are replaced by later ones, and
// once it reads again it is shown the last.
TEST(ConsoleTerminal, AHostThatStopsReadingHoldsNothingAndIsShownTheLatestScreen) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  report_fd = fds[1];
  PtyChild child(DrawFramesUnread);
  ASSERT_TRUE(child.ok());
  close(fds[1]);
  pollfd p{fds[0], POLLIN, 0};
  ASSERT_EQ(poll(&p, 1, 20000), 1) << "the drawing waited for the host";
  close(fds[0]);
  ASSERT_TRUE(child.Drain("last frame!"));
  // 20000 frames of 60 letters each would be 1.2 MB; what the pty held plus the last screen is
  // far less.
  EXPECT_LT(child.output().size(), 400000u);
  child.Send("q");
  int status = child.Wait();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

int DrawUntilAbandoned() {
  if (!ConsoleOpenTerminal(nullptr)) return 100;
  ConsoleSetOrderlyEnd(true);
  for (int i = 0; WaitAbandon() == Abandon::None; ++i) {
    DrawFrame(i % 100000);
    if (kbhit()) getch();
  }
  ConsoleKeepLastWords();
  ConsolePuts("last words\r\n");
  ConsoleClose();
  return 0;
}

// However full the host's input is, a termination signal ends the program in order: neither the
// drawing, nor leaving the screen, nor the last words wait for a host that does not read.
TEST(ConsoleTerminal, ATerminationSignalEndsInOrderWhileTheHostDoesNotRead) {
  for (int sig : {SIGTERM, SIGHUP}) {
    PtyChild child(DrawUntilAbandoned);
    ASSERT_TRUE(child.ok());
    ASSERT_TRUE(child.WaitFor(kEnter));
    usleep(300000);  // the host's input fills up
    child.Signal(sig);
    int status = child.WaitUnread();
    ASSERT_NE(status, -1) << "still running with the host not reading, signal " << sig;
    ASSERT_TRUE(WIFEXITED(status)) << sig;
    EXPECT_EQ(WEXITSTATUS(status), 0) << sig;
    EXPECT_TRUE(child.ModesRestored()) << sig;
  }
}

}  // namespace
