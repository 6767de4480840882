// Telling whether two names lead to one file, so that no command writes over a file it
// reads or keeps open: by device and inode for files that exist, by their full name for
// files that do not yet exist. Every output the program names goes through here: the
// command line's files, and the files it holds open for writing for the whole run (the
// results log, the results file), which register themselves.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace workspace {

// A file with the part it plays, as messages name it: {"the input", "FF.VDS"}.
struct NamedFile {
  std::string role;
  std::string path;
};

// Whether a and b name one file: the same device and inode when both exist (links of
// any kind count), else the same absolute name once the folder's links are resolved. A
// character device (/dev/null) is never the same file: writing there replaces nothing.
bool same_file(const std::string& a, const std::string& b);

// The first pair of files that are one file, as "ROLE PATH and ROLE PATH are the same
// file" (the earlier of the two first); nothing when every file is distinct. Files with
// an empty path are not named and are skipped.
std::optional<std::string> same_file_clash(const std::vector<NamedFile>& files);

// The files the program holds: open for writing for the whole run (the results log, the
// results file) or read from while it runs (the critical-value table, the help file).
// No write may replace or empty one of them. A role is held at most once (holding it
// again moves it to the new path).
void hold_output(const std::string& role, const std::string& path);
void release_output(const std::string& role);
const std::vector<NamedFile>& held_outputs();

// Why path may not be replaced or emptied: "it is ROLE PATH" for a held output that is
// the same file; nothing otherwise.
std::optional<std::string> clash_with_held(const std::string& path);

// Tests and start-up: nothing held.
void reset_held_outputs();

}  // namespace workspace
