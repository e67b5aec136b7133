// The files of the scripts: the folder scripts/ beside the configuration, the NAME.lua files in
// it, and each script's log NAME.log, the only file a script can write. NAME is checked before
// it names any file, so a script's name can never lead out of the folder; the log is opened
// without following a symbolic link, and grows to kMaxLog bytes at most.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "script/logfile.h"
#include "script/script.h"

const char ScriptFolder[] = "scripts";

bool ScriptNameValid(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::string ScriptNameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  if (file.size() < 4 || file.compare(file.size() - 4, 4, ".lua") != 0) return "";
  file.resize(file.size() - 4);
  return ScriptNameValid(file) ? file : "";
}

std::vector<std::string> ScriptList() {
  std::vector<std::string> names;
  DIR* d = opendir(ScriptFolder);
  if (!d) return names;
  while (dirent* e = readdir(d)) {
    const std::string name = ScriptNameOf(e->d_name);
    if (name.empty()) continue;
    struct stat st;
    if (stat((std::string(ScriptFolder) + "/" + e->d_name).c_str(), &st) == 0 &&
        S_ISREG(st.st_mode))
      names.push_back(name);
  }
  closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

bool ScriptLogAppend(const std::string& name, const char* text, size_t len, std::string* error) {
  if (!ScriptNameValid(name)) {
    *error = "the script's name cannot name a log";
    return false;
  }
  mkdir(ScriptFolder, 0755);  // for a script run from elsewhere with --script
  const std::string path = std::string(ScriptFolder) + "/" + name + ".log";
  const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    *error = path + ": " + strerror(errno);
    return false;
  }
  struct stat st;
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (!ok) {
    *error = path + ": not a plain file";
  } else if (static_cast<unsigned long long>(st.st_size) + len + 1 > kMaxLog) {
    ok = false;
    *error = path + ": the log is full (16 MB)";
  }
  std::string line(text, len);
  line += '\n';
  for (size_t done = 0; ok && done < line.size();) {
    const ssize_t n = write(fd, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      *error = path + ": " + strerror(errno);
    } else {
      done += static_cast<size_t>(n);
    }
  }
  close(fd);
  return ok;
}
