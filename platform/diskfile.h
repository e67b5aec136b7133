// Whole-file reads and saves that never leave a half-written file behind where the folder allows.
//
// A save writes a temporary file of its own (the name, ".tmp.", the process id and random
// letters, created exclusively) in the same directory, flushes it to the disk and renames it
// over the old one, so that a crash or a kill at any moment leaves either the old file or the
// new one, whole; a file or folder under a temporary's name never blocks it, and the temporaries
// of runs that have ended are removed after a save. A symbolic link (or a chain of them) is
// followed and the file at its end replaced, so the link stays a link. Where the folder takes no
// new file (no write permission, a read-only mount) but the file itself is writable, the file is
// rewritten in place and synced instead: the save works, without the guarantee.
#pragma once
#include <cstddef>
#include <string>

enum class FileReadResult { Ok, Missing, Failed };

// Reads at most max_bytes of path into out (a longer file is cut there). Missing when the file
// does not exist; Failed (with the system's reason in error) when it exists but cannot be read,
// a directory included.
FileReadResult FileReadAll(const std::string& path, size_t max_bytes, std::string* out,
                           std::string* error);

// Replaces path by data. On failure error holds the system's reason; the old file is left as it
// was and no temporary file remains, except that a failed rewrite in place can leave it mixed.
bool FileSaveAtomic(const std::string& path, const std::string& data, std::string* error);

bool FileExists(const std::string& path);
