// Opening files without blocking on a FIFO, and putting new contents in place of a file
// without putting the old one at risk or taking it from its owner. Nothing here draws: the
// caller says what went wrong (replace_file in data_files.h does it in the active window;
// a program without a screen can print the reason).
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace workspace {

// Opens name for reading only when it is a regular file; the open itself never blocks (a
// FIFO with no writer would hold it up for ever). Returns null with the reason in *reason
// ("No such file or directory", "it is not a regular file", "it is a folder") otherwise.
std::FILE* open_regular_file(const std::string& name, std::string* reason);

// Whether name names no file at all: empty, or its last part is empty, "." or ".."
// ("", "dir/", ".").
bool names_no_file(const std::string& name);

// Opens name for writing, appending (append) or emptied, creating it when it does not
// exist; the open never blocks. Refused, with the reason in *reason: no file name, a FIFO,
// a folder, a socket, a block device, and an existing file the user may not write
// (writable_reason). A character device (/dev/null, a terminal) is taken. Nothing is
// emptied before every check has passed. Null on failure.
std::FILE* open_output_file(const std::string& name, bool append, std::string* reason);

// Why the existing file path may not be written by this user, as an open for writing
// would refuse it, or nothing. The superuser passes every permission check, so for them
// a file counts as writable when its owner may write it: a read-only file (0444) is
// refused for every user. A read-only file system is refused for everyone.
std::optional<std::string> writable_reason(const std::string& path);

// Writes the new contents into out; returns nothing, or what went wrong.
using FileFill = std::function<std::optional<std::string>(std::FILE* out)>;

struct ReplaceFailure {
  // True when the temporary file could not even be made (nothing was written).
  bool cannot_create = false;
  // What went wrong, as a phrase: "No space left on device", "it is not a regular file".
  std::string reason;
};

// Replaces the file name with what fill writes:
// 1. name must be a regular file or not exist yet. A symbolic link is followed to its
//    target, which is what gets replaced (the link stays); no file name, a broken link, a
//    folder, a device, a FIFO or a socket is refused before anything is written, and so
//    are a file the user may not write (writable_reason) and a file the program holds
//    open for writing (clash_with_held in same_file.h).
// 2. fill writes into a temporary file beside the target; every write, the flush to disk
//    (unless durability is kProcessOnly) and the close are checked.
// 3. The temporary file gets an existing file's owner, group and permissions (a new file
//    gets the usual ones under the umask). When the owner or group cannot be given back
//    (a user replacing another user's file), the file is not replaced: it would be taken
//    from its owner.
// 4. The temporary file is renamed over the target, and the folder is synced so that the
//    rename itself is on disk (unless durability is kProcessOnly).
// On any failure the temporary file is removed and the old file is left as it was.
// Returns nothing when the target holds the new contents.
// kProcessOnly leaves out the flush to disk (and puts the new file in place by an atomic
// exchange of names where the file system has one, which does not make it flush either):
// a reader, or a process killed at any moment, still finds either the whole old file or
// the whole new one, and a file rewritten after every result (the report page) does not
// wait for the disk each time. Only a crash of the whole machine could lose the latest.
enum class Durability { kToDisk, kProcessOnly };
std::optional<ReplaceFailure> replace_file_contents(const std::string& name,
                                                    const FileFill& fill,
                                                    Durability durability = Durability::kToDisk);

// The phrase for a failed write with errno err ("a write failed" when err is 0).
std::string write_error_text(int err);

// Tests: the call that puts the temporary file in place (null: std::rename again).
void set_rename_for_testing(int (*rename_call)(const char* from, const char* to));

}  // namespace workspace
