// Replacing the program, running the shell, ending. Test mode records instead.
//
// While the shell runs, the helper still notices what ends it everywhere else (a termination
// signal, the hang-up of its terminal, the game's line going away): the shell and the job that
// has the terminal get the hang-up a closing terminal would give them, and once the shell has
// gone (or had its moment) the helper takes the terminal back and returns, so that its caller
// unwinds to the orderly end.
#include "platform/process.h"

#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>

#include "platform/console.h"
#include "platform/waitinput.h"

namespace {
constexpr int kPollMs = 100;         // a wait without the child's descriptor looks this often
constexpr int kHangUpGraceMs = 500;  // how long a hung-up shell has to end

bool test_mode = false;
void (*exit_hook)(int) = nullptr;
std::vector<ProcessCall> calls;

// A descriptor that becomes readable when the child ends, or -1 (an older kernel): then the wait
// looks every kPollMs.
int ChildFd(pid_t pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
  (void)pid;
  return -1;
#endif
}

// True once the child has ended (and been reaped).
bool Ended(pid_t pid, int* status) {
  for (;;) {
    pid_t r = waitpid(pid, status, WNOHANG);
    if (r == pid) return true;
    if (r == 0) return false;
    if (errno != EINTR) return true;  // not ours to wait for any more
  }
}

void Signal(pid_t group_or_pid, bool group) {
  const pid_t to = group ? -group_or_pid : group_or_pid;
  kill(to, SIGHUP);
  kill(to, SIGCONT);  // a stopped job would not see the hang-up
}

// SIGHUP and SIGCONT, as a closing terminal sends them, to the shell's process group and to the
// job that has the terminal, never to the helper's own group (a shell without job control is in
// it, and is signalled alone).
void HangUp(pid_t shell) {
  const pid_t own = getpgrp();
  const pid_t shell_group = getpgid(shell);
  const pid_t foreground = tcgetpgrp(STDIN_FILENO);
  if (shell_group > 0 && shell_group != own)
    Signal(shell_group, true);
  else
    Signal(shell, false);
  if (foreground > 0 && foreground != own && foreground != shell_group) Signal(foreground, true);
}

// A shell with job control gives the terminal to its own jobs; one that was hung up or killed
// does not give it back. Taking it from the background would stop the helper, so SIGTTOU is
// held off meanwhile.
void TakeTerminalBack() {
  const pid_t own = getpgrp();
  const pid_t foreground = tcgetpgrp(STDIN_FILENO);
  if (foreground < 0 || foreground == own) return;
  sigset_t block, old;
  sigemptyset(&block);
  sigaddset(&block, SIGTTOU);
  sigprocmask(SIG_BLOCK, &block, &old);
  tcsetpgrp(STDIN_FILENO, own);
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

// Waits for the shell to end; an abandon hangs it up and gives it kHangUpGraceMs. Returns its
// wait status, -1 when it has not ended.
int WaitShell(pid_t pid) {
  const int fd = ChildFd(pid);
  int status = -1;
  bool ended = Ended(pid, &status);
  while (!ended && WaitAbandon() == Abandon::None) {
    WaitInputAway(fd, kPollMs);
    ended = Ended(pid, &status);
  }
  if (!ended) {
    HangUp(pid);
    for (int waited = 0; !(ended = Ended(pid, &status)) && waited < kHangUpGraceMs;
         waited += kPollMs / 4)
      WaitInputAway(fd, kPollMs / 4);
  }
  if (fd >= 0) close(fd);
  return ended ? status : -1;
}
}  // namespace

void ProcessUseTest(bool on) { test_mode = on; }
const std::vector<ProcessCall>& ProcessCalls() { return calls; }
void ProcessClearCalls() { calls.clear(); }

void ProcessReplace(const std::string& path, const std::vector<std::string>& args) {
  if (test_mode) {
    calls.push_back({"replace", path, args});
    // Returning means failure to the caller, so a recorded replace reports an error as a failed
    // execv would.
    errno = ENOEXEC;
    return;
  }
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ConsoleSuspend();
  execv(path.c_str(), argv.data());
  // ConsoleResume may overwrite errno, which the caller reads for the reason.
  int saved = errno;
  ConsoleResume();
  errno = saved;
}

std::string ProcessShellPath() {
  const char* shell = getenv("SHELL");
  return shell && *shell ? shell : "/bin/sh";
}

int ProcessShell() {
  const std::string path = ProcessShellPath();
  const char* shell = path.c_str();
  if (test_mode) {
    calls.push_back({"shell", shell, {}});
    return 0;
  }
  ConsoleSuspend();
  pid_t pid = fork();
  int status = -1;
  if (pid == 0) {
    // What the helper ignores for itself is the shell's own business.
    signal(SIGPIPE, SIG_DFL);
    signal(SIGXFSZ, SIG_DFL);
    execl(shell, shell, static_cast<char*>(nullptr));
    _exit(127);
  }
  if (pid > 0) status = WaitShell(pid);
  TakeTerminalBack();
  ConsoleResume();
  return status;
}

void ProcessSetExitHook(void (*hook)(int)) { exit_hook = hook; }

void ProcessExit(int code) {
  if (exit_hook) exit_hook(code);
  ConsoleClose();
  exit(code);
}

std::string ProcessSelfPath() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  // readlink adds no terminator, hence the byte kept free above.
  if (n <= 0) return "";
  buf[n] = 0;
  return buf;
}
