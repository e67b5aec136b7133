// Bounded whole-file reads and saves: a temporary file beside the file, fsync, rename, fsync of
// the directory; a symbolic link is followed to the file it names, and a folder that takes no
// new file gets the file rewritten in place.
#include "platform/diskfile.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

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

enum class TempSave { Saved, Failed, NoFolder };

TempSave SaveBeside(const std::string& path, const std::string& data, int* err) {
  // One fixed name: a save killed half way leaves a temporary file that the next save reuses.
  const std::string temp = path + ".tmp";
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    *err = errno;
    return FolderRefuses(*err) ? TempSave::NoFolder : TempSave::Failed;
  }
  // The new file keeps the old one's permissions.
  struct stat old;
  if (stat(path.c_str(), &old) == 0) fchmod(fd, old.st_mode & 07777);
  bool ok = WriteAll(fd, data.data(), data.size()) && fsync(fd) == 0;
  *err = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    *err = errno;
  }
  if (ok && rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    *err = errno;
    // A temporary file left by someone else can be writable in a folder that is not.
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
  }
  if (!ok) *error = Reason(err);
  return ok;
}

bool FileExists(const std::string& path) {
  return access(path.c_str(), F_OK) == 0;
}
