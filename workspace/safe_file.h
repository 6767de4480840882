// Opening a file for reading without blocking on a FIFO or a device, and putting new
// contents in place of a file without putting the old one at risk. Nothing here draws: the caller says what went wrong (replace_file in data_files.h does it in the
// active window; a program without a screen can print the reason).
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
//    target, which is what gets replaced (the link stays); a broken link, a folder,
//    a device, a FIFO or a socket is refused before anything is written.
// 2. fill writes into a temporary file beside the target; every write, the flush to disk
//    (unless to_disk is kProcessOnly) and the close are checked.
// 3. The temporary file is renamed over the target, keeping an existing file's
//    permissions (a new file gets the usual ones under the umask).
// On any failure the temporary file is removed and the old file is left as it was.
// Returns nothing when the target holds the new contents.
// kProcessOnly leaves out the flush to disk: the rename still gives a reader, or a
// process killed at any moment, either the whole old file or the whole new one, and a
// file rewritten after every result (the report page) does not wait for the disk each
// time. Only a crash of the whole machine could then lose the latest contents.
enum class Durability { kToDisk, kProcessOnly };
std::optional<ReplaceFailure> replace_file_contents(const std::string& name,
                                                    const FileFill& fill,
                                                    Durability durability = Durability::kToDisk);

// The phrase for a failed write with errno err ("a write failed" when err is 0).
std::string write_error_text(int err);

// Tests: the call that puts the temporary file in place (null: std::rename again).
void set_rename_for_testing(int (*rename_call)(const char* from, const char* to));

}  // namespace workspace
