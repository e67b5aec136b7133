// A fresh current directory for the files a test writes (data files, captures), removed with
// everything in it when the test ends.
#pragma once

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>

class ScratchDir {
 public:
  ScratchDir() {
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd)) old_ = cwd;
    char tmpl[] = "/tmp/zvh_scratch_XXXXXX";
    if (mkdtemp(tmpl) && chdir(tmpl) == 0) dir_ = tmpl;
  }
  ~ScratchDir() {
    if (!old_.empty() && chdir(old_.c_str()) != 0) perror("chdir");
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  bool Ok() const { return !dir_.empty(); }
  static bool Has(const char* file) { return std::filesystem::exists(file); }

 private:
  std::string old_, dir_;
};
