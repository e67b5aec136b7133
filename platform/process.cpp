// Replacing the program, running the shell, ending. Test mode records instead.
#include "platform/process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/console.h"

namespace {
bool test_mode = false;
void (*exit_hook)(int) = nullptr;
std::vector<ProcessCall> calls;
}  // namespace

void ProcessUseTest(bool on) { test_mode = on; }
const std::vector<ProcessCall>& ProcessCalls() { return calls; }
void ProcessClearCalls() { calls.clear(); }

void ProcessReplace(const std::string& path, const std::vector<std::string>& args) {
  if (test_mode) {
    calls.push_back({"replace", path, args});
    errno = ENOEXEC;
    return;
  }
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ConsoleSuspend();
  execv(path.c_str(), argv.data());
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
    execl(shell, shell, static_cast<char*>(nullptr));
    _exit(127);
  }
  if (pid > 0) {
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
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
  if (n <= 0) return "";
  buf[n] = 0;
  return buf;
}
