// The practice game as a child process, its standard input and output one end of a socket pair.
// What the game writes to its standard error (a save that failed) goes to a pipe whose end here
// is drained at every read and once more after the game has ended; the text is kept, bounded,
// for the helper's last messages. The game's end of the pipe never blocks it.
//
// A pipe with close-on-exec tells the parent whether the exec worked: it closes unread on
// success and carries errno on failure. The line is raw bytes with an idle line status; the
// child's end of the socket closing (it ended) is the hang-up. Closing the line ends the child.
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/clock.h"
#include "platform/line.h"
#include "platform/line_fd.h"

namespace {

constexpr size_t kChunk = 1024;
constexpr int kReapTries = 100;  // of 10 ms each before SIGKILL
constexpr size_t kSaidMax = 4096;

// Takes what the game has written to its standard error so far.
void DrainSaid(int fd) {
  std::string& said = LinePracticeSaid();
  char buf[512];
  ssize_t r;
  while (fd >= 0 && ((r = read(fd, buf, sizeof buf)) > 0 || (r < 0 && errno == EINTR))) {
    if (r > 0) said.append(buf, static_cast<size_t>(r));
  }
  if (said.size() > kSaidMax) said.erase(0, said.size() - kSaidMax);
}

class PracticeLine : public Line {
 public:
  PracticeLine(int fd, int err_fd, pid_t pid, std::string path)
      : fd_(fd), err_fd_(err_fd), pid_(pid), path_(std::move(path)) {}
  ~PracticeLine() override { Close(false); }

  int Fd() const override { return fd_; }
  size_t Read(LineByte* out, size_t max) override;
  int Send(uint8_t c, int timeout_ms) override;
  bool Gone() const override { return gone_; }
  void Close(bool full) override;
  std::string Describe() const override { return path_; }

 private:
  int fd_;
  int err_fd_;
  pid_t pid_;
  std::string path_;
  bool gone_ = false;
};

size_t PracticeLine::Read(LineByte* out, size_t max) {
  DrainSaid(err_fd_);
  size_t n = 0;
  while (fd_ >= 0 && !gone_ && n < max) {
    uint8_t buf[kChunk];
    size_t want = std::min(kChunk, max - n);
    ssize_t r = recv(fd_, buf, want, 0);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    if (r <= 0) {
      gone_ = true;
      break;
    }
    for (ssize_t i = 0; i < r; i++) out[n++] = LineByte{buf[i], kLsrIdle};
    if (static_cast<size_t>(r) < want) break;
  }
  return n;
}

int PracticeLine::Send(uint8_t c, int timeout_ms) {
  if (fd_ < 0 || gone_) return -1;
  bool broken = false;
  size_t sent = LineFdWrite(fd_, &c, 1, ClockMs() + timeout_ms, true, &broken);
  if (broken) gone_ = true;
  return sent == 1 ? 0 : -1;
}

void PracticeLine::Close(bool) {
  if (fd_ < 0) return;
  close(fd_);
  fd_ = -1;
  kill(pid_, SIGTERM);
  bool reaped = false;
  for (int i = 0; i < kReapTries && !reaped; i++) {
    pid_t r = waitpid(pid_, nullptr, WNOHANG);
    reaped = r == pid_ || (r < 0 && errno != EINTR);
    if (!reaped) usleep(10000);
  }
  if (!reaped) {
    kill(pid_, SIGKILL);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  DrainSaid(err_fd_);  // what the game said while it saved at its end
  close(err_fd_);
  err_fd_ = -1;
}

// In the child after fork: only async-signal-safe calls.
[[noreturn]] void RunChild(int fd, int err_fd, int report, const char* path, char* const* argv) {
  // The game's diagnostics would scribble over the helper's screen: they go to the pipe.
  if (err_fd >= 0) {
    dup2(err_fd, 2);
  } else {
    int null_fd = open("/dev/null", O_WRONLY);
    if (null_fd >= 0) dup2(null_fd, 2);
  }
  if (dup2(fd, 0) < 0 || dup2(fd, 1) < 0) {
    int e = errno;
    (void)!write(report, &e, sizeof e);
    _exit(127);
  }
  // Everything else the child inherited closes at exec; the report pipe stays open until then.
  if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
    for (int i = 3; i < 1024; i++)
      if (i != report) close(i);
  }
  execv(path, argv);
  int e = errno;
  (void)!write(report, &e, sizeof e);
  _exit(127);
}

}  // namespace

std::string& LinePracticeSaid() {
  static std::string said;
  return said;
}

std::vector<std::string>& LinePracticeExtraArgs() {
  static std::vector<std::string> extra;
  return extra;
}

std::unique_ptr<Line> LineOpenPractice(const std::string& game_path,
                                       const std::vector<std::string>& game_args,
                                       std::string* error) {
  std::vector<std::string> args{game_path};
  args.insert(args.end(), game_args.begin(), game_args.end());
  args.insert(args.end(), LinePracticeExtraArgs().begin(), LinePracticeExtraArgs().end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int sv[2];
  int report[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) {
    *error = std::string("cannot start the practice game: ") + std::strerror(errno);
    return nullptr;
  }
  if (pipe2(report, O_CLOEXEC) != 0) {
    *error = std::string("cannot start the practice game: ") + std::strerror(errno);
    close(sv[0]);
    close(sv[1]);
    return nullptr;
  }
  // The game's standard error: a full pipe drops its words rather than stop the game.
  int err[2] = {-1, -1};
  if (pipe2(err, O_CLOEXEC | O_NONBLOCK) != 0) err[0] = err[1] = -1;
  pid_t pid = fork();
  if (pid == 0) RunChild(sv[1], err[1], report[1], game_path.c_str(), argv.data());
  int fork_errno = errno;
  close(sv[1]);
  close(report[1]);
  if (err[1] >= 0) close(err[1]);
  int child_errno = 0;
  if (pid > 0) {
    ssize_t r;
    do r = read(report[0], &child_errno, sizeof child_errno);
    while (r < 0 && errno == EINTR);
    if (r != sizeof child_errno) child_errno = 0;
  }
  close(report[0]);
  if (pid < 0 || child_errno != 0) {
    *error = "cannot start " + game_path + ": " + std::strerror(pid < 0 ? fork_errno : child_errno);
    close(sv[0]);
    if (err[0] >= 0) close(err[0]);
    if (pid > 0) waitpid(pid, nullptr, 0);
    return nullptr;
  }
  LineFdSetNonblock(sv[0]);
  return std::make_unique<PracticeLine>(sv[0], err[0], pid, game_path);
}
