// Running part of a test as a user who cannot write into a folder it does not own. Tests run as
// root too, and root writes into any folder whatever its permission bits say; the child drops
// to "nobody" first, so the kernel refuses what it would refuse a player.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

constexpr uid_t kNobody = 65534;

// Gives a file or folder to the user the child runs as (nothing to do when not root).
inline bool GiveToUnprivileged(const std::string& path) {
  return geteuid() != 0 || chown(path.c_str(), kNobody, kNobody) == 0;
}

// Runs body in a child process without root's rights and returns its result (0 to 124), or -1
// when the child could not drop them or did not end normally.
inline int RunUnprivileged(const std::function<int()>& body) {
  pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
      _exit(125);
    }
    _exit(body());
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  int code = WEXITSTATUS(status);
  return code == 125 ? -1 : code;
}
