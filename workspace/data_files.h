// Reading and writing data files for the program: the workspace, the window messages and
// the results-log listings. The format itself is in data_file_format.h, the name rule in
// data_file_name.h.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "workspace/data_file_name.h"
#include "workspace/safe_file.h"
#include "workspace/shared_ops.h"

namespace workspace {

// The file to read for the data-file name: name itself when a file of that name exists
// (or nothing matches it), else the one file of its folder whose name matches it
// regardless of case (case_insensitive_matches). When more than one matches, says so with
// "\n%c Cannot open file %s:\n\r %d files match it in upper or lower case.\n\r" (the
// bell, name, the count) and a key wait, and returns nothing.
std::optional<std::string> existing_data_file(const std::string& name);

// Opens the data file name for reading as open_file_checked does (its message on
// failure), except that something other than a regular file (a FIFO, a device, a
// folder) is refused without waiting on it: "\n%c Cannot open file %s:\n\r %s.\n\r" with
// the reason, and a key wait. Null on failure.
FilePtr open_data_file(const std::string& name);

// Reads the data file in (opened under name) into the workspace; with clear_first every
// count and value is set to 0 first (names stay). The file goes into a separate workspace
// that replaces the program's only when the file is whole; then each set read is listed in
// the results log (log_data_set), and name becomes the results file's data file. A file that is not whole is refused: the message
// "\n%c Cannot read file %s:\n\r %s.\n\r The data sets are unchanged.\n\r" (bell, name,
// what is wrong) in the active window and a key wait; workspace and log stay as they were.
// Returns true when the file was read. The caller closes the file.
bool read_data_file(std::FILE* in, bool clear_first, const std::string& name);

// Writes the whole workspace to the data file name (replace_file) and then lists every set
// written in the results log ("\nSet %c     %s\n", "N = %d\n", "%f\n" per value). On
// failure the message of replace_file is shown and nothing is listed. Returns true when
// the file was written.
bool write_data_file(const std::string& name);

// Puts new contents in place of the file name through replace_file_contents (safe_file.h)
// and tells a failure in the active window, with the bell and a key wait: when the target
// cannot be opened for writing at all (no temporary file, no file name, a read-only file),
// the message of report_cannot_open with the reason; otherwise "\n%c Cannot write file
// %s: %s.\n\r Any earlier file of that name is unchanged.\n\r" with the reason (a refused
// target, such as a device or the open results log, included).
// Returns true when name holds the new contents.
bool replace_file(const std::string& name, const FileFill& fill);

}  // namespace workspace
