// Saves through symbolic links and into folders that take no new file, against the disk.
#include "platform/diskfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/scratch_dir.h"
#include "support/unprivileged.h"

namespace {

namespace fs = std::filesystem;

// Reads at most 1 MiB. A failed read is only recorded by EXPECT, so the caller carries on with
// whatever is in the returned string.
std::string Read(const std::string& path) {
  std::string out, error;
  EXPECT_EQ(FileReadAll(path, 1 << 20, &out, &error), FileReadResult::Ok) << path << error;
  return out;
}

// ASSERT here leaves only this helper; the calling test goes on after a failed save. Test files
// are also set up through FileSaveAtomic, the function under test.
void Write(const std::string& path, const std::string& bytes) {
  std::string error;
  ASSERT_TRUE(FileSaveAtomic(path, bytes, &error)) << path << ": " << error;
}

// Every name under the current folder, links not followed.
std::set<std::string> Names() {
  // Iterating from "." yields names such as "./store/X.ZVH", so a lookup in this set needs the
  // "./" prefix.
  std::set<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(".")) names.insert(e.path().string());
  return names;
}

// Uses lstat because stat would follow the link and describe its target. A missing name gives
// false.
bool IsLink(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

TEST(DiskFile, ASymbolicLinkIsFollowedAndStaysALink) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // link, what it names
    std::string target;
    bool target_exists;
  } cases[] = {
      {"relative, into a folder", {{"X.ZVH", "store/X.ZVH"}}, "store/X.ZVH", true},
      {"relative from the link's own folder", {{"store/L", "../other/X.ZVH"}}, "other/X.ZVH", true},
      {"a chain", {{"A", "B"}, {"B", "store/C"}, {"store/C", "X.ZVH"}}, "store/X.ZVH", true},
      {"absolute", {{"X.ZVH", "@/store/X.ZVH"}}, "store/X.ZVH", true},
      {"to a file not there yet", {{"X.ZVH", "store/NEW.ZVH"}}, "store/NEW.ZVH", false},
  };
  for (const Case& k : cases) {
    // Two cases create a link called X.ZVH, and symlink fails on a name that exists, so each case
    // needs its own folder.
    ScratchDir dir;
    ASSERT_TRUE(dir.Ok());
    const std::string cwd = fs::current_path().string();
    fs::create_directory("store");
    fs::create_directory("other");
    if (k.target_exists) Write(k.target, "old bytes, longer than the new ones");
    for (const auto& [link, names] : k.links) {
      // A leading '@' stands for the current folder, which is known only at run time:
      // "@/store/X.ZVH" becomes cwd + "/store/X.ZVH".
      const std::string to = names[0] == '@' ? cwd + names.substr(1) : names;
      // symlink stores the text without checking it, so A can name B before B exists, and a link
      // may name a file not there yet.
      ASSERT_EQ(symlink(to.c_str(), link.c_str()), 0) << k.name;
    }
    const std::set<std::string> before = Names();
    const std::string first = k.links.front().first;
    Write(first, "new");
    for (const auto& l : k.links) EXPECT_TRUE(IsLink(l.first)) << k.name << ": " << l.first;
    EXPECT_EQ(Read(k.target), "new") << k.name;
    std::set<std::string> after = Names();
    // The new target is the only name a save may add; a leftover temporary file would still make
    // the sets differ.
    if (!k.target_exists) after.erase("./" + k.target);
    EXPECT_EQ(after, before) << k.name;
  }
}

TEST(DiskFile, ALinkThatNamesItselfIsRefused) {
  ScratchDir dir;
  ASSERT_TRUE(dir.Ok());
  ASSERT_EQ(symlink("LOOP", "LOOP"), 0);
  std::string error;
  EXPECT_FALSE(FileSaveAtomic("LOOP", "x", &error));
  EXPECT_EQ(error, strerror(ELOOP));
  EXPECT_TRUE(IsLink("LOOP"));
}

// The folder belongs to root and takes no new file; the file belongs to the saving user, who
// may or may not write it.
TEST(DiskFile, AFolderThatTakesNoNewFileGetsTheFileRewrittenInPlace) {
  struct Case {
    mode_t file_mode;
    bool saved;
  } cases[] = {{0640, true}, {0440, false}};
  for (const Case& k : cases) {
    ScratchDir dir;
    ASSERT_TRUE(dir.Ok());
    ASSERT_EQ(chmod(".", 0755), 0);  // the child must reach it
    fs::create_directory("ro");
    const std::string file = "ro/ZVHELP.CFG";
    Write(file, "old bytes, longer than the new ones");
    ASSERT_EQ(chmod(file.c_str(), k.file_mode), 0);
    ASSERT_TRUE(GiveToUnprivileged(file));
    ASSERT_EQ(chmod("ro", 0555), 0);
    struct stat before;
    ASSERT_EQ(stat(file.c_str(), &before), 0);

    int pipefd[2];
    ASSERT_EQ(pipe(pipefd), 0);
    int result = RunUnprivileged([&] {
      std::string error;
      bool ok = FileSaveAtomic(file, "new", &error);
      if (write(pipefd[1], error.data(), error.size()) < 0) return 2;
      return ok ? 0 : 1;
    });
    close(pipefd[1]);
    char reason[256] = {};
    ssize_t n = read(pipefd[0], reason, sizeof reason - 1);
    close(pipefd[0]);

    ASSERT_EQ(chmod("ro", 0755), 0);
    ASSERT_GE(result, 0) << "could not run as an unprivileged user";
    EXPECT_EQ(result, k.saved ? 0 : 1) << k.file_mode << ": " << reason;
    EXPECT_EQ(std::string(reason, n > 0 ? n : 0), k.saved ? "" : strerror(EACCES));
    EXPECT_EQ(Read(file), k.saved ? "new" : "old bytes, longer than the new ones");
    struct stat after;
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    for (const auto& e : fs::directory_iterator("ro"))
      EXPECT_EQ(e.path().filename().string(), "ZVHELP.CFG") << "a temporary file stayed";
  }
}

// A sticky folder takes a new file from anyone but lets only a file's owner replace it: the
// rename is refused, and the file is written in place with nothing of the save left open or
// left behind.
TEST(DiskFile, AFileInASharedFolderThatRefusesTheRenameIsRewrittenInPlace) {
  if (geteuid() != 0) GTEST_SKIP() << "needs a file of another user";
  ScratchDir dir;
  ASSERT_TRUE(dir.Ok());
  ASSERT_EQ(chmod(".", 0755), 0);
  fs::create_directory("shared");
  ASSERT_EQ(chmod("shared", 01777), 0);
  const std::string file = "shared/X.ZVH";
  Write(file, "root's old bytes");
  ASSERT_EQ(chmod(file.c_str(), 0666), 0);
  const fs::path absolute = fs::absolute(file);
  struct stat before;
  ASSERT_EQ(stat(file.c_str(), &before), 0);
  int result = RunUnprivileged([&] {
    std::string error;
    if (!FileSaveAtomic(file, "new", &error)) return 1;
    for (const auto& e : fs::directory_iterator("/proc/self/fd")) {
      std::error_code ec;
      if (fs::read_symlink(e.path(), ec) == absolute) return 2;  // still held
    }
    return 0;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Read(file), "new");
  struct stat after;
  ASSERT_EQ(stat(file.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  for (const auto& e : fs::directory_iterator("shared"))
    EXPECT_EQ(e.path().filename().string(), "X.ZVH") << "a temporary file stayed";
}

// The id of a process that has ended (and been reaped).
pid_t EndedPid() {
  pid_t child = fork();
  if (child == 0) _exit(0);
  int status;
  waitpid(child, &status, 0);
  return child;
}

// Names in the current folder that start with prefix.
std::set<std::string> Starting(const std::string& prefix) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator("."))
    if (e.path().filename().string().rfind(prefix, 0) == 0)
      names.insert(e.path().filename().string());
  return names;
}

// Whatever lies under a temporary's name, a save works; the temporaries of runs that have ended
// go with it, those of a running process and anything that is not a plain file stay.
TEST(DiskFile, NothingUnderATemporarysNameBlocksASave) {
  const std::string ended = std::to_string(EndedPid());
  const std::string running = std::to_string(getppid());
  struct Case {
    std::string name;
    bool folder;
    bool stays;
  } cases[] = {
      {"X.ZVH.tmp", true, true},  // the fixed name of earlier versions, as a folder
      {"X.ZVH.tmp", false, false},
      {"X.ZVH.tmp." + ended + ".a1b2c3", false, false},
      {"X.ZVH.tmp." + ended + ".a1b2c3", true, true},
      {"X.ZVH.tmp." + running + ".a1b2c3", false, true},
      {"X.ZVH.tmp.notes", false, true},  // not a name a save makes
      {"Y.ZVH.tmp", false, true},        // another file's
  };
  for (const Case& k : cases) {
    ScratchDir dir;
    ASSERT_TRUE(dir.Ok());
    Write("X.ZVH", "old");
    if (k.folder)
      ASSERT_TRUE(fs::create_directory(k.name));
    else
      Write(k.name, "left");
    std::string error;
    EXPECT_TRUE(FileSaveAtomic("X.ZVH", "new", &error)) << k.name << ": " << error;
    EXPECT_EQ(Read("X.ZVH"), "new") << k.name;
    EXPECT_EQ(fs::exists(k.name), k.stays) << k.name;
    std::set<std::string> left = Starting(k.name.substr(0, 1) == "Y" ? "X.ZVH." : "X.ZVH.tmp");
    left.erase(k.name);
    EXPECT_EQ(left, std::set<std::string>{}) << k.name;  // nor a temporary of this save
  }
}

// Descriptors of this process open on files that have been removed.
int OpenOnRemovedFiles() {
  int n = 0;
  for (const auto& e : fs::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    const std::string target = fs::read_symlink(e.path(), ec).string();
    n += !ec && target.size() > 10 && target.compare(target.size() - 10, 10, " (deleted)") == 0;
  }
  return n;
}

// A file large enough to go in two halves, saved again and again over itself: each save is
// whole, and the copies it replaced are let go (none stays open, eating the disk).
TEST(DiskFile, LargeSavesAreWholeAndLetTheReplacedCopiesGo) {
  ScratchDir dir;
  ASSERT_TRUE(dir.Ok());
  const int open_before = OpenOnRemovedFiles();
  for (int round = 0; round < 4; round++) {
    std::string bytes(600 * 1024 + 13 * round, '\0');
    for (size_t i = 0; i < bytes.size(); i++)
      bytes[i] = static_cast<char>(i * 7 + i / 4099 + round);
    Write("BIG.ZVH", bytes);
    EXPECT_EQ(Read("BIG.ZVH"), bytes) << round;
  }
  // The replaced copies are closed on a thread of their own; give it a moment.
  for (int wait = 0; wait < 200 && OpenOnRemovedFiles() > open_before; wait++) usleep(10 * 1000);
  EXPECT_EQ(OpenOnRemovedFiles(), open_before);
}

}  // namespace
