// Reading and writing data files for the program: the workspace, the window messages and
// the results-log listings. The format itself is in data_file_format.h, the name rule in
// data_file_name.h.
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "workspace/data_file_name.h"

namespace workspace {

// Reads the data file in (opened under name) into the workspace; with clear_first every
// count and value is set to 0 first (names stay). The file goes into a separate workspace
// that replaces the program's only when the file is whole; then each set read is listed in
// the results log (log_data_set). A file that is not whole is refused: the message
// "\n%c Cannot read file %s:\n\r %s.\n\r The data sets are unchanged.\n\r" (bell, name,
// what is wrong) in the active window and a key wait; workspace and log stay as they were.
// Returns true when the file was read. The caller closes the file.
bool read_data_file(std::FILE* in, bool clear_first, const std::string& name);

// Writes the whole workspace to the data file name (replace_file) and then lists every set
// written in the results log ("\nSet %c     %s\n", "N = %d\n", "%f\n" per value). On
// failure the message of replace_file is shown and nothing is listed. Returns true when
// the file was written.
bool write_data_file(const std::string& name);

// What replace_file_quietly met: created is false when the temporary file could not be
// made (nothing was written), true when a later step failed; reason says what failed.
struct ReplaceFault {
  bool created = false;
  std::string reason;
};

// The same replacement as replace_file below, with no screen: returns nothing when name
// holds the new contents, else what went wrong (the temporary file is removed and any
// earlier file of that name is left as it was). Used by replace_file and by varnex-data.
std::optional<ReplaceFault> replace_file_quietly(
    const std::string& name, const std::function<std::optional<std::string>(std::FILE*)>& fill);

// Puts new contents in place of the file name without putting the old one at risk: fill
// writes them into a temporary file in the same folder and returns nothing, or what went
// wrong; then every write, the flush to disk and the close are checked and the temporary
// file is renamed over name (through a symbolic link to its target; an existing file's
// permissions are kept). When the temporary file cannot be made the message of
// open_file_checked ("\n%c Cannot open file %s!\n\r") is shown; when anything after that
// fails, "\n%c Cannot write file %s: %s.\n\r Any earlier file of that name is
// unchanged.\n\r"; both with the bell and a key wait, the temporary file removed and the
// old file left as it was. Returns true when name holds the new contents.
bool replace_file(const std::string& name,
                  const std::function<std::optional<std::string>(std::FILE*)>& fill);

}  // namespace workspace
