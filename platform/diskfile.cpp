// Bounded whole-file reads and saves: a temporary file of its own beside the file, fsync, rename,
// fsync of the directory, then the temporaries earlier runs left are removed; a symbolic link is
// followed to the file it names, and a folder that takes no new file gets the file rewritten in
// place.
#include "platform/diskfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

std::string Reason(int err) {
  return strerror(err);
}

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool WriteAll(int fd, const char* data, size_t len) {
  while (len > 0) {
    ssize_t n = write(fd, data, len);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    len -= static_cast<size_t>(n);
  }
  return true;
}

// The file a chain of symbolic links ends at (path itself when it is none). A relative link is
// read from the link's own folder. The end need not exist yet: a save creates it.
bool FollowLinks(const std::string& path, std::string* target, int* err) {
  std::string at = path;
  for (int hops = 0; hops < 40; hops++) {
    struct stat st;
    if (lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      *target = at;
      return true;
    }
    char buf[PATH_MAX];
    ssize_t n = readlink(at.c_str(), buf, sizeof buf);
    if (n < 0 || static_cast<size_t>(n) >= sizeof buf) {
      *err = n < 0 ? errno : ENAMETOOLONG;
      return false;
    }
    std::string next(buf, static_cast<size_t>(n));
    at = next[0] == '/' ? next : DirectoryOf(at) + "/" + next;
  }
  *err = ELOOP;
  return false;
}

// The folder refuses a new name, but the file itself may still be writable.
bool FolderRefuses(int err) {
  return err == EACCES || err == EPERM || err == EROFS;
}

// Without a writable folder the old bytes are overwritten where they lie: a crash half way
// leaves a mixed file, which is why this is only the second choice.
bool SaveInPlace(const std::string& path, const std::string& data, int* err) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    *err = errno;
    return false;
  }
  bool ok = WriteAll(fd, data.data(), data.size()) &&
            ftruncate(fd, static_cast<off_t>(data.size())) == 0 && fsync(fd) == 0;
  *err = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    *err = errno;
  }
  return ok;
}

// The temporary file of a save is the file's name, ".tmp.", the saving process's id, "." and a
// few random letters: each save makes a new one, exclusively, so that a stale file or a folder
// of that name never blocks a save, and the id tells which ones a run that has ended left.
const char kTempMark[] = ".tmp.";

std::string BaseOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

int CreateTemp(const std::string& path, std::string* temp, int* err) {
  static unsigned serial = 0;
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < 100; attempt++) {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    unsigned long mix = static_cast<unsigned long>(ts.tv_nsec) ^ (++serial * 2654435761UL);
    std::string tail;
    for (int i = 0; i < 6; i++, mix /= 36) tail += kLetters[mix % 36];
    *temp = path + kTempMark + std::to_string(getpid()) + "." + tail;
    int fd = open(temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) {
      *err = errno;
      return fd;
    }
  }
  *err = EEXIST;
  return -1;
}

// A temporary file of this file that no running process is writing: the fixed name earlier
// versions used, or one whose process id has gone. Only plain files: a folder is never ours.
bool LeftBehind(const std::string& dir, const std::string& base, const char* name) {
  const std::string n = name;
  const std::string prefix = base + kTempMark;
  bool ours = n == base + ".tmp";
  if (!ours && n.compare(0, prefix.size(), prefix) == 0) {
    char* end = nullptr;
    const long pid = strtol(n.c_str() + prefix.size(), &end, 10);
    ours = pid > 0 && pid != getpid() && *end == '.' && kill(static_cast<pid_t>(pid), 0) != 0 &&
           errno == ESRCH;
  }
  struct stat st;
  return ours && lstat((dir + "/" + n).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void RemoveLeftBehind(const std::string& path) {
  const std::string dir = DirectoryOf(path), base = BaseOf(path);
  DIR* d = opendir(dir.c_str());
  if (!d) return;
  while (dirent* e = readdir(d))
    if (LeftBehind(dir, base, e->d_name)) unlink((dir + "/" + e->d_name).c_str());
  closedir(d);
}

// A file of some size goes to the disk in two halves: the disk starts on the first half while
// the second is still being copied, so the fsync after waits for less. The fsync alone makes the
// file durable; the early start only moves the work forward.
constexpr size_t kHalvesFrom = 256 * 1024;

bool WriteInHalves(int fd, const std::string& data) {
  if (data.size() < kHalvesFrom) return WriteAll(fd, data.data(), data.size());
  const size_t half = data.size() / 2;
  if (!WriteAll(fd, data.data(), half)) return false;
  // Where the file system cannot start early, the fsync does it all.
  sync_file_range(fd, 0, static_cast<off_t>(half), SYNC_FILE_RANGE_WRITE);
  return WriteAll(fd, data.data() + half, data.size() - half);
}

// The file a rename replaces is held open across it and closed on a thread of its own: the file
// system gives back the old copy's blocks there (a quarter of a millisecond for 1.5 MB here),
// not while the helper waits for its save. Only a plain file of one name is worth it.
bool OneNamedPlainFile(const struct stat& st) {
  return S_ISREG(st.st_mode) && st.st_nlink == 1;
}

// old: what the save found under the name (null: nothing). Nothing but a plain file is opened:
// opening a device or a pipe can do things of its own.
int HoldReplaced(const std::string& path, const struct stat* old) {
  if (!old || !OneNamedPlainFile(*old)) return -1;
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  struct stat st;
  if (fd >= 0 && (fstat(fd, &st) != 0 || !OneNamedPlainFile(st))) {
    close(fd);
    fd = -1;
  }
  return fd;
}

void* CloseHeld(void* fd) {
  close(static_cast<int>(reinterpret_cast<intptr_t>(fd)));
  return nullptr;
}

void ReleaseHeld(int fd) {
  if (fd < 0) return;
  // Signals stay the main thread's: the closing thread blocks them all.
  sigset_t all, was;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &was);
  pthread_attr_t attr;
  pthread_t thread;
  bool started = false;
  if (pthread_attr_init(&attr) == 0) {
    started = pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED) == 0 &&
              pthread_create(&thread, &attr, CloseHeld, reinterpret_cast<void*>(intptr_t{fd})) == 0;
    pthread_attr_destroy(&attr);
  }
  pthread_sigmask(SIG_SETMASK, &was, nullptr);
  if (!started) close(fd);
}

enum class TempSave { Saved, Failed, NoFolder };

TempSave SaveBeside(const std::string& path, const std::string& data, int* err) {
  std::string temp;
  int fd = CreateTemp(path, &temp, err);
  if (fd < 0) return FolderRefuses(*err) ? TempSave::NoFolder : TempSave::Failed;
  // The new file keeps the old one's permissions.
  struct stat old;
  const bool replaces = stat(path.c_str(), &old) == 0;
  if (replaces) fchmod(fd, old.st_mode & 07777);
  bool ok = WriteInHalves(fd, data) && fsync(fd) == 0;
  *err = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    *err = errno;
  }
  const int replaced = ok ? HoldReplaced(path, replaces ? &old : nullptr) : -1;
  if (ok && rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    *err = errno;
    // A folder that let the file be made can still refuse the rename (a sticky folder whose
    // file is another user's).
    if (replaced >= 0) close(replaced);
    if (FolderRefuses(*err)) {
      unlink(temp.c_str());
      return TempSave::NoFolder;
    }
  }
  if (!ok) {
    unlink(temp.c_str());
    return TempSave::Failed;
  }
  int dir = open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  ReleaseHeld(replaced);
  return TempSave::Saved;
}

}  // namespace

FileReadResult FileReadAll(const std::string& path, size_t max_bytes, std::string* out,
                           std::string* error) {
  out->clear();
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return FileReadResult::Missing;
    *error = Reason(errno);
    return FileReadResult::Failed;
  }
  // The string is sized once for the file as it is now; one still growing is read to its end.
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    out->reserve(std::min(static_cast<size_t>(st.st_size), max_bytes) + 1);
  }
  char buf[65536];
  while (out->size() < max_bytes) {
    size_t want = std::min(sizeof buf, max_bytes - out->size());
    ssize_t n = read(fd, buf, want);
    if (n < 0) {
      if (errno == EINTR) continue;
      *error = Reason(errno);
      close(fd);
      return FileReadResult::Failed;
    }
    if (n == 0) break;
    out->append(buf, static_cast<size_t>(n));
  }
  close(fd);
  return FileReadResult::Ok;
}

bool FileSaveAtomic(const std::string& path, const std::string& data, std::string* error) {
  std::string target;
  int err = 0;
  bool ok = FollowLinks(path, &target, &err);
  if (ok) {
    TempSave beside = SaveBeside(target, data, &err);
    ok = beside == TempSave::Saved ||
         (beside == TempSave::NoFolder && SaveInPlace(target, data, &err));
    if (beside == TempSave::Saved) RemoveLeftBehind(target);
  }
  if (!ok) *error = Reason(err);
  return ok;
}

bool FileExists(const std::string& path) {
  return access(path.c_str(), F_OK) == 0;
}
